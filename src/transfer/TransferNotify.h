#pragma once

#include <QEvent>
#include <QString>

class QObject;

namespace trv {

// Workers reach the window only through this event, always posted, never
// sent, so a report never holds a worker up. The window handles them in the
// order posted.
inline constexpr QEvent::Type WM_TRANSFER_NOTIFY = QEvent::Type(QEvent::User + 100);

enum TransferCode : int {
    NOTIFY_PROGRESS = 1,    // argument: percent 0..100, and 0 once after the download
    NOTIFY_LOAD_DONE = 4,   // the load's last step: the new messages are committed
    NOTIFY_SYNC_BUILT = 5,  // the outgoing document is written
    NOTIFY_SYNC_DONE = 6,   // the phone confirmed the upload
    NOTIFY_LOAD_FAILED = 7, // reason: why; the store holds what it held before
    NOTIFY_SYNC_FAILED = 8, // reason: why
    NOTIFY_LOAD_STAGED = 9, // argument: messages kept here that the phone lacks; a choice is due
};

class TransferNotifyEvent : public QEvent {
public:
    TransferNotifyEvent(int code, qint64 argument, QString reason)
        : QEvent(WM_TRANSFER_NOTIFY), code_(code), argument_(argument), reason_(std::move(reason)) {
    }

    int code() const { return code_; }
    qint64 argument() const { return argument_; }
    const QString& reason() const { return reason_; }

private:
    int code_;
    qint64 argument_;
    QString reason_;
};

// Posts the notice to receiver and returns at once; safe from any thread.
void PostNotify(QObject* receiver, int code, qint64 argument = 0, const QString& reason = {});

} // namespace trv
