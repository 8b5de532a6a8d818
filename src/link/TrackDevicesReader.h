#pragma once

#include "link/AdbDevices.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <functional>

// Reading what "adb track-devices" prints while it runs: the whole device
// list again at every change, each list as four hex digits of its length in
// bytes, then that many bytes of "serial<TAB>state" lines. Pure: bytes in,
// device lists out.
namespace trv {

class TrackDevicesReader {
public:
    using ListSink = std::function<void(const QList<AdbDevice>& devices)>;
    explicit TrackDevicesReader(ListSink sink) : sink_(std::move(sink)) {}

    // Hands on every list completed by bytes, in order. False (and nothing
    // more is read) once the output is not of this form: then what follows
    // cannot be trusted, and the caller lists devices another way.
    bool feed(QByteArrayView bytes);
    bool failed() const { return failed_; }

private:
    ListSink sink_;
    QByteArray pending_;
    bool failed_ = false;
};

} // namespace trv
