#include "link/UsbMessages.h"

#include "link/LinkMessages.h"
#include "link/LinkPorts.h"
#include "link/LinkText.h"

#include <QCoreApplication>

namespace trv {
namespace {

QString SerialList(const QList<AdbDevice>& devices) {
    QStringList items;
    // A phone with serial A1 and model M5 is listed as "A1 (M5)", one without a model as "A1". The
    // two-argument arg() fills both places in one pass, so a percent sign in the serial is not
    // taken for a placeholder.
    for (const AdbDevice& device : devices)
        items << (device.model.isEmpty()
                      ? device.serial
                      : QStringLiteral("%1 (%2)").arg(device.serial, device.model));
    return items.join(QLatin1String(", "));
}

} // namespace

QString DeviceCheckText(const DeviceCheck& check) {
    // There is no default case, so a compiler can warn when a new situation has no text here.
    switch (check.situation) {
    case DeviceSituation::Ready:
        return {};
    case DeviceSituation::NoDevice:
        // A phone asked for by serial gets its own text, since other phones may well be attached.
        if (!check.wanted.isEmpty())
            return LinkText::tr("No phone with the serial number %1 is attached.")
                .arg(check.wanted);
        return LinkText::tr(MSG_USB_NOT_READY);
    case DeviceSituation::Unauthorized:
        return LinkText::tr("The phone has not allowed this computer yet. Unlock the phone "
                            "and accept \"Allow USB debugging?\" on its screen, then try "
                            "again.");
    case DeviceSituation::NoPermissions:
        // The placeholder follows "it" without a space because the hint brings its own: hint "x"
        // gives "open it (x).", and an empty hint gives "open it."
        return LinkText::tr("The phone is attached but this user may not open it%1. On Linux, "
                            "install the Android udev rules (Debian package "
                            "android-sdk-platform-tools-common) and make this user a member of the "
                            "plugdev group, then unplug the phone and plug it in again.")
            .arg(check.hint.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(check.hint));
    case DeviceSituation::NotReady:
        return LinkText::tr("The phone is attached but \"%1\", not ready. Reconnect the "
                            "cable and unlock the phone, then try again.")
            .arg(check.state);
    case DeviceSituation::SeveralReady:
        return LinkText::tr("More than one phone is ready: %1. Choose one by its serial "
                            "number.")
            .arg(SerialList(check.choices));
    }
    return {};
}

QString AdbMissingText() {
    return LinkText::tr("adb was not found: install the adb package or put adb in "
                        "AdbSource beside the program.");
}

QString AdbNotStartedText(const QString& systemText) {
    return LinkText::tr("adb could not be started: %1").arg(systemText);
}

QString AdbServerFailedText(const QString& adbLastLine) {
    return LinkText::tr("adb's server did not start: %1\nAnother program may hold port "
                        "%2.")
        .arg(adbLastLine)
        .arg(adbServerPort());
}

QString InstallRefusedText(const QString& reason) {
    QString text = LinkText::tr("The phone refused the companion app: %1").arg(reason);
    // Searched for anywhere in the reason, so words around the code do not matter. The advice goes
    // on a line of its own below the refusal.
    if (reason.contains(QLatin1String("INSTALL_FAILED_USER_RESTRICTED")))
        text += QLatin1Char('\n') +
                LinkText::tr("Accept the installation on the phone's screen; some phones "
                             "need \"Install via USB\" enabled in the developer options "
                             "first.");
    return text;
}

QString OtherKeyText() {
    return LinkText::tr("The phone already has the companion app, signed with another key (by "
                        "another installation of this program), so it refuses to update it.");
}

QString ReplaceCompanionQuestion() {
    return OtherKeyText() + QLatin1Char('\n') +
           LinkText::tr("Remove that copy from the phone and install this one? Removing the "
                        "app removes none of the phone's messages.");
}

QString UninstallRefusedText(const QString& reason) {
    return LinkText::tr("The phone did not remove the old companion app: %1").arg(reason);
}

QString LaunchFailedText(const QString& reason) {
    return LinkText::tr("The companion app could not be started: %1").arg(reason);
}

QString DirectModeText(const QString& serial) {
    return LinkText::tr("Phone %1 found. Its messages will be read directly over USB; "
                        "writing messages back needs the companion app.")
        .arg(serial);
}

QString DirectSyncText() {
    return LinkText::tr("The phone is connected without the companion app: writing "
                        "messages back needs the companion app (the phone's shell may "
                        "not write messages).");
}

} // namespace trv
