#include "AdbSimCommands.h"

#include "AdbSimContent.h"
#include "AdbSimProtocol.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <cstdio>

namespace {

// The window tests expect this exact serial in their texts, so changing it breaks them.
constexpr char SERIAL[] = "SIM0123456789";
constexpr char SECOND_SERIAL[] = "SIM9876543210";
constexpr char EMULATOR_SERIAL[] = "emulator-5554";
constexpr char NO_PERMISSIONS_NEW[] =
    "no permissions (missing udev rules? user is in the plugdev group); see "
    "[http://developer.android.com/tools/device.html]";
constexpr char COMPANION_COMPONENT[] = "com.quiltor.sync.main/com.quiltor.sync.main.MainActivity";
// Up to 5000 ms in steps of 50 ms allows about 100 polls before the start counts as failed.
constexpr int SERVER_START_MS = 5000;
constexpr int SERVER_POLL_MS = 50;

void Out(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stdout);
    // Flushing each time keeps output and error text in the order written when both go to the same
    // place.
    std::fflush(stdout);
}

void Err(const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

// Returns the exit code, so a caller can report and leave in one statement.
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
    Err(QStringLiteral("* daemon not running; starting now at tcp:%1\n").arg(adbsim::ServerPort()));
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

struct Device {
    QString serial;
    // Printed as it stands in the device list, and compared by DeviceProblem(); only "device"
    // means ready for commands.
    QString state;
    QString model;
};

QList<Device> ListedDevices(const AdbSimConfig& config) {
    const QString& setting = config.devices;
    const QString serial = QLatin1String(SERIAL);
    if (setting == QLatin1String("ready"))
        return {{serial, "device", "SimPhone_1"}};
    if (setting == QLatin1String("several"))
        return {{serial, "device", "SimPhone_1"},
                {QLatin1String(SECOND_SERIAL), "device", "SimPhone_2"}};
    if (setting == QLatin1String("mixed"))
        return {{serial, "device", "SimPhone_1"},
                {QLatin1String(EMULATOR_SERIAL), "unauthorized", {}}};
    if (setting == QLatin1String("noperm"))
        return {{serial, QLatin1String(NO_PERMISSIONS_NEW), {}}};
    // The serial is unreadable in this case too, so a command with -s and the usual serial ends in
    // "not found" and not in the permissions message.
    if (setting == QLatin1String("noperm-old"))
        return {{QStringLiteral("????????????"), QStringLiteral("no permissions"), {}}};
    // For these settings the configured word is itself the state shown.
    for (const char* state :
         {"unauthorized", "offline", "authorizing", "recovery", "sideload", "bootloader"})
        if (setting == QLatin1String(state))
            return {{serial, setting, {}}};
    // Any other setting, a misspelled one included, means that no phone is attached.
    return {};
}

// Why a command for the phone cannot run, or empty when it can: adb's own
// words. Without -s exactly one device may be attached, whatever its state.
QString DeviceProblem(const AdbSimConfig& config, const QString& wanted) {
    const QList<Device> devices = ListedDevices(config);
    // Points into the local list, so it is valid only until this function returns.
    const Device* target = nullptr;
    if (!wanted.isEmpty()) {
        for (const Device& device : devices)
            if (device.serial == wanted)
                target = &device;
        if (!target)
            return QStringLiteral("device '%1' not found").arg(wanted);
    } else if (devices.size() > 1) {
        // With the setting "mixed" this is the answer even though just one device is ready; naming
        // that device with -s makes the command work.
        return QStringLiteral("more than one device/emulator");
    } else if (devices.isEmpty()) {
        return QStringLiteral("no devices/emulators found");
    } else {
        target = &devices[0];
    }
    if (target->state == QLatin1String("device"))
        return {};
    if (target->state == QLatin1String("unauthorized"))
        return QStringLiteral("device unauthorized.\nThis adb server's $ADB_VENDOR_KEYS is not "
                              "set\nCheck for a confirmation dialog on your device.");
    // Matching the beginning covers both the short old wording and the long one with its hint.
    if (target->state.startsWith(QLatin1String("no permissions")))
        return QStringLiteral("insufficient permissions for device: ") + target->state;
    // For example, the state "offline" becomes "device offline".
    return QStringLiteral("device %1").arg(target->state);
}

int Devices(const QStringList& arguments, const AdbSimConfig& config) {
    const bool longForm = arguments.contains(QStringLiteral("-l"));
    QString list = QStringLiteral("List of devices attached\n");
    for (const Device& device : ListedDevices(config)) {
        if (!longForm) {
            list += device.serial + QLatin1Char('\t') + device.state + QLatin1Char('\n');
            continue;
        }
        // The serial is padded to 22 characters: "SIM0123456789" has 13, so nine spaces and the
        // separator come before the state.
        list += device.serial.leftJustified(22) + QLatin1Char(' ') + device.state;
        if (device.serial != QLatin1String(EMULATOR_SERIAL))
            list += QStringLiteral(" usb:1-1");
        if (!device.model.isEmpty())
            list += QStringLiteral(" product:sim model:%1 device:sim").arg(device.model);
        list += QStringLiteral(" transport_id:1\n");
    }
    // A blank line closes the list, so with no devices the output is the heading and an empty
    // line.
    Out(list + QLatin1Char('\n'));
    return 0;
}

// Where "uninstall" notes that the package is gone, beside the stand-in.
QString UninstalledMark() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/adb-sim.uninstalled");
}

