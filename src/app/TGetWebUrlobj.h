#pragma once

#include <QPointer>
#include <QThread>

namespace trv {

// Fetches the web configuration in the background until one fetch has read
// the document, then ends and deletes itself. A failed attempt is retried
// after a pause that starts at one second and doubles up to five minutes,
// so an unreachable server costs neither the processor nor the server much.
// The owner asks it to stop (Stop) when the program ends.
class TGetWebUrlobj : public QThread {
    Q_OBJECT
public:
    static constexpr int FIRST_RETRY_MS = 1000;
    static constexpr int MAX_RETRY_MS = 5 * 60 * 1000;

    explicit TGetWebUrlobj(int firstRetryMs = FIRST_RETRY_MS, int maxRetryMs = MAX_RETRY_MS);

    // Creates one, running; it deletes itself when it ends.
    static QPointer<TGetWebUrlobj> Start(int firstRetryMs = FIRST_RETRY_MS,
                                         int maxRetryMs = MAX_RETRY_MS);
    // Asks it to stop and waits for it; a null pointer is fine.
    static void Stop(QPointer<TGetWebUrlobj> thread);

    // Attempts made so far (read after the thread ended, or for tests).
    int attempts() const { return attempts_.loadAcquire(); }

    // The pause before attempt n + 1 after n failures (n >= 1).
    static int RetryDelayMs(int failures, int firstRetryMs, int maxRetryMs);

protected:
    void run() override;

private:
    bool pause(int ms); // false when asked to stop

    int firstRetryMs_;
    int maxRetryMs_;
    QAtomicInt attempts_ = 0;
};

} // namespace trv
