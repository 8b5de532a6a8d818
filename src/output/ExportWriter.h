#pragma once

#include "output/ExportForms.h"
#include "output/LocaleEncoder.h"

#include <QByteArray>
#include <QIODevice>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace trv {

// Writes the lines of one export form to a device. The caller reads the
// store and hands rows over; a thread of the writer's own turns them into
// text, encodes and writes it, a batch at a time, so reading and writing
// overlap and a long list never has its whole text in memory, let alone
// twice. The device belongs to the writer's thread until finish() returns.
class ExportWriter {
public:
    ExportWriter(QIODevice& device, ExportKind kind, LocaleEncoder& encoder);
    // Stops the thread; whatever was not finished is dropped.
    ~ExportWriter();
    ExportWriter(const ExportWriter&) = delete;
    ExportWriter& operator=(const ExportWriter&) = delete;

    // Takes the row (it is left empty). Raises OutputError as soon as the
    // device has failed.
    void add(OutputRow&& row);
    // Writes what is still held and waits for it. Raises OutputError when
    // the device failed.
    void finish();

    static constexpr size_t BATCH_ROWS = 2048;
    // Batches handed over but not yet written; bounds the memory held.
    static constexpr size_t QUEUE_LIMIT = 4;
    // About 1 MB of text before it is encoded and written.
    static constexpr qsizetype CHUNK_BYTES = 1 << 20;

private:
    using Batch = std::vector<OutputRow>;

    void handOver();
    void run();
    bool takeBatch(Batch& batch);
    void writeBatch(const Batch& batch);
    void flush();
    void stop();
    void throwIfFailed();

    QIODevice& device_;
    ExportKind kind_;
    LocaleEncoder& encoder_;
    Batch filling_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queue_;
    bool done_ = false;
    std::exception_ptr failure_;

    // Used by the writer's thread only.
    QByteArray text_; // UTF-8
    QByteArray bytes_;
    std::thread thread_;
};

} // namespace trv
