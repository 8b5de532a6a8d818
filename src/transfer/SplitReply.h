#pragma once

#include <QString>
#include <QStringList>

namespace trv {

// Empties fields and fills it with the reply's bar-separated pieces in order:
// a final bar gives an empty last field, a line without one is one field, and
// spaces belong to their field.
void SplitReply(const QString& reply, QStringList& fields);

} // namespace trv
