#pragma once

#include <QCoreApplication>

namespace trv {

// The exports' and the report's texts for the user are
// translated in this context (see app/Translations.h).
class OutputText {
    Q_DECLARE_TR_FUNCTIONS(Output)
};

} // namespace trv
