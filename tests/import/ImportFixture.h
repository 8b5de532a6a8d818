/*
 * Supplies import tests with input bytes, read from the fixture folder or built in memory as a
 * ZIP, and collects what a reader reports through its sink. WriteFile puts such bytes on disk for
 * code that needs a path.
 */
#pragma once

#include "import/ImportedMessage.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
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

// A ZIP of the given files (name, content), written with libarchive.
inline QByteArray MakeZip(const std::vector<std::pair<QByteArray, QByteArray>>& files) {
    // The archive, headers included, has to fit in this 1 MiB, since libarchive writes into the
    // buffer and can't grow it.
    QByteArray zip(1 << 20, '\0');
    size_t used = 0;
    archive* a = archive_write_new();
    archive_write_set_format_zip(a);
    archive_write_open_memory(a, zip.data(), size_t(zip.size()), &used);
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
    // Closing writes the central directory and brings used to its final value, so the resize must
    // come after it.
    archive_write_close(a);
    archive_write_free(a);
    zip.resize(qsizetype(used));
    return zip;
}

// Replaces existing content; the folder must already exist, or nothing is written.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace importtest
