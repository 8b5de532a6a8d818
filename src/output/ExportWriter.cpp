/*
 * Passes rows from the calling thread to a writing thread through a bounded queue. add() gathers
 * rows in filling_, which only the caller touches, and handOver() queues the batch; run() takes
 * batches, turns them into text and writes it in chunks. queue_, done_ and failure_ are shared
 * under mutex_, and changed_ signals their changes. An error on the writing thread is kept in
 * failure_ and rethrown to the caller by handOver() or finish().
 */
#include "output/ExportWriter.h"

#include "app/WriteFailure.h"
#include "output/OutputError.h"
#include "output/OutputText.h"

#include <QFileDevice>
#include <QFileInfo>

namespace trv {

ExportWriter::ExportWriter(QIODevice& device, ExportKind kind, LocaleEncoder& encoder)
    : device_(device), kind_(kind), encoder_(encoder) {
    filling_.reserve(BATCH_ROWS);
    thread_ = std::thread([this] { run(); });
}

ExportWriter::~ExportWriter() {
    stop();
}

void ExportWriter::add(OutputRow&& row) {
    filling_.push_back(std::move(row));
    if (filling_.size() >= BATCH_ROWS)
        handOver();
}

void ExportWriter::finish() {
    if (!filling_.empty())
        handOver();
    stop();
    throwIfFailed();
}

void ExportWriter::handOver() {
    std::unique_lock lock(mutex_);
    // With four batches queued the caller waits here. A failure must end the wait too, since the
    // thread then takes no more batches.
    changed_.wait(lock, [this] { return queue_.size() < QUEUE_LIMIT || failure_; });
    if (failure_) {
        // throwIfFailed() locks mutex_ itself, and one thread must not lock a std::mutex twice.
        lock.unlock();
        throwIfFailed();
    }
    queue_.push_back(std::move(filling_));
    filling_ = Batch();
    filling_.reserve(BATCH_ROWS);
    changed_.notify_all();
}

void ExportWriter::stop() {
    {
        std::lock_guard lock(mutex_);
        done_ = true;
    }
    changed_.notify_all();
    // The destructor comes here again after finish(); by then the thread is already joined.
    if (thread_.joinable())
        thread_.join();
}

void ExportWriter::throwIfFailed() {
    std::lock_guard lock(mutex_);
    if (failure_)
        std::rethrow_exception(failure_);
}

void ExportWriter::run() {
    text_.reserve(CHUNK_BYTES + CHUNK_BYTES / 4);
    try {
        Batch batch;
        while (takeBatch(batch))
            writeBatch(batch);
        flush();
    } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
        queue_.clear();
    }
    changed_.notify_all();
}

// False once the caller is done and every batch is written.
bool ExportWriter::takeBatch(Batch& batch) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !queue_.empty() || done_; });
    // done_ alone does not end the work: batches still queued are taken first.
    if (queue_.empty())
        return false;
    batch = std::move(queue_.front());
    queue_.pop_front();
    changed_.notify_all();
    return true;
}

void ExportWriter::writeBatch(const Batch& batch) {
    for (const OutputRow& row : batch) {
        if (kind_ == ExportKind::Csv)
            AppendCsvLines(text_, row);
        else
            AppendTextLines(text_, row);
        // Tested only after a whole row, so a chunk never splits a row's UTF-8 character between
        // two conversions.
        if (text_.size() >= CHUNK_BYTES)
            flush();
    }
}

void ExportWriter::flush() {
    if (text_.isEmpty())
        return;
    const QByteArray& bytes = encoder_.fromUtf8(text_, bytes_);
    if (device_.write(bytes) != bytes.size()) {
        // The export is written whole before it replaces anything, so all
        // of it so far, and this batch, must fit.
        const auto* file = qobject_cast<const QFileDevice*>(&device_);
        const QString folder = file ? QFileInfo(file->fileName()).absolutePath() : QString();
        throw OutputError(
            OutputText::tr("Cannot write the export: %1")
                .arg(WriteFailureReason(device_, folder, device_.pos() + bytes.size(), true)));
    }
    text_.clear();
}

} // namespace trv
