#pragma once

#include "MessageSeed.h"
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
