#include "AdbSimConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

constexpr char CONFIG_FILE[] = "adb-sim.ini";

QString Setting(const QSettings& file, const char* key, const char* variable,
                const QString& fallback) {
    const QByteArray fromEnvironment = qgetenv(variable);
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment).trimmed().toLower();
    return file.value(QLatin1String(key), fallback).toString().trimmed().toLower();
}

void SetPhone(AdbSimConfig& config, const QString& endpoint) {
    const qsizetype colon = endpoint.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const uint port = endpoint.mid(colon + 1).toUInt(&ok);
    if (colon <= 0 || !ok || port == 0 || port > 0xFFFF)
        return; // malformed: the default stays
    config.phoneHost = endpoint.left(colon);
    config.phonePort = quint16(port);
}

} // namespace

AdbSimConfig AdbSimConfig::Load() {
    const QSettings file(QDir(QCoreApplication::applicationDirPath()).filePath(CONFIG_FILE),
                         QSettings::IniFormat);
    AdbSimConfig config;
    config.devices = Setting(file, "devices", "ADB_SIM_DEVICES", config.devices);
    config.install = Setting(file, "install", "ADB_SIM_INSTALL", config.install);
    config.start = Setting(file, "start", "ADB_SIM_START", config.start);
    SetPhone(config, Setting(file, "phone", "ADB_SIM_PHONE", QString()));
    return config;
}
