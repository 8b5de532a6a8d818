#include "import/ArchiveEntryDevice.h"

#include "import/ImportText.h"

#include <archive.h>
#include <archive_entry.h>

namespace trv {
namespace {

constexpr qint64 SLICE = 64 * 1024;

la_ssize_t ReadSource(struct archive*, void* self, const void** buffer) {
    return la_ssize_t(static_cast<ArchiveEntryDevice*>(self)->pull(buffer));
}

} // namespace

ArchiveEntryDevice::ArchiveEntryDevice(QIODevice* source) : source_(source) {
    archive_ = archive_read_new();
    archive_read_support_format_zip(archive_);
    archive_read_support_filter_none(archive_);
    if (archive_read_open(archive_, this, nullptr, &ReadSource, nullptr) != ARCHIVE_OK)
        fail();
    open(QIODevice::ReadOnly);
}

ArchiveEntryDevice::~ArchiveEntryDevice() {
    archive_read_free(archive_);
}

qint64 ArchiveEntryDevice::pull(const void** buffer) {
    // The slice is kept in a member because libarchive goes on using the pointer after this call
    // returns. An empty slice returns 0, which it takes as the end of input.
    slice_ = source_->read(SLICE);
    *buffer = slice_.constData();
    return slice_.size();
}

void ArchiveEntryDevice::fail() {
    failed_ = true;
    const char* why = archive_ ? archive_error_string(archive_) : nullptr;
    setErrorString(why ? QString::fromUtf8(why) : ImportText::tr("the archive cannot be read"));
}

bool ArchiveEntryDevice::findEntry(const QString& fileName) {
    if (failed_)
        return false;
    archive_entry* entry = nullptr;
    for (;;) {
        const int rc = archive_read_next_header(archive_, &entry);
        if (rc == ARCHIVE_EOF)
            return false;
        if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) {
            fail();
            return false;
        }
        // The UTF-8 name is null when libarchive cannot convert it; the raw name then stands in.
        const QString name = QString::fromUtf8(archive_entry_pathname_utf8(entry)
                                                   ? archive_entry_pathname_utf8(entry)
                                                   : archive_entry_pathname(entry));
        // The slash keeps the match to whole file names: "backup/messages.ndjson" matches
        // "messages.ndjson", but "old-messages.ndjson" does not. The first match wins.
        if (name == fileName || name.endsWith(QLatin1Char('/') + fileName)) {
            inEntry_ = true;
            return true;
        }
        archive_read_data_skip(archive_);
    }
}

bool ArchiveEntryDevice::nextEntry(QString& name, qint64& size) {
    if (failed_)
        return false;
    inEntry_ = false;
    entryDone_ = false;
    archive_entry* entry = nullptr;
    const int rc = archive_read_next_header(archive_, &entry);
    if (rc == ARCHIVE_EOF)
        return false;
    if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN) {
        fail();
        return false;
    }
    name = QString::fromUtf8(archive_entry_pathname_utf8(entry) ? archive_entry_pathname_utf8(entry)
                                                                : archive_entry_pathname(entry));
    size = archive_entry_size_is_set(entry) ? qint64(archive_entry_size(entry)) : -1;
    inEntry_ = true;
    return true;
}

bool ArchiveEntryDevice::atEnd() const {
    return QIODevice::bytesAvailable() == 0 && sourceDone();
}

qint64 ArchiveEntryDevice::bytesAvailable() const {
    // The inflated size left is not known, so 1 stands for "more may come". With 10 bytes buffered
    // this gives 11, and 10 once the entry is done.
    return QIODevice::bytesAvailable() + (sourceDone() ? 0 : 1);
}

qint64 ArchiveEntryDevice::readData(char* data, qint64 maxSize) {
    if (sourceDone())
        return failed_ ? -1 : 0;
    // QIODevice asks for 0 bytes whenever its buffer runs empty in a
    // readLine(); libarchive's 0 for that is no end of the entry.
    if (maxSize <= 0)
        return 0;
    const la_ssize_t n = archive_read_data(archive_, data, size_t(maxSize));
    if (n < 0) {
        fail();
        return -1;
    }
    if (n == 0)
        entryDone_ = true;
    return n;
}

} // namespace trv
