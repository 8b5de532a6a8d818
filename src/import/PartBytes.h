#pragma once

#include <QByteArray>
#include <memory>

class QIODevice;
class QTemporaryFile;

namespace trv {

// The most of one part's bytes gathered in memory before they move to a file.
inline constexpr qint64 PART_BYTES_IN_MEMORY = qint64(4) << 20;

// The bytes of one attachment read from a backup: in memory when small, in
// a private temporary file of their own when large (removed with the last
// copy of the holder), or only counted when they passed the size cap and
// were let go. Copies share the bytes.
class PartBytes {
public:
    PartBytes() = default;
    PartBytes(QByteArray bytes); // NOLINT: in memory, as the readers of small parts give them

    // How many bytes the part had, held or not.
    qint64 size() const { return size_; }
    bool isEmpty() const { return size_ == 0; }
    // False when the bytes passed the cap and only their count is known.
    bool held() const { return !withheld_; }
    // The bytes this holder keeps in memory.
    qint64 memoryUsed() const { return memory_.size(); }

    // A device reading the bytes from their start (null when not held).
    std::unique_ptr<QIODevice> open() const;
    // The bytes whole, for small parts and tests.
    QByteArray readAll() const;

    // Collects bytes as they are decoded: the first memoryLimit of them in
    // memory, the rest moved to a temporary file; past cap they are let go
    // and only counted.
    class Builder {
    public:
        Builder(qint64 cap, qint64 memoryLimit);
        ~Builder();
        Builder(const Builder&) = delete;
        Builder& operator=(const Builder&) = delete;
        void append(const char* data, qint64 size);
        // The bytes appended so far.
        qint64 size() const { return size_; }
        // False when the temporary file could not be written (then the
        // bytes are not held).
        bool ok() const { return ok_; }
        PartBytes finish();

    private:
        void spill();

        qint64 cap_;
        qint64 memoryLimit_;
        qint64 size_ = 0;
        bool ok_ = true;
        QByteArray memory_;
        std::shared_ptr<QTemporaryFile> file_;
    };

private:
    QByteArray memory_;
    std::shared_ptr<QTemporaryFile> file_;
    qint64 size_ = 0;
    bool withheld_ = false;
};

} // namespace trv
