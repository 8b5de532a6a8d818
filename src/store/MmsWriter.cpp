#include "store/MmsWriter.h"

#include "store/Connection.h"
#include "store/StoreError.h"
#include "store/StoreText.h"

#include <QIODevice>
#include <QLocale>
#include <sqlite3.h>

namespace trv {
namespace {

constexpr qint64 CHUNK = 256 * 1024;

} // namespace

QString partTooLargeText(const QString& partName, qint64 cap) {
    return StoreText::tr("The attachment \"%1\" is larger than %2 and was refused.")
        .arg(partName, QLocale::c().formattedDataSize(cap, 0, QLocale::DataSizeTraditionalFormat));
}

QString partDisplayName(const MmsPart& part) {
    for (const QString* name : {&part.fileName, &part.name, &part.contentLocation, &part.contentId})
        if (!name->isEmpty())
            return *name;
    return StoreText::tr("part %1").arg(part.seq);
}

MmsWriter::MmsWriter(Connection& connection, qint64 partCap)
    : connection_(connection), partCap_(partCap),
      header_(connection.prepare(
          QStringLiteral("insert or replace into MmsMessages (RecID, mId, subject, messageType, "
                         "unreadableParts) values (?, ?, ?, ?, ?)"))),
      address_(connection.prepare(
          QStringLiteral("insert into MmsAddresses (RecID, address, role) values (?, ?, ?)"))),
      part_(connection.prepare(QStringLiteral(
          "insert into MmsParts (RecID, seq, contentType, name, fileName, charset, contentId, "
          "contentLocation, text, data, size, unreadable) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
          "?, ?)"))) {}

void MmsWriter::writeHeader(qint64 recId, const MmsHeader& header) {
    header_.bind(1, recId)
        .bind(2, header.mId)
        .bind(3, header.subject)
        .bind(4, header.messageType)
        .bind(5, qint64(header.unreadableParts));
    header_.run();
}

void MmsWriter::writeAddresses(qint64 recId, const std::vector<MmsAddress>& addresses) {
    for (const MmsAddress& address : addresses) {
        address_.bind(1, recId).bind(2, address.address).bind(3, qint64(address.role));
        address_.run();
    }
}

qint64 MmsWriter::writePart(qint64 recId, const MmsPart& part, QIODevice* bytes) {
    const qint64 size = bytes ? part.size : 0;
    if (size < 0 || size > partCap_)
        throw StoreError(partTooLargeText(partDisplayName(part), partCap_));
    part_.bind(1, recId)
        .bind(2, qint64(part.seq))
        .bind(3, part.contentType)
        .bind(4, part.name)
        .bind(5, part.fileName)
        .bind(6, part.charset)
        .bind(7, part.contentId)
        .bind(8, part.contentLocation)
        .bind(9, part.text);
    if (bytes)
        part_.bindZeroBlob(10, size);
    else
        part_.bindNull(10);
    part_.bind(11, size).bind(12, qint64(part.unreadable ? 1 : 0));
    part_.run();
    const qint64 partId = connection_.lastInsertRowId();
    if (bytes && size > 0)
        copyBytes(partId, partDisplayName(part), size, *bytes);
    return partId;
}

void MmsWriter::fillPart(qint64 partId, const QString& displayName, QIODevice& bytes, qint64 size) {
    if (size < 0 || size > partCap_)
        throw StoreError(partTooLargeText(displayName, partCap_));
    Statement fill = connection_.prepare(
        QStringLiteral("update MmsParts set data = ?, size = ?, unreadable = 0 where PartID = ?"));
    fill.bindZeroBlob(1, size).bind(2, size).bind(3, partId);
    fill.run();
    if (size > 0)
        copyBytes(partId, displayName, size, bytes);
    Statement count = connection_.prepare(QStringLiteral(
        "update MmsMessages set unreadableParts = max(unreadableParts - 1, 0) where RecID = "
        "(select RecID from MmsParts where PartID = ?)"));
    count.bind(1, partId);
    count.run();
}

void MmsWriter::copyBytes(qint64 partId, const QString& displayName, qint64 size,
                          QIODevice& bytes) {
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(connection_.handle(), "main", "MmsParts", "data", partId, 1, &blob) !=
        SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(connection_.handle()));
        sqlite3_blob_close(blob);
        throw StoreError(StoreText::tr("The store could not write the attachment \"%1\": %2")
                             .arg(displayName, reason));
    }
    QByteArray chunk(int(std::min(CHUNK, size)), Qt::Uninitialized);
    qint64 written = 0;
    QString problem;
    while (written < size) {
        const qint64 want = std::min<qint64>(chunk.size(), size - written);
        const qint64 got = bytes.read(chunk.data(), want);
        if (got < 0) {
            problem = bytes.errorString();
            break;
        }
        if (got == 0) {
            // A sequential device may have more to come; one at its end has not.
            if (bytes.atEnd() || !bytes.waitForReadyRead(-1))
                break;
            continue;
        }
        if (sqlite3_blob_write(blob, chunk.constData(), int(got), int(written)) != SQLITE_OK) {
            problem = QString::fromUtf8(sqlite3_errmsg(connection_.handle()));
            break;
        }
        written += got;
    }
    sqlite3_blob_close(blob);
    if (written < size)
        throw StoreError(StoreText::tr("The store could not write the attachment \"%1\": %2")
                             .arg(displayName, problem.isEmpty()
                                                   ? StoreText::tr("its bytes end early")
                                                   : problem));
}

void MmsWriter::removeParts(qint64 recId) {
    Statement remove = connection_.prepare(QStringLiteral("delete from MmsParts where RecID = ?"));
    remove.bind(1, recId);
    remove.run();
    Statement clear = connection_.prepare(
        QStringLiteral("update MmsMessages set unreadableParts = 0 where RecID = ?"));
    clear.bind(1, recId);
    clear.run();
}

} // namespace trv
