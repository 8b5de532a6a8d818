/*
 * Turns a failed write into a reason for the user, preferring a disk-full message when the
 * evidence points to one. One overload weighs the device's error, errno and the free space; the
 * other has only the free space to go by.
 */
#include "app/WriteFailure.h"

#include "app/AppText.h"

#include <QFileDevice>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>

namespace trv {
namespace {

constexpr qint64 MEGABYTE = 1024 * 1024;

bool TooLittleRoom(const QString& folder, qint64 bytesNeeded) {
    const QStorageInfo disk(folder);
    // A disk that cannot be queried is not taken for full.
    return disk.isValid() && disk.bytesAvailable() >= 0 && disk.bytesAvailable() < bytesNeeded;
}

} // namespace

QString DiskFullText(qint64 bytesNeeded, bool atLeast) {
    // Adding MEGABYTE - 1 rounds up: 1048577 bytes give 2, and 0 bytes give 0, which max raises to
    // 1.
    const qint64 megabytes = std::max<qint64>(1, (bytesNeeded + MEGABYTE - 1) / MEGABYTE);
    const QString text = atLeast ? AppText::tr("the disk is full (at least %1 MB needed): %2")
                                 : AppText::tr("the disk is full (%1 MB needed): %2");
    return text.arg(megabytes).arg(QString::fromLocal8Bit(std::strerror(ENOSPC)));
}

QString WriteFailureReason(const QIODevice& device, const QString& folder, qint64 bytesNeeded,
                           bool atLeast) {
    const int systemError = errno; // before anything below can change it
    // Null when the device is not a file; errno and free space then decide.
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    // Qt reports a full disk as a resource error, or not at all when the
    // write was cut short.
    if ((file && file->error() == QFileDevice::ResourceError) || systemError == ENOSPC ||
        TooLittleRoom(folder, bytesNeeded))
        return DiskFullText(bytesNeeded, atLeast);
    return device.errorString();
}

QString WriteFailureReason(const QString& reason, const QString& folder, qint64 bytesNeeded) {
    return TooLittleRoom(folder, bytesNeeded) ? DiskFullText(bytesNeeded) : reason;
}

} // namespace trv
