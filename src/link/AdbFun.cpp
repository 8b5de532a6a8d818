#include "link/AdbFun.h"

#include "link/AdbOutput.h"
#include "link/LinkPorts.h"
#include "link/LinkText.h"

namespace trv {
namespace {

// "Failure [INSTALL_FAILED_...: ...]" as adb or the package manager print it.
QString FailureText(const QString& output) {
    const qsizetype start = output.indexOf(QLatin1String("Failure ["));
    if (start < 0)
        return {};
    // Without a closing bracket the rest of the output is taken, so a cut-off message still counts
    // as a failure.
    const qsizetype end = output.indexOf(QLatin1Char(']'), start);
    return end < 0 ? output.mid(start).trimmed() : output.mid(start, end - start + 1);
}

} // namespace

QStringList AdbArguments(const QString& serial, const QStringList& arguments) {
    if (serial.isEmpty())
        return arguments;
    // adb accepts -s only ahead of the command word, so the order matters.
    return QStringList{QStringLiteral("-s"), serial} + arguments;
}

QString RunAdb(const Paths& paths, const QStringList& arguments) {
    return RunCommand(paths.adbExePath, arguments);
}

CommandResult RunAdbFor(const Paths& paths, const QString& serial, const QStringList& arguments,
                        int waitMs) {
    return RunCommandFor(paths.adbExePath, AdbArguments(serial, arguments), waitMs);
}

AdbVerdict JudgeAdbRun(const CommandResult& run) {
    const QString failure = FailureText(run.output);
    if (!run.finished)
        return {false, LinkText::tr("adb did not finish in time")};
    // Exit code 0 is not enough: a "Failure [" or "failed to" in the output also makes the run a
    // failure.
    if (run.exitCode == 0 && failure.isEmpty() && !run.output.contains(QLatin1String("failed to")))
        return {true, {}};
    return {false, failure.isEmpty() ? AdbReasonLine(run.output) : failure};
}

AdbDeviceStatus CheckAdbDevices(const Paths& paths, const QString& wantedSerial) {
    // No serial here: the list must show all devices for JudgeDevices to choose from.
    const CommandResult run =
        RunAdbFor(paths, {}, {QStringLiteral("devices"), QStringLiteral("-l")});
    AdbDeviceStatus status;
    if (!run.finished || run.exitCode != 0) {
        // The check keeps its default value in this case, so look at serverFailure first.
        status.serverFailure = AdbReasonLine(run.output);
        return status;
    }
    status.check = JudgeDevices(ParseAdbDevices(run.output), wantedSerial);
    return status;
}

std::optional<QList<AdbDevice>> ListAdbDevices(const Paths& paths) {
    const CommandResult listed =
        RunAdbFor(paths, {}, {QStringLiteral("devices"), QStringLiteral("-l")});
    if (!listed.finished || listed.exitCode != 0)
        return std::nullopt;
    return ParseAdbDevices(listed.output);
}

AdbVerdict InstallCompanionApp(const Paths& paths, const QString& serial) {
    // The -r option lets adb replace an app that is already installed.
    return JudgeAdbRun(RunAdbFor(paths, serial,
                                 {QStringLiteral("install"), QStringLiteral("-r"), paths.apkPath},
                                 SLOW_COMMAND_WAIT_MS));
}

AdbVerdict UninstallCompanionApp(const Paths& paths, const QString& serial) {
    return JudgeAdbRun(RunAdbFor(paths, serial,
                                 {QStringLiteral("uninstall"), QLatin1String(COMPANION_PACKAGE)},
                                 SLOW_COMMAND_WAIT_MS));
}

AdbVerdict StartCompanionApp(const Paths& paths, const QString& serial) {
    const CommandResult run =
        RunAdbFor(paths, serial,
                  {QStringLiteral("shell"), QStringLiteral("am"), QStringLiteral("start"),
                   QStringLiteral("-n"), QLatin1String(COMPANION_COMPONENT)},
                  SLOW_COMMAND_WAIT_MS);
    AdbVerdict verdict = JudgeAdbRun(run);
    // Older phones end "adb shell" with status 0 whatever the command did;
    // the activity manager then says "Error: ..." itself.
    if (verdict.ok) {
        for (const QString& line : SplitOutputLines(run.output))
            if (line.startsWith(QLatin1String("Error")))
                return {false, line.trimmed()};
    }
    return verdict;
}

AdbVerdict AdbForward(const Paths& paths, const QString& serial, int localPort) {
    return JudgeAdbRun(
        RunAdbFor(paths, serial,
                  {QStringLiteral("forward"), QStringLiteral("tcp:%1").arg(localPort),
                   QStringLiteral("tcp:%1").arg(companionPort())}));
}

} // namespace trv
