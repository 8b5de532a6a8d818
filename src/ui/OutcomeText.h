#pragma once

#include <QString>
#include <QtGlobal>

namespace trv {

// "1 message", "1,234 messages": a count as the status bar tells it.
QString messagesText(qint64 count);
// A file as the status bar names it: its name under an ellipsis.
QString shortPath(const QString& path);

} // namespace trv
