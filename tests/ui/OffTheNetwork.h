#pragma once

#include "app/Settings.h"
#include "app/WebConfig.h"

#include <QSettings>

namespace trv {

// A window fetches its web configuration when it opens. In tests nothing may
// reach the real network (nor wait on a name server): the configuration's
// address becomes a closed port on loopback. Call it after the test's
// TempHome exists, since settings live in its folder.
inline void KeepWindowOffTheNetwork() {
    OpenSettings()->setValue(QLatin1String(WEB_CONFIG_URL_KEY),
                             QStringLiteral("http://127.0.0.1:9/none.json"));
}

} // namespace trv
