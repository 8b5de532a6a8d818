#pragma once

#include <QCoreApplication>

namespace trv {

// The message document's texts for the user (failures and their reasons)
// are translated in this context (see app/Translations.h).
class DocumentText {
    Q_DECLARE_TR_FUNCTIONS(Document)
};

} // namespace trv
