#pragma once

#include <QCoreApplication>

namespace trv {

// The connection's texts for the user (adb, the phone, the socket) are
// translated in this context (see app/Translations.h).
class LinkText {
    Q_DECLARE_TR_FUNCTIONS(Link)
};

} // namespace trv
