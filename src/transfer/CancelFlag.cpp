#include "transfer/CancelFlag.h"

namespace trv {

std::atomic<bool> CancelFlag{false};

} // namespace trv