int Install(const QStringList& arguments, const AdbSimConfig& config, const QString& serial) {
    if (arguments.size() != 3 || arguments[1] != QLatin1String("-r"))
        return Fail(QStringLiteral("usage: install -r <file>"));
    if (const QString problem = DeviceProblem(config, serial); !problem.isEmpty())
        return Fail(QStringLiteral("failed to get feature set: ") + problem);
    const QString& file = arguments[2];
    if (!QFileInfo(file).isFile())
        return Fail(QStringLiteral("cannot stat '%1': No such file or directory").arg(file));
    Out(QStringLiteral("Performing Streamed Install\n"));
    if (config.install == QLatin1String("restricted")) {
        Err(QStringLiteral("adb: failed to install %1: Failure [INSTALL_FAILED_USER_RESTRICTED: "
                           "Install canceled by user]\n")
                .arg(file));
        return 0; // as some adb versions do
    }
    // A copy signed by another key stays until "uninstall" removes it.
    if (config.install == QLatin1String("other-key") && !QFileInfo::exists(UninstalledMark()))
        return Fail(
            QStringLiteral("failed to install %1: Failure [INSTALL_FAILED_UPDATE_INCOMPATIBLE: "
                           "Existing package com.quiltor.sync.main signatures do not match "
                           "newer version; ignoring!]")
                .arg(file));
    if (config.install != QLatin1String("success") && config.install != QLatin1String("other-key"))
        return Fail(
            QStringLiteral("failed to install %1: Failure [INSTALL_FAILED_INVALID_APK]").arg(file));
    Out(QStringLiteral("Success\n"));
    return 0;
}

int Uninstall(const QStringList& arguments, const AdbSimConfig& config, const QString& serial) {
    if (arguments.size() != 2)
        return Fail(QStringLiteral("usage: uninstall <package>"));
    if (const QString problem = DeviceProblem(config, serial); !problem.isEmpty())
        return Fail(QStringLiteral("failed to get feature set: ") + problem);
    QFile mark(UninstalledMark());
    if (!mark.open(QIODevice::WriteOnly))
        return Fail(QStringLiteral("cannot note the removal in %1").arg(mark.fileName()));
    mark.write(arguments[1].toUtf8());
    Out(QStringLiteral("Success\n"));
    return 0;
}

// "shell" runs through a terminal: CR LF line ends; "exec-out" is raw.
int Shell(const QStringList& arguments, const AdbSimConfig& config, const QString& serial) {
    // Indexing is fine here because the caller has already matched the first word to "shell" or
    // "exec-out".
    const bool terminal = arguments[0] == QLatin1String("shell");
    // Comes before the device check, as an adb that does not know the command never gets as far as
    // looking for a phone.
    if (!terminal && config.execOut != QLatin1String("yes")) {
        Err(QStringLiteral("Android Debug Bridge version 1.0.31\n\n -d  - directs command to "
                           "the only connected USB device\n"));
        return 1; // an adb that predates exec-out prints its help
    }
    if (const QString problem = DeviceProblem(config, serial); !problem.isEmpty())
        return Fail(problem);
    const QStringList command = arguments.mid(1);
    // value(0) gives an empty string when no command follows, which then ends in the "not found"
    // answer below.
    if (command.value(0) == QLatin1String("content"))
        return AnswerContentQuery(command, config, terminal);
    if (command.size() != 4 || command.mid(0, 3) != QStringList{"am", "start", "-n"}) {
        Out(QStringLiteral("/system/bin/sh: %1: inaccessible or not found\n")
                .arg(command.value(0)));
        // 127 is the shell's usual exit code for a command that was not found.
        return 127;
    }
    const QString& component = command[3];
    // This line is printed even when the start then fails, so seeing it does not prove that the
    // app is running.
    Out(QStringLiteral("Starting: Intent { cmp=%1 }\n").arg(component));
    if (component != QLatin1String(COMPANION_COMPONENT) ||
        config.start != QLatin1String("success")) {
        Out(QStringLiteral("Error type 3\nError: Activity class {%1} does not exist.\n")
                .arg(component));
        return 1;
    }
    return 0;
}

