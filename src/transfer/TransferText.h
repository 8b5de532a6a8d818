#pragma once

#include <QCoreApplication>

namespace trv {

// The transfers' texts for the user (failures, reasons, progress) are
// translated in this context (see app/Translations.h).
class TransferText {
    Q_DECLARE_TR_FUNCTIONS(Transfer)
};

} // namespace trv
