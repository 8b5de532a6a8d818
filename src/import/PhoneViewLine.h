#pragma once

#include "document/PhoneView.h"

#include <QString>

namespace trv {

// The load report's line on which messages the companion app could read;
// empty when its document did not say.
QString PhoneViewLine(PhoneView view);

} // namespace trv
