#pragma once

#include "store/Connection.h"
#include "store/MmsTables.h"
#include "store/MmsWriter.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <vector>

// MMS parts put beside rows already in SmsTable, for the window's tests and
// benchmarks.
namespace seed {

struct SeedPart {
    QString contentType;
    QString fileName;
    QByteArray bytes; // none: a text part (text) or one kept unreadable
    QString text;
    bool unreadable = false;
};

inline SeedPart Bytes(const QString& type, const QString& name, const QByteArray& bytes) {
    return {type, name, bytes, {}, false};
}
inline SeedPart Text(const QString& text) {
    return {QStringLiteral("text/plain"), {}, {}, text, false};
}
// A part the phone named but whose bytes could not be read.
inline SeedPart Lost(const QString& type, const QString& name) {
    return {type, name, {}, {}, true};
}

// A PNG of the size, filled with colour.
inline QByteArray Png(int width, int height, QColor colour = QColor(30, 120, 200)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

// Makes the row an MMS with these parts and addresses; returns the parts'
// ids in their order.
inline std::vector<qint64> AddMms(trv::Connection& connection, qint64 recId,
                                  const std::vector<SeedPart>& parts,
                                  const std::vector<trv::MmsAddress>& addresses = {}) {
    trv::ensureMmsTables(connection);
    trv::MmsWriter writer(connection, 100 * 1024 * 1024);
    writer.writeHeader(recId, {});
    writer.writeAddresses(recId, addresses);
    std::vector<qint64> ids;
    for (size_t i = 0; i < parts.size(); ++i) {
        trv::MmsPart part;
        part.seq = qint32(i);
        part.contentType = parts[i].contentType;
        part.fileName = parts[i].fileName;
        part.text = parts[i].text;
        part.unreadable = parts[i].unreadable;
        part.size = parts[i].bytes.size();
        QBuffer bytes;
        bytes.setData(parts[i].bytes);
        bytes.open(QIODevice::ReadOnly);
        ids.push_back(writer.writePart(recId, part, parts[i].bytes.isEmpty() ? nullptr : &bytes));
    }
    return ids;
}

} // namespace seed
