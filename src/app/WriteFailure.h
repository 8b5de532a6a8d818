#pragma once

#include <QString>

class QIODevice;

namespace trv {

// "the disk is full (N MB needed): <the system's text for a full disk>", N
// rounded up and at least 1. atLeast says that N is a lower bound (the
// whole size was not known when the write failed).
QString DiskFullText(qint64 bytesNeeded, bool atLeast = false);

// Why a write to device, a file in folder, failed, in words for the user.
// A full disk is named as one when the device or the system's last error
// says it ran out of space, or when the folder's disk has less room left
// than bytesNeeded (a write cut short leaves only Qt's "Unknown error");
// otherwise the device's own reason.
QString WriteFailureReason(const QIODevice& device, const QString& folder, qint64 bytesNeeded,
                           bool atLeast = false);

// The same for a writer that has no device (SQLite): a full disk when the
// folder's disk has less room left than bytesNeeded, otherwise reason.
QString WriteFailureReason(const QString& reason, const QString& folder, qint64 bytesNeeded);

} // namespace trv
