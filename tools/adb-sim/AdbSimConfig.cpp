#include "AdbSimConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace {

constexpr char CONFIG_FILE[] = "adb-sim.ini";

QString Setting(const QSettings& file, const char* key, const char* variable,
                const QString& fallback) {
    // A variable that is set but empty counts as unset, and the file is asked next.
    const QByteArray fromEnvironment = qgetenv(variable);
    if (!fromEnvironment.isEmpty())
        return QString::fromLocal8Bit(fromEnvironment).trimmed().toLower();
    return file.value(QLatin1String(key), fallback).toString().trimmed().toLower();
}

void SetPhone(AdbSimConfig& config, const QString& endpoint) {
    // The last colon splits, so a host with colons of its own stays whole: "a:b:6000" gives host
    // "a:b" and port 6000.
    const qsizetype colon = endpoint.lastIndexOf(QLatin1Char(':'));
    bool ok = false;
    const uint port = endpoint.mid(colon + 1).toUInt(&ok);
    // Host and port change together or not at all. Without a colon the index is -1, so an endpoint
    // set nowhere, which arrives empty, ends here too.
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
    config.sms = Setting(file, "sms", "ADB_SIM_SMS", QStringLiteral("0")).toLongLong();
    config.content = Setting(file, "content", "ADB_SIM_CONTENT", config.content);
    config.execOut = Setting(file, "execout", "ADB_SIM_EXEC_OUT", config.execOut);
    config.pauseMs = Setting(file, "pause", "ADB_SIM_PAUSE_MS", QStringLiteral("0")).toInt();
    config.nulBytes = Setting(file, "nul", "ADB_SIM_NUL", QString()) == QLatin1String("yes");
    config.read = Setting(file, "read", "ADB_SIM_READ", config.read);
    config.count = Setting(file, "count", "ADB_SIM_COUNT", config.count);
    // The ini file reads a comma-separated value as a list.
    const QByteArray track = qgetenv("ADB_SIM_TRACK");
    config.track = track.isEmpty()
                       ? file.value(QStringLiteral("track")).toStringList().join(u',').toLower()
                       : QString::fromLocal8Bit(track).toLower();
    config.trackMs = Setting(file, "trackms", "ADB_SIM_TRACK_MS", QStringLiteral("400")).toInt();
    config.trackStayMs =
        Setting(file, "trackstay", "ADB_SIM_TRACK_STAY_MS", QStringLiteral("20000")).toInt();
    // A path keeps its case.
    const QByteArray smsFile = qgetenv("ADB_SIM_SMS_FILE");
    config.smsFile = smsFile.isEmpty() ? file.value(QStringLiteral("smsfile")).toString()
                                       : QString::fromLocal8Bit(smsFile);
    const QByteArray mmsFile = qgetenv("ADB_SIM_MMS_FILE");
    config.mmsFile = mmsFile.isEmpty() ? file.value(QStringLiteral("mmsfile")).toString()
                                       : QString::fromLocal8Bit(mmsFile);
    config.mmsContent = Setting(file, "mmscontent", "ADB_SIM_MMS_CONTENT", config.mmsContent);
    const QByteArray partFail = qgetenv("ADB_SIM_PART_FAIL");
    config.partFail = partFail.isEmpty()
                          ? file.value(QStringLiteral("partfail")).toStringList().join(u',')
                          : QString::fromLocal8Bit(partFail);
    return config;
}
