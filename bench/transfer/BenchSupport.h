#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdio>

// Shared by the transfer benchmarks: ratio lines and memory figures.
namespace benchsupport {

inline bool Report(const char* what, double ratio, double limit) {
    const bool pass = ratio <= limit;
    std::printf("%s ratio %.3f (limit %.2f) %s\n", what, ratio, limit, pass ? "PASS" : "FAIL");
    std::fflush(stdout);
    return pass;
}

// A field of /proc/self/status in kB (Linux); 0 where unknown.
inline qint64 StatusKb(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

// Starts a new peak of the resident set (Linux: "5" to clear_refs).
inline void ResetPeakRss() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

} // namespace benchsupport
