#pragma once

#include "MessageSeed.h"
#include "TempHome.h"
#include "store/Connection.h"
#include "store/MmsSchema.h"
#include "store/MmsWriter.h"
#include "store/Schema.h"

#include <QBuffer>
#include <QFile>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A small store of messages for the output tests, and file helpers.
namespace outputtest {

inline const QByteArray kKey = "output-test-key";

using seed::Sms;

class SmsStore {
public:
    explicit SmsStore(const TempHome& home, const QByteArray& key = kKey)
        : db_(trv::Connection::Open(home.file(QStringLiteral("TrvData.mdb")), key,
                                    trv::Connection::Mode::Create)) {
        db_->exec(QLatin1String(trv::CREATE_SMS_TABLE));
    }

    // Adds the messages and returns their RecIDs in the order given.
    std::vector<qint64> add(const std::vector<Sms>& messages) {
        return seed::InsertSms(*db_, messages);
    }

    // Makes the row an MMS with these parts, each with its bytes (a text
    // part's text is its bytes as UTF-8).
    void addMms(qint64 recId, const std::vector<std::pair<trv::MmsPart, QByteArray>>& parts) {
        for (const char* create : trv::CREATE_MMS_TABLES)
            db_->exec(QLatin1String(create));
        trv::MmsWriter writer(*db_, 100 * 1024 * 1024);
        writer.writeHeader(recId, {});
        for (auto [part, bytes] : parts) {
            if (trv::isTextPart(part)) {
                part.text = QString::fromUtf8(bytes);
                writer.writePart(recId, part);
                continue;
            }
            part.size = bytes.size();
            QBuffer device(&bytes);
            device.open(QIODevice::ReadOnly);
            writer.writePart(recId, part, &device);
        }
    }

    trv::Connection& connection() { return *db_; }

private:
    std::unique_ptr<trv::Connection> db_;
};

inline trv::MmsPart PartOf(const char* contentType, const char* fileName) {
    trv::MmsPart part;
    part.contentType = QString::fromLatin1(contentType);
    part.fileName = QString::fromUtf8(fileName);
    return part;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace outputtest
