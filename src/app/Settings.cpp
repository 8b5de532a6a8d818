#include "app/Settings.h"

#include <algorithm>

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

qint64 MmsPartCap() {
    const auto settings = OpenSettings();
    bool ok = false;
    const qint64 mb = settings->value(QLatin1String(MMS_PART_CAP_KEY)).toLongLong(&ok);
    // The store holds no value over about 1 GB.
    constexpr qint64 LARGEST_MB = 900;
    return std::min(ok && mb > 0 ? mb : DEFAULT_MMS_PART_CAP_MB, LARGEST_MB) * 1024 * 1024;
}

} // namespace trv
