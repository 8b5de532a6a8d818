#include "link/TrackDevicesReader.h"

#include "link/AdbOutput.h"

namespace trv {
namespace {

constexpr qsizetype LENGTH_DIGITS = 4;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

} // namespace

bool TrackDevicesReader::feed(QByteArrayView bytes) {
    if (failed_)
        return false;
    pending_.append(bytes);
    while (!pending_.isEmpty()) {
        // A length not all there yet is still checked as far as it goes.
        for (qsizetype i = 0; i < qMin(LENGTH_DIGITS, pending_.size()); ++i)
            if (!IsHexDigit(pending_[i])) {
                failed_ = true;
                return false;
            }
        if (pending_.size() < LENGTH_DIGITS)
            break;
        const qsizetype length = pending_.left(LENGTH_DIGITS).toLongLong(nullptr, 16);
        if (pending_.size() < LENGTH_DIGITS + length)
            break;
        const QByteArray list = pending_.mid(LENGTH_DIGITS, length);
        pending_.remove(0, LENGTH_DIGITS + length);
        sink_(ParseAdbDevices(DecodeCommandOutput(list)));
    }
    return true;
}

} // namespace trv
