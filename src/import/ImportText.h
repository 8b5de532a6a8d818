#pragma once

#include <QCoreApplication>

namespace trv {

// The import's texts for the user (refusals, reasons, the report) are
// translated in this context.
class ImportText {
    Q_DECLARE_TR_FUNCTIONS(Import)
};

} // namespace trv
