#include "ui/OutcomeText.h"

#include <QFileInfo>
#include <QObject>

namespace trv {

QString messagesText(qint64 count) {
    return count == 1 ? QObject::tr("1 message") : QObject::tr("%L1 messages").arg(count);
}

QString shortPath(const QString& path) {
    return QStringLiteral("\u2026/") + QFileInfo(path).fileName();
}

} // namespace trv
