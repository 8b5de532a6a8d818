#include "document/ValueLimit.h"

#include "document/DocumentText.h"

namespace trv {

QString ValueLimitText() {
    return DocumentText::tr("%1 MB").arg(MAX_VALUE_BYTES >> 20);
}

} // namespace trv
