#include "import/ImportedMessage.h"

#include "import/ImportText.h"

#include <limits>

namespace trv {

QString RefusedNoDate() {
    return ImportText::tr("no date in milliseconds");
}

QString RefusedFolder() {
    return ImportText::tr("a message type other than 1 to 6");
}

bool ParseDate(QStringView text, qint64 scale, qint64& ms) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    // A date past what milliseconds can count is no date.
    if (!ok || value < 0 || value > std::numeric_limits<qint64>::max() / scale)
        return false;
    ms = value * scale;
    return true;
}

bool ParseFolder(QStringView text, qint32& folder) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < 1 || value > 6)
        return false;
    folder = value;
    return true;
}

} // namespace trv
