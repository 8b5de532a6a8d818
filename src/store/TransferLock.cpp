#include "store/TransferLock.h"

#include "app/AppConstants.h"
#include "store/StoreText.h"

#include <QLockFile>

namespace trv {

std::unique_ptr<QLockFile> LockStoreForTransfer(const QString& storePath) {
    auto lock = std::make_unique<QLockFile>(storePath + QLatin1String(TRANSFER_LOCK_SUFFIX));
    lock->setStaleLockTime(0); // stale only when its process is gone, however long it ran
    if (lock->tryLock(0))
        return lock;
    if (lock->error() == QLockFile::LockFailedError)
        throw StoreBusyError(StoreText::tr("Another transfer is using the store "
                                           "\"%1\"; try again once it has ended.")
                                 .arg(storePath));
    return nullptr;
}

} // namespace trv
