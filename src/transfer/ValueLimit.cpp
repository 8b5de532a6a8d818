#include "transfer/ValueLimit.h"

#include "transfer/TransferText.h"

namespace trv {

QString ValueLimitText() {
    return TransferText::tr("%1 MB").arg(MAX_VALUE_BYTES >> 20);
}

} // namespace trv
