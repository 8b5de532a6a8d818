#pragma once

#include "link/AdbDevices.h"

#include <QHash>
#include <QList>
#include <QString>

// What following adb's device list means for an automatic backup: a phone
// that comes (back) as "device" is to be loaded once for that connection;
// one that comes unauthorized, without permissions or in another state is
// told once, not again until it has gone and come back. Pure: device lists
// in, events out.
namespace trv {

struct WatchEvent {
    enum class Kind { Ready, Blocked, Gone };
    Kind kind = Kind::Ready;
    QString serial;
    QString state; // Blocked: adb's state words
    QString model;
    bool operator==(const WatchEvent&) const = default;
};

class PhoneWatch {
public:
    // wantedSerial: only that phone; empty: every phone.
    explicit PhoneWatch(QString wantedSerial = {}) : wanted_(std::move(wantedSerial)) {}

    // The events of the new list against the one before, in list order,
    // those of phones that went last.
    QList<WatchEvent> update(const QList<AdbDevice>& devices);

private:
    struct Seen {
        bool loaded = false; // Ready given on this connection
        QString toldState;   // the state a Blocked was given for
    };
    QString wanted_;
    QHash<QString, Seen> seen_; // by serial, the phones now listed
};

} // namespace trv
