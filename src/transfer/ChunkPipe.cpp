#include "transfer/ChunkPipe.h"

#include <algorithm>
#include <cstring>

namespace trv {

ChunkPipe::ChunkPipe(qint64 capacity) : capacity_(std::max<qint64>(1, capacity)) {
    open(QIODevice::ReadOnly);
}

ChunkPipe::~ChunkPipe() {
    breakOff();
}

bool ChunkPipe::push(QByteArrayView bytes) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return broken_ || bytes_.size() - readPos_ < capacity_; });
    if (broken_)
        return false;
    // Keeps the buffer from growing by what was read long ago.
    if (readPos_ > 0 && readPos_ * 2 >= bytes_.size()) {
        bytes_.remove(0, readPos_);
        readPos_ = 0;
    }
    bytes_.append(bytes.data(), bytes.size());
    lock.unlock();
    changed_.notify_all();
    return true;
}

void ChunkPipe::finish() {
    {
        const std::lock_guard lock(mutex_);
        finished_ = true;
    }
    changed_.notify_all();
}

void ChunkPipe::breakOff() {
    {
        const std::lock_guard lock(mutex_);
        broken_ = true;
        bytes_.clear();
        readPos_ = 0;
    }
    changed_.notify_all();
}

bool ChunkPipe::isBrokenOff() const {
    const std::lock_guard lock(mutex_);
    return broken_;
}

void ChunkPipe::setExpectedSize(qint64 size) {
    {
        const std::lock_guard lock(mutex_);
        expectedSize_ = size;
    }
    changed_.notify_all();
}

bool ChunkPipe::atEnd() const {
    const std::lock_guard lock(mutex_);
    return QIODevice::bytesAvailable() == 0 &&
           (broken_ || (finished_ && bytes_.size() == readPos_));
}

qint64 ChunkPipe::bytesAvailable() const {
    const std::lock_guard lock(mutex_);
    return bytes_.size() - readPos_ + QIODevice::bytesAvailable();
}

qint64 ChunkPipe::size() const {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return expectedSize_ >= 0 || finished_ || broken_; });
    return expectedSize_ >= 0 ? expectedSize_ : bytes_.size() - readPos_;
}

qint64 ChunkPipe::readData(char* data, qint64 maxSize) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return broken_ || finished_ || bytes_.size() > readPos_; });
    if (broken_)
        return -1;
    const qint64 n = std::min<qint64>(maxSize, bytes_.size() - readPos_);
    if (n == 0)
        return -1; // finished and drained
    std::memcpy(data, bytes_.constData() + readPos_, size_t(n));
    readPos_ += n;
    lock.unlock();
    changed_.notify_all();
    return n;
}

} // namespace trv
