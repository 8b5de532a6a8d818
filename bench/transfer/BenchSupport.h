#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <limits>

// Shared by the transfer benchmarks: ratio lines and memory figures.
namespace benchsupport {

inline bool Report(const char* what, double ratio, double limit) {
    const bool pass = ratio <= limit;
    std::printf("%s ratio %.3f (limit %.2f) %s\n", what, ratio, limit, pass ? "PASS" : "FAIL");
    std::fflush(stdout);
    return pass;
}

// Wall and CPU time of a stretch of work. The machine is shared: other
// programs' load stretches wall time at random, while the CPU time this
// process spends is what the work itself costs.
struct Clocks {
    qint64 wallNs = 0;
    qint64 cpuNs = 0;
};

inline qint64 CpuNs() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

inline qint64 WallNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

class Stopwatch {
public:
    Stopwatch() { restart(); }
    void restart() {
        wall_ = WallNs();
        cpu_ = CpuNs();
    }
    Clocks elapsed() const { return {WallNs() - wall_, CpuNs() - cpu_}; }

private:
    qint64 wall_ = 0;
    qint64 cpu_ = 0;
};

inline Clocks operator+(Clocks a, Clocks b) {
    return {a.wallNs + b.wallNs, a.cpuNs + b.cpuNs};
}
inline Clocks Best(Clocks a, Clocks b) {
    return {std::min(a.wallNs, b.wallNs), std::min(a.cpuNs, b.cpuNs)};
}
inline constexpr Clocks NEVER{std::numeric_limits<qint64>::max() / 4,
                              std::numeric_limits<qint64>::max() / 4};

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

// Points HOME and the XDG folders at root, so a benchmark's program finds
// its settings and data there, never the user's.
inline void PointHomeAt(const QString& root) {
    const QByteArray r = QFile::encodeName(root);
    qputenv("HOME", r);
    qputenv("XDG_DATA_HOME", r + "/share");
    qputenv("XDG_CONFIG_HOME", r + "/config");
}

} // namespace benchsupport