int Forward(const QStringList& arguments, const AdbSimConfig& config, const QString& serial) {
    // Both ends must be TCP; other forms of forwarding are answered with the usage text.
    if (arguments.size() != 3 || !arguments[1].startsWith(QLatin1String("tcp:")) ||
        !arguments[2].startsWith(QLatin1String("tcp:")))
        return Fail(QStringLiteral("usage: forward tcp:LOCAL tcp:REMOTE"));
    if (const QString problem = DeviceProblem(config, serial); !problem.isEmpty())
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

// "track-devices": the device list at each step of the "track" setting (a
// devices setting a step, comma-separated), one step every trackMs, each as
// adb writes it (four hex digits of its length, then the list), then the
// process stays a while, as adb does until it is ended, and ends.
int TrackDevices(const AdbSimConfig& config) {
    AdbSimConfig step = config;
    for (const QString& devices : config.track.split(QLatin1Char(','))) {
        step.devices = devices.trimmed();
        QByteArray list;
        for (const Device& device : ListedDevices(step))
            list += (device.serial + QLatin1Char('\t') + device.state + QLatin1Char('\n')).toUtf8();
        const QByteArray frame = QByteArray::number(list.size(), 16).rightJustified(4, '0') + list;
        if (std::fwrite(frame.constData(), 1, size_t(frame.size()), stdout) !=
                size_t(frame.size()) ||
            std::fflush(stdout) != 0)
            return 1; // nobody reads any more
        QThread::msleep(ulong(config.trackMs));
    }
    QThread::msleep(ulong(config.trackStayMs));
    return 0;
}

int KillServer() {
    // Asks first, so that killing a server that is not running is no error; the result is 0 either
    // way.
    if (ServerAnswers())
        adbsim::Request("host:kill");
    return 0;
}

} // namespace

int RunAdbSimCommand(const QStringList& commandLine, const AdbSimConfig& config) {
    QStringList arguments = commandLine;
    QString serial;
    if (arguments.value(0) == QLatin1String("-s")) {
        serial = arguments.value(1);
        arguments = arguments.mid(2);
    }
    const QString command = arguments.value(0);
    if (command == QLatin1String("version")) {
        Out(QStringLiteral("Android Debug Bridge version 1.0.41 (stand-in)\n"));
        return 0;
    }
    if (command == QLatin1String("kill-server"))
        return KillServer();
    if (config.devices == QLatin1String("noserver")) {
        Err(QStringLiteral("* daemon not running; starting now at tcp:%1\n"
                           "could not read ok from ADB Server\n* failed to start daemon\n")
                .arg(adbsim::ServerPort()));
        return Fail(QStringLiteral("cannot connect to daemon"));
    }
    if (!EnsureServer())
        return Fail(QStringLiteral("cannot connect to daemon"));
    if (command == QLatin1String("start-server"))
        return 0;
    if (command == QLatin1String("devices"))
        return Devices(arguments, config);
    if (command == QLatin1String("track-devices")) {
        if (config.track.isEmpty())
            return Fail(QStringLiteral("unknown command track-devices"));
        return TrackDevices(config);
    }
    if (command == QLatin1String("install"))
        return Install(arguments, config, serial);
    if (command == QLatin1String("uninstall"))
        return Uninstall(arguments, config, serial);
    if (command == QLatin1String("shell") || command == QLatin1String("exec-out"))
        return Shell(arguments, config, serial);
    if (command == QLatin1String("forward"))
        return Forward(arguments, config, serial);
    return Fail(QStringLiteral("unknown command %1").arg(command));
}
