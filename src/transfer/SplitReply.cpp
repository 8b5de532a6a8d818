/*
 * Splits a reply with empty pieces kept, so later fields hold their positions.
 */
#include "transfer/SplitReply.h"

#include "transfer/CompanionProtocol.h"

namespace trv {

void SplitReply(const QString& reply, QStringList& fields) {
    fields = reply.split(QLatin1Char(REPLY_SEPARATOR), Qt::KeepEmptyParts);
}

} // namespace trv
