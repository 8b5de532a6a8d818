/*
 * Opens the per-user settings afresh on each call and reads the store password from them as UTF-8,
 * using the built-in default while the key is absent.
 */
#include "app/Settings.h"

namespace trv {

std::unique_ptr<QSettings> OpenSettings() {
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QLatin1String(SETTINGS_ORGANIZATION),
                                       QLatin1String(SETTINGS_APPLICATION));
}

QByteArray StorePassword() {
    const auto settings = OpenSettings();
    return settings
        ->value(QLatin1String(STORE_PASSWORD_KEY), QString::fromLatin1(DEFAULT_STORE_PASSWORD))
        .toString()
        .toUtf8();
}

} // namespace trv
