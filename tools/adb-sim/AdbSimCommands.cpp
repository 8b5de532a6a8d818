#include "AdbSimCommands.h"

#include "AdbSimProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace {

constexpr char SERIAL[] = "SIM0123456789";
constexpr char SECOND_SERIAL[] = "SIM9876543210";
constexpr char COMPANION_COMPONENT[] = "com.quiltor.sync.main/com.quiltor.sync.main.MainActivity";
constexpr int SERVER_START_MS = 5000;
constexpr int SERVER_POLL_MS = 50;

void Out(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    std::fflush(stdout);
}

void Err(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

int Fail(const QString& text) {
    Err(QStringLiteral("adb: error: ") + text + QLatin1Char('\n'));
    return 1;
}

bool ServerAnswers() {
    return adbsim::Request("host:version");
}

// Like adb: the first command starts the server, which outlives it.
bool EnsureServer() {
    if (ServerAnswers())
        return true;
    Err(QStringLiteral("* daemon not running; starting now at tcp:%1\n").arg(adbsim::SERVER_PORT));
    QProcess::startDetached(QCoreApplication::applicationFilePath(),
                            {QStringLiteral("fork-server"), QStringLiteral("server")});
    const QDeadlineTimer deadline(SERVER_START_MS);
    while (!ServerAnswers()) {
        if (deadline.hasExpired()) {
            Err(QStringLiteral("* failed to start daemon\n"));
            return false;
        }
        QThread::msleep(SERVER_POLL_MS);
    }
    Err(QStringLiteral("* daemon started successfully\n"));
    return true;
}

// Why the one device cannot be used, or empty when it can.
QString DeviceProblem(const AdbSimConfig& config) {
    if (config.devices == QLatin1String("ready"))
        return {};
    if (config.devices == QLatin1String("unauthorized"))
        return QStringLiteral("device unauthorized.\nThis adb server's $ADB_VENDOR_KEYS is not "
                              "set\nCheck for a confirmation dialog on your device.");
    if (config.devices == QLatin1String("offline"))
        return QStringLiteral("device offline");
    if (config.devices == QLatin1String("several"))
        return QStringLiteral("more than one device/emulator");
    return QStringLiteral("no devices/emulators found");
}

int Devices(const AdbSimConfig& config) {
    QString list = QStringLiteral("List of devices attached\n");
    const QString& state = config.devices;
    if (state == QLatin1String("ready") || state == QLatin1String("several"))
        list += QLatin1String(SERIAL) + QLatin1String("\tdevice\n");
    if (state == QLatin1String("several"))
        list += QLatin1String(SECOND_SERIAL) + QLatin1String("\tdevice\n");
    if (state == QLatin1String("unauthorized") || state == QLatin1String("offline"))
        list += QLatin1String(SERIAL) + QLatin1Char('\t') + state + QLatin1Char('\n');
    Out(list + QLatin1Char('\n'));
    return 0;
}

int Install(const QStringList& arguments, const AdbSimConfig& config) {
    if (arguments.size() != 3 || arguments[1] != QLatin1String("-r"))
        return Fail(QStringLiteral("usage: install -r <file>"));
    if (const QString problem = DeviceProblem(config); !problem.isEmpty())
        return Fail(QStringLiteral("failed to get feature set: ") + problem);
    const QString& file = arguments[2];
    if (!QFileInfo(file).isFile())
        return Fail(QStringLiteral("cannot stat '%1': No such file or directory").arg(file));
    Out(QStringLiteral("Performing Streamed Install\n"));
    if (config.install != QLatin1String("success"))
        return Fail(
            QStringLiteral("failed to install %1: Failure [INSTALL_FAILED_INVALID_APK]").arg(file));
    Out(QStringLiteral("Success\n"));
    return 0;
}

int Shell(const QStringList& arguments, const AdbSimConfig& config) {
    if (const QString problem = DeviceProblem(config); !problem.isEmpty())
        return Fail(problem);
    const QStringList command = arguments.mid(1);
    if (command.size() != 4 || command.mid(0, 3) != QStringList{"am", "start", "-n"}) {
        Out(QStringLiteral("/system/bin/sh: %1: inaccessible or not found\n")
                .arg(command.value(0)));
        return 127;
    }
    const QString& component = command[3];
    Out(QStringLiteral("Starting: Intent { cmp=%1 }\n").arg(component));
    if (component != QLatin1String(COMPANION_COMPONENT) ||
        config.start != QLatin1String("success")) {
        Out(QStringLiteral("Error type 3\nError: Activity class {%1} does not exist.\n")
                .arg(component));
        return 1;
    }
    return 0;
}

int Forward(const QStringList& arguments, const AdbSimConfig& config) {
    if (arguments.size() != 3 || !arguments[1].startsWith(QLatin1String("tcp:")) ||
        !arguments[2].startsWith(QLatin1String("tcp:")))
        return Fail(QStringLiteral("usage: forward tcp:LOCAL tcp:REMOTE"));
    if (const QString problem = DeviceProblem(config); !problem.isEmpty())
        return Fail(problem);
    const QByteArray request = QStringLiteral("host:forward:%1;%2;phone:%3:%4")
                                   .arg(arguments[1], arguments[2], config.phoneHost)
                                   .arg(config.phonePort)
                                   .toUtf8();
    QString failure;
    if (!adbsim::Request(request, &failure))
        return Fail(failure);
    return 0;
}

int KillServer() {
    if (ServerAnswers())
        adbsim::Request("host:kill");
    return 0;
}

} // namespace

int RunAdbSimCommand(const QStringList& arguments, const AdbSimConfig& config) {
    const QString command = arguments.value(0);
    if (command == QLatin1String("version")) {
        Out(QStringLiteral("Android Debug Bridge version 1.0.41 (stand-in)\n"));
        return 0;
    }
    if (command == QLatin1String("kill-server"))
        return KillServer();
    if (!EnsureServer())
        return Fail(QStringLiteral("cannot connect to daemon"));
    if (command == QLatin1String("start-server"))
        return 0;
    if (command == QLatin1String("devices"))
        return Devices(config);
    if (command == QLatin1String("install"))
        return Install(arguments, config);
    if (command == QLatin1String("shell"))
        return Shell(arguments, config);
    if (command == QLatin1String("forward"))
        return Forward(arguments, config);
    return Fail(QStringLiteral("unknown command %1").arg(command));
}
