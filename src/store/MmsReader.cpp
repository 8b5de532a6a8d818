#include "store/MmsReader.h"

#include "store/Connection.h"
#include "store/MmsTables.h"
#include "store/StoreError.h"
#include "store/StoreText.h"

#include <QBuffer>
#include <QIODevice>
#include <sqlite3.h>

namespace trv {
namespace {

constexpr int CHUNK = 256 * 1024;

} // namespace

MmsReader::MmsReader(Connection& connection)
    : connection_(connection), present_(hasMmsTables(connection)) {
    if (!present_)
        return;
    header_.emplace(connection.prepare(QStringLiteral(
        "select mId, subject, messageType, unreadableParts from MmsMessages where RecID = ?")));
    // size and unreadable are stored after the bytes: reading them from a
    // row with a picture would walk all of its pages. length() of the bytes
    // reads none of them, and a part without bytes has no pages to walk.
    parts_.emplace(connection.prepare(QStringLiteral(
        "select PartID, seq, contentType, name, fileName, charset, contentId, contentLocation, "
        "text, case when length(data) is null then size else length(data) end, "
        "case when length(data) is null then unreadable else 0 end "
        "from MmsParts where RecID = ? order by seq, PartID")));
    addresses_.emplace(connection.prepare(
        QStringLiteral("select address, role from MmsAddresses where RecID = ? order by rowid")));
}

std::optional<MmsHeader> MmsReader::header(qint64 recId) {
    if (!present_)
        return std::nullopt;
    Statement& query = *header_;
    query.reset();
    query.bind(1, recId);
    if (!query.step())
        return std::nullopt;
    MmsHeader header{query.text(0), query.text(1), query.text(2), qint32(query.int64(3))};
    query.reset();
    return header;
}

std::vector<MmsPart> MmsReader::parts(qint64 recId) {
    std::vector<MmsPart> parts;
    if (!present_)
        return parts;
    Statement& query = *parts_;
    query.reset();
    query.bind(1, recId);
    while (query.step()) {
        MmsPart& part = parts.emplace_back();
        part.partId = query.int64(0);
        part.seq = qint32(query.int64(1));
        part.contentType = query.text(2);
        part.name = query.text(3);
        part.fileName = query.text(4);
        part.charset = query.text(5);
        part.contentId = query.text(6);
        part.contentLocation = query.text(7);
        part.text = query.text(8);
        part.size = query.int64(9);
        part.unreadable = query.int64(10) != 0;
    }
    return parts;
}

std::vector<MmsAddress> MmsReader::addresses(qint64 recId) {
    std::vector<MmsAddress> addresses;
    if (!present_)
        return addresses;
    Statement& query = *addresses_;
    query.reset();
    query.bind(1, recId);
    while (query.step())
        addresses.push_back({query.text(0), qint32(query.int64(1))});
    return addresses;
}

std::optional<qint32> MmsReader::attachmentsOf(qint64 recId) {
    if (!present_)
        return std::nullopt;
    if (!attachments_)
        // The same parts as attachmentCount() counts: neither text nor layout.
        attachments_.emplace(connection_.prepare(
            QStringLiteral("select (select count(*) from MmsParts p where p.RecID = m.RecID and "
                           "coalesce(p.seq, 0) != -1 "
                           "and lower(coalesce(p.contentType, '')) not like 'text/plain%' "
                           "and lower(coalesce(p.contentType, '')) not like 'application/smil%') "
                           "from MmsMessages m where m.RecID = ?")));
    Statement& query = *attachments_;
    query.reset();
    query.bind(1, recId);
    if (!query.step())
        return std::nullopt;
    const auto count = qint32(query.int64(0));
    query.reset();
    return count;
}

void MmsReader::copyBytes(qint64 partId, QIODevice& out) {
    if (!present_)
        throw StoreError(StoreText::tr("The store holds no attachments."));
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(connection_.handle(), "main", "MmsParts", "data", partId, 0, &blob) !=
        SQLITE_OK) {
        sqlite3_blob_close(blob);
        // A part kept without bytes (text, or unreadable) has a NULL value.
        Statement size = connection_.prepare(
            QStringLiteral("select data is null from MmsParts where PartID = ?"));
        size.bind(1, partId);
        if (size.step() && size.int64(0) != 0)
            return;
        throw StoreError(StoreText::tr("The store could not read attachment %1: %2")
                             .arg(partId)
                             .arg(QString::fromUtf8(sqlite3_errmsg(connection_.handle()))));
    }
    const int total = sqlite3_blob_bytes(blob);
    QByteArray chunk(std::min(CHUNK, std::max(total, 1)), Qt::Uninitialized);
    QString problem;
    for (int offset = 0; offset < total && problem.isEmpty();) {
        const int n = std::min(int(chunk.size()), total - offset);
        if (sqlite3_blob_read(blob, chunk.data(), n, offset) != SQLITE_OK)
            problem = QString::fromUtf8(sqlite3_errmsg(connection_.handle()));
        else if (out.write(chunk.constData(), n) != n)
            problem = out.errorString();
        offset += n;
    }
    sqlite3_blob_close(blob);
    if (!problem.isEmpty())
        throw StoreError(
            StoreText::tr("The attachment %1 could not be copied: %2").arg(partId).arg(problem));
}

QByteArray MmsReader::bytes(qint64 partId) {
    QByteArray whole;
    QBuffer buffer(&whole);
    buffer.open(QIODevice::WriteOnly);
    copyBytes(partId, buffer);
    return whole;
}

} // namespace trv
