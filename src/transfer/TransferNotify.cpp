/*
 * Queues a heap-allocated event for the receiver's thread; Qt's event queue owns and deletes it.
 */
#include "transfer/TransferNotify.h"

#include <QCoreApplication>

namespace trv {

void PostNotify(QObject* receiver, int code, qint64 argument, const QString& reason) {
    QCoreApplication::postEvent(receiver, new TransferNotifyEvent(code, argument, reason));
}

} // namespace trv
