#include "link/AdbDevices.h"

#include "link/AdbOutput.h"

#include <QRegularExpression>

namespace trv {
namespace {

bool IsNoise(const QString& line) {
    return line.trimmed().isEmpty() || line.startsWith(QLatin1Char('*')) ||
           line.startsWith(QLatin1String("adb server version")) ||
           line.startsWith(QLatin1String("List of devices"));
}

// "usb:1-1", "product:x", "model:Pixel_7", "device:panther", "transport_id:3"
bool IsProperty(const QString& word) {
    static const QRegularExpression property(
        QStringLiteral("^(usb|product|model|device|transport_id):\\S*$"));
    return property.match(word).hasMatch();
}

// The states adb names; a line without a tab whose second word is none of
// these (an error line, say) is no device line.
bool IsStateWord(const QString& word) {
    static const QStringList states{
        QStringLiteral("device"),   QStringLiteral("offline"),     QStringLiteral("unauthorized"),
        QStringLiteral("no"),       QStringLiteral("authorizing"), QStringLiteral("recovery"),
        QStringLiteral("sideload"), QStringLiteral("bootloader"),  QStringLiteral("rescue"),
        QStringLiteral("host"),     QStringLiteral("connecting"),  QStringLiteral("unknown"),
        QStringLiteral("detached")};
    return states.contains(word);
}

// "SERIAL<blanks>STATE[ key:value ...]": the state runs to the first
// property, since "no permissions (...); see [...]" has blanks of its own.
bool ParseLongLine(const QString& line, AdbDevice& device) {
    const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.size() < 2 || !IsStateWord(words[1]))
        return false;
    device.serial = words[0];
    QStringList state;
    qsizetype i = 1;
    for (; i < words.size() && (state.isEmpty() || !IsProperty(words[i])); ++i)
        state << words[i];
    device.state = state.join(QLatin1Char(' '));
    for (; i < words.size(); ++i)
        if (words[i].startsWith(QLatin1String("model:")))
            device.model = words[i].mid(6);
    return true;
}

bool ParseLine(const QString& line, AdbDevice& device) {
    const qsizetype tab = line.indexOf(QLatin1Char('\t'));
    if (tab < 0)
        return ParseLongLine(line, device);
    device.serial = line.left(tab).trimmed();
    device.state = line.mid(tab + 1).trimmed();
    return !device.serial.isEmpty() && !device.state.isEmpty();
}

bool IsReady(const AdbDevice& device) {
    return device.state == QLatin1String("device");
}

// "no permissions (HINT); see [URL]" or "no permissions (HINT)": the hint;
// the whole text after the state words when it has no brackets.
QString NoPermissionsHint(const QString& state) {
    const qsizetype open = state.indexOf(QLatin1Char('('));
    const qsizetype close = state.lastIndexOf(QLatin1Char(')'));
    if (open >= 0 && close > open)
        return state.mid(open + 1, close - open - 1).trimmed();
    return state.mid(qsizetype(sizeof NO_PERMISSIONS_STATE) - 1).trimmed();
}

DeviceCheck Judged(DeviceSituation situation, const QString& serial = {}) {
    DeviceCheck check;
    check.situation = situation;
    check.serial = serial;
    return check;
}

DeviceCheck Problem(const AdbDevice& device) {
    DeviceCheck check;
    check.serial = device.serial;
    if (device.state.startsWith(QLatin1String(NO_PERMISSIONS_STATE))) {
        check.situation = DeviceSituation::NoPermissions;
        check.hint = NoPermissionsHint(device.state);
    } else if (device.state == QLatin1String("unauthorized")) {
        check.situation = DeviceSituation::Unauthorized;
    } else {
        check.situation = DeviceSituation::NotReady;
        check.state = device.state;
    }
    return check;
}

// Of several unusable devices the one the user can act on most readily
// decides: a permission problem, then an unanswered prompt, then the rest.
int ProblemRank(const AdbDevice& device) {
    if (device.state.startsWith(QLatin1String(NO_PERMISSIONS_STATE)))
        return 0;
    if (device.state == QLatin1String("unauthorized"))
        return 1;
    return 2;
}

DeviceCheck ReadyCheck(const AdbDevice& device) {
    DeviceCheck check = Judged(DeviceSituation::Ready, device.serial);
    check.model = device.model;
    return check;
}

} // namespace

QList<AdbDevice> ParseAdbDevices(const QString& output) {
    QList<AdbDevice> devices;
    for (const QString& line : SplitOutputLines(output)) {
        AdbDevice device;
        if (!IsNoise(line) && ParseLine(line, device))
            devices << device;
    }
    return devices;
}

DeviceCheck JudgeDevices(const QList<AdbDevice>& devices, const QString& wantedSerial) {
    if (!wantedSerial.isEmpty()) {
        for (const AdbDevice& device : devices)
            if (device.serial == wantedSerial)
                return IsReady(device) ? ReadyCheck(device) : Problem(device);
        DeviceCheck missing;
        missing.wanted = wantedSerial;
        return missing;
    }
    QList<AdbDevice> ready;
    for (const AdbDevice& device : devices)
        if (IsReady(device))
            ready << device;
    if (ready.size() == 1)
        return ReadyCheck(ready[0]);
    if (ready.size() > 1) {
        DeviceCheck several = Judged(DeviceSituation::SeveralReady);
        several.choices = ready;
        return several;
    }
    if (devices.isEmpty())
        return {};
    const AdbDevice* first = &devices[0];
    for (const AdbDevice& device : devices)
        if (ProblemRank(device) < ProblemRank(*first))
            first = &device;
    return Problem(*first);
}

} // namespace trv
