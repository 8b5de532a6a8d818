#include "link/AdbFun.h"

#include "link/AdbOutput.h"
#include "link/LinkPorts.h"
#include "link/RunCommand.h"

namespace trv {

QString RunAdb(const Paths& paths, const QStringList& arguments) {
    return RunCommand(paths.adbExePath, arguments);
}

QString AdbInstall(const Paths& paths, const QString& packagePath) {
    return RunAdb(paths, {QStringLiteral("install"), QStringLiteral("-r"), packagePath});
}

QString InstallCompanionApp(const Paths& paths) {
    return AdbInstall(paths, paths.apkPath);
}

QString StartCompanionApp(const Paths& paths) {
    return RunAdb(paths, {QStringLiteral("shell"), QStringLiteral("am"), QStringLiteral("start"),
                          QStringLiteral("-n"), QLatin1String(COMPANION_COMPONENT)});
}

bool AdbDeviceReady(const Paths& paths) {
    return DevicesOutputReady(RunAdb(paths, {QStringLiteral("devices")}));
}

QString AdbForward(const Paths& paths, int localPort) {
    if (!AdbDeviceReady(paths))
        return {};
    return RunAdb(paths, {QStringLiteral("forward"), QStringLiteral("tcp:%1").arg(localPort),
                          QStringLiteral("tcp:%1").arg(COMPANION_PORT)});
}

bool PrepareUsbDevice(const Paths& paths) {
    if (!AdbDeviceReady(paths))
        return false;
    if (!AdbOutputOk(InstallCompanionApp(paths)))
        return false;
    return AdbOutputOk(StartCompanionApp(paths));
}

} // namespace trv
