#include "import/ImportedMessage.h"

#include <QCoreApplication>

namespace trv {

QString RefusedNoDate() {
    return QCoreApplication::translate("Import", "no date in milliseconds");
}

QString RefusedFolder() {
    return QCoreApplication::translate("Import", "a message type other than 1 to 6");
}

bool ParseDate(QStringView text, qint64 scale, qint64& ms) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < 0)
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

qint64 RepairLoneSurrogates(QString& text) {
    qint64 repairs = 0;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (!c.isSurrogate())
            continue;
        if (c.isHighSurrogate() && i + 1 < size && text.at(i + 1).isLowSurrogate()) {
            ++i;
            continue;
        }
        text[i] = QChar::ReplacementCharacter;
        ++repairs;
    }
    return repairs;
}

} // namespace trv
