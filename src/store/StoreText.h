#pragma once

#include <QCoreApplication>

namespace trv {

// The store's texts for the user (refusals, failures with the engine's reason) are
// translated in this context (see app/Translations.h).
class StoreText {
    Q_DECLARE_TR_FUNCTIONS(Store)
};

} // namespace trv
