#pragma once

#include <QByteArray>
#include <QIODevice>
#include <condition_variable>
#include <mutex>

namespace trv {

// The downloaded document on its way from the thread that receives it to
// the thread that reads it, as a sequential device whose reads wait for the
// bytes still to come. The receiving side push()es chunks and then
// finish()es; a read then drains what is left and meets the end. Either side
// may breakOff(): from then on reads meet the end at once (a reader of a
// document takes it as cut short) and push() returns false, so neither side
// waits for the other after a failure.
//
// At most capacity bytes wait unread: a push beyond that waits until the
// reader has taken some, so a slow reader holds the download back rather than
// letting memory grow.
class ChunkPipe : public QIODevice {
public:
    static constexpr qint64 DEFAULT_CAPACITY = 8 * 1024 * 1024;

    // Opens the device for reading.
    explicit ChunkPipe(qint64 capacity = DEFAULT_CAPACITY);
    ~ChunkPipe() override;

    // The receiving side. False once the pipe is broken off: the bytes are
    // dropped, and the sender should stop.
    bool push(QByteArrayView bytes);
    void finish();
    // Either side: ends the pipe without the bytes still to come.
    void breakOff();
    bool isBrokenOff() const;

    // The whole document's size, told by the sender before its first
    // chunk. size() waits for it (or for the end) and tells it: a document's
    // reader checks it against the encoding before it reads.
    void setExpectedSize(qint64 size);

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;
    qint64 size() const override;

protected:
    // Waits until a byte is there, or the pipe is finished or broken off.
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const qint64 capacity_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    QByteArray bytes_; // unread bytes from readPos_ on
    qint64 readPos_ = 0;
    bool finished_ = false;
    bool broken_ = false;
    qint64 expectedSize_ = -1;
};

} // namespace trv
