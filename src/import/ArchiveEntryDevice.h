#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

struct archive;

namespace trv {

// One file inside a ZIP archive, read as a stream through libarchive: the
// archive is walked from its start to the entry whose name ends in the given
// file name, and that entry is inflated slice by slice as it is read. The
// source (the archive's bytes) is not owned and must stay open for reading.
//
// A damaged or cut-short archive ends the reading; failed() then says so and
// errorString() tells why. Nothing else is ever extracted or written.
class ArchiveEntryDevice : public QIODevice {
public:
    explicit ArchiveEntryDevice(QIODevice* source);
    ~ArchiveEntryDevice() override;

    // Moves to the entry named fileName (in any folder of the archive); false
    // when the archive holds none or cannot be read (see failed()).
    bool findEntry(const QString& fileName);

    // Moves to the archive's next entry, whatever its name, after the one
    // found or read before; false at the archive's end or when it cannot be
    // read (see failed()). size: the entry's size, -1 when the archive does
    // not say.
    bool nextEntry(QString& name, qint64& size);

    bool failed() const { return failed_; }

    // libarchive's read callback: the next slice of the source.
    qint64 pull(const void** buffer);

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    void fail();
    bool sourceDone() const { return !inEntry_ || entryDone_ || failed_; }

    QIODevice* source_;
    struct archive* archive_ = nullptr;
    QByteArray slice_; // the source bytes libarchive is reading
    bool inEntry_ = false;
    bool entryDone_ = false;
    bool failed_ = false;
};

} // namespace trv
