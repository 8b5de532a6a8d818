/*
 * Runs a thread that fetches the web configuration, sleeping longer after each failure, until a
 * fetch reports it is done or an interruption is requested. Stop sets the interruption flag and
 * waits; run and pause poll that flag, so the thread ends between attempts or within a sleep
 * slice.
 */
#include "app/TGetWebUrlobj.h"

#include "app/WebConfig.h"

#include <QDeadlineTimer>
#include <algorithm>

namespace trv {
namespace {
constexpr int STOP_POLL_MS = 50;
}

TGetWebUrlobj::TGetWebUrlobj(int firstRetryMs, int maxRetryMs)
    : firstRetryMs_(firstRetryMs), maxRetryMs_(maxRetryMs) {}

QPointer<TGetWebUrlobj> TGetWebUrlobj::Start(int firstRetryMs, int maxRetryMs) {
    auto* thread = new TGetWebUrlobj(firstRetryMs, maxRetryMs);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
    return thread;
}

void TGetWebUrlobj::Stop(QPointer<TGetWebUrlobj> thread) {
    if (!thread)
        return;
    thread->requestInterruption();
    thread->wait();
}

int TGetWebUrlobj::RetryDelayMs(int failures, int firstRetryMs, int maxRetryMs) {
    qint64 delay = firstRetryMs;
    // With 1000 and 300000, one failure gives 1000, four give 8000, and ten reach 512000, which is
    // cut to 300000. Leaving the loop at the maximum keeps delay from overflowing however many
    // failures there are.
    for (int i = 1; i < failures && delay < maxRetryMs; ++i)
        delay *= 2;
    return int(std::min<qint64>(delay, maxRetryMs));
}

void TGetWebUrlobj::run() {
    // Nothing raised here may reach the user: a failure is one more attempt.
    for (int failures = 0; !isInterruptionRequested();) {
        bool done = false;
        try {
            attempts_.fetchAndAddRelease(1);
            done = FetchWebConfig();
        } catch (...) {
            done = false;
        }
        if (done)
            return;
        if (!pause(RetryDelayMs(++failures, firstRetryMs_, maxRetryMs_)))
            return;
    }
}

bool TGetWebUrlobj::pause(int ms) {
    const QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (isInterruptionRequested())
            return false;
        // Sleeping in short slices bounds how long Stop waits for a pause.
        msleep(std::min<qint64>(STOP_POLL_MS, std::max<qint64>(1, deadline.remainingTime())));
    }
    return !isInterruptionRequested();
}

} // namespace trv
