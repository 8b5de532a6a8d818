#pragma once

#include "import/ImportedMessage.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <archive.h>
#include <archive_entry.h>
#include <vector>

// Fixture files and a sink that keeps what a reader hands out.
namespace importtest {

inline QString Fixture(const char* name) {
    return QStringLiteral(IMPORT_FIXTURES "/") + QLatin1String(name);
}

// A file that can't be opened gives an empty array, the same as an empty file.
inline QByteArray ReadFixture(const char* name) {
    QFile file(Fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct Collected {
    std::vector<trv::ImportedMessage> messages;
    QStringList refused;
    // Both callbacks capture this, so the Collected must outlive the sink and stay where it is.
    trv::ImportSink sink() {
        return {[this](const trv::ImportedMessage& m) { messages.push_back(m); },
                [this](const QString& reason) { refused << reason; }};
    }
};

enum class ZipMethod { Deflate, Store };

// A ZIP of the given files (name, content), written with libarchive, each
// entry stored or deflated.
inline QByteArray MakeZip(const std::vector<std::pair<QByteArray, QByteArray>>& files,
                          ZipMethod method = ZipMethod::Deflate) {
    QByteArray zip;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_set_format_option(a, "zip", "compression",
                                    method == ZipMethod::Store ? "store" : "deflate");
    archive_write_set_bytes_in_last_block(a, 1);
    const auto append = [](archive*, void* out, const void* data, size_t size) -> la_ssize_t {
        static_cast<QByteArray*>(out)->append(static_cast<const char*>(data), qsizetype(size));
        return la_ssize_t(size);
    };
    archive_write_open(a, &zip, nullptr, append, nullptr);
    for (const auto& [name, content] : files) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, name.constData());
        archive_entry_set_size(entry, content.size());
        archive_entry_set_filetype(entry, AE_IFREG);
        archive_entry_set_perm(entry, 0644);
        archive_write_header(a, entry);
        archive_write_data(a, content.constData(), size_t(content.size()));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
    return zip;
}

// A file of size bytes made on the fly: head, then fill repeated, then tail,
// so a test can hand a reader one value far longer than memory should hold.
// given() says how far the reader got.
class EndlessValueDevice : public QIODevice {
public:
    EndlessValueDevice(QByteArray head, char fill, qint64 size, QByteArray tail = {})
        : head_(std::move(head)), tail_(std::move(tail)), fill_(fill), size_(size) {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return given_ >= size_ && QIODevice::bytesAvailable() == 0; }
    qint64 bytesAvailable() const override { return size_ - given_ + QIODevice::bytesAvailable(); }
    qint64 given() const { return given_; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min(maxSize, size_ - given_);
        const qint64 tailAt = size_ - tail_.size();
        for (qint64 i = 0; i < n; ++i) {
            const qint64 at = given_ + i;
            data[i] = at < head_.size() ? head_[qsizetype(at)]
                      : at >= tailAt    ? tail_[qsizetype(at - tailAt)]
                                        : fill_;
        }
        given_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray head_;
    QByteArray tail_;
    char fill_;
    qint64 size_;
    qint64 given_ = 0;
};

// Replaces existing content; the folder must already exist, or nothing is written.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace importtest
