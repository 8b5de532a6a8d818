#pragma once

#include "TempHome.h"
#include "store/Connection.h"
#include "store/Schema.h"

#include <QFile>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

// A small store of messages for the output tests, and file helpers.
namespace outputtest {

inline const QByteArray kKey = "output-test-key";

struct Sms {
    QString address;
    QString dateStr;
    QString body;
    std::optional<qint32> typeTag;
};

class SmsStore {
public:
    explicit SmsStore(const TempHome& home, const QByteArray& key = kKey)
        : db_(trv::Connection::Open(home.file(QStringLiteral("TrvData.mdb")), key,
                                    trv::Connection::Mode::Create)) {
        db_->exec(QLatin1String(trv::CREATE_SMS_TABLE));
    }

    // Adds the messages and returns their RecIDs in the order given.
    std::vector<qint64> add(const std::vector<Sms>& messages) {
        std::vector<qint64> ids;
        trv::Statement insert = db_->prepare(
            QStringLiteral("insert into SmsTable (ModifyTag, address, dateStr, body, typeTag) "
                           "values (0, ?, ?, ?, ?)"));
        for (const Sms& sms : messages) {
            insert.bind(1, sms.address).bind(2, sms.dateStr).bind(3, sms.body);
            if (sms.typeTag)
                insert.bind(4, qint64(*sms.typeTag));
            else
                insert.bindNull(4);
            insert.run();
            insert.reset();
            ids.push_back(db_->lastInsertRowId());
        }
        return ids;
    }

    trv::Connection& connection() { return *db_; }

private:
    std::unique_ptr<trv::Connection> db_;
};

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
