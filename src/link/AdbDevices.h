#pragma once

#include <QList>
#include <QString>

// Reading what "adb devices" (or "adb devices -l") prints, and judging which
// phone, if any, the program can use. Pure: no process is run here.
namespace trv {

// One attached device as adb lists it.
struct AdbDevice {
    QString serial;
    QString state; // adb's state word(s): "device" when ready to use
    QString model; // from "model:" of the long listing; empty otherwise
    bool operator==(const AdbDevice&) const = default;
};

// The device lines of the output, in order. Skipped: empty lines, the
// server's own lines ("* daemon ...", "adb server version ... killing..."),
// the "List of devices attached" heading and anything else without a state.
// A plain line is the serial, a tab and the state; a long ("-l") line is the
// serial, blanks, the state and "key:value" properties.
QList<AdbDevice> ParseAdbDevices(const QString& output);

// What the device list means for the program.
enum class DeviceSituation {
    Ready,         // exactly one usable phone (or the one asked for): serial
    NoDevice,      // nothing listed (or the one asked for is not there)
    Unauthorized,  // the phone waits for "Allow USB debugging?"
    NoPermissions, // this user may not open the phone: hint holds adb's own
    NotReady,      // offline, authorizing, recovery, sideload, bootloader, ...: state
    SeveralReady,  // more than one usable phone and none chosen: choices
};

struct DeviceCheck {
    DeviceSituation situation = DeviceSituation::NoDevice;
    QString serial;           // Ready; the device meant otherwise, when one is
    QString model;            // Ready: the phone's model from the long listing, if any
    QString state;            // NotReady: adb's state word
    QString hint;             // NoPermissions: adb's hint, without brackets
    QList<AdbDevice> choices; // SeveralReady: the ready devices
    QString wanted;           // NoDevice: the serial asked for, if any
};

// Judges the listed devices. With wantedSerial empty, a single ready device
// is used whatever else is listed; with several ready none is picked. With
// wantedSerial set only that device counts.
DeviceCheck JudgeDevices(const QList<AdbDevice>& devices, const QString& wantedSerial = {});

// adb's state for a phone this user may not open begins with this.
inline constexpr char NO_PERMISSIONS_STATE[] = "no permissions";

} // namespace trv
