#include "link/AdbFun.h"

#include "app/AppPaths.h"
#include "link/AdbOutput.h"
#include "link/LinkPorts.h"
#include "link/RunCommand.h"

namespace trv {

QString RunAdb(const QStringList& arguments) {
    return RunCommand(AdbExePath, arguments);
}

QString AdbInstall(const QString& packagePath) {
    return RunAdb({QStringLiteral("install"), QStringLiteral("-r"), packagePath});
}

QString InstallCompanionApp() {
    return AdbInstall(ApkPath);
}

QString StartCompanionApp() {
    return RunAdb({QStringLiteral("shell"), QStringLiteral("am"), QStringLiteral("start"),
                   QStringLiteral("-n"), QLatin1String(COMPANION_COMPONENT)});
}

bool AdbDeviceReady() {
    return DevicesOutputReady(RunAdb({QStringLiteral("devices")}));
}

QString AdbForward(int localPort) {
    if (!AdbDeviceReady())
        return {};
    return RunAdb({QStringLiteral("forward"), QStringLiteral("tcp:%1").arg(localPort),
                   QStringLiteral("tcp:%1").arg(COMPANION_PORT)});
}

bool PrepareUsbDevice() {
    if (!AdbDeviceReady())
        return false;
    if (!AdbOutputOk(InstallCompanionApp()))
        return false;
    return AdbOutputOk(StartCompanionApp());
}

} // namespace trv
