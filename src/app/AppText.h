#pragma once

#include <QCoreApplication>

namespace trv {

// The shared helpers' texts for the user (file and disk failures) are
// translated in this context (see app/Translations.h).
class AppText {
    Q_DECLARE_TR_FUNCTIONS(App)
};

} // namespace trv
