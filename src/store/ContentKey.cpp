#include "store/ContentKey.h"

#include "store/AddressKey.h"

#include <QCryptographicHash>

namespace trv {

QString NormalDateText(QStringView date) {
    bool ok = false;
    const qint64 ms = date.trimmed().toLongLong(&ok, 10);
    return ok && ms >= 0 ? QString::number(ms) : date.toString();
}

qint64 FolderOfTypeText(QStringView typeTag) {
    bool ok = false;
    const qint64 folder = typeTag.trimmed().toLongLong(&ok, 10);
    return ok ? folder : NO_FOLDER;
}

QString MessageContentKey(QStringView address, QStringView date, qint64 folder, QStringView body) {
    // Each part ends in a character no part holds as text, so "ab"+"c" and
    // "a"+"bc" stay apart.
    const QChar end(0x1F);
    const QString text = AddressKey(address) + end + NormalDateText(date) + end +
                         QString::number(folder) + end + body.toString();
    return QString::fromLatin1(
        QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

} // namespace trv
