#pragma once

#include "store/Connection.h"
#include "store/Statement.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// Fills a store with messages that look like a phone's: conversations with
// a few hundred contacts, bodies of 10 to 160 characters in Latin, Cyrillic
// and Greek script, mostly received and sent, some of the other types.
// Deterministic for a given seed. Shared by the window tests, the benchmark
// and the screenshot program.
namespace seed {

struct SeedMessage {
    QString address;
    QString body;
    QString dateStr;
    QString threadId = QString(); // null: no thread
    qint64 typeTag = 1;
};

// A message with only the columns the exports and the tool's lists read;
// a NULL type tag and a NULL thread (a null QString) are allowed.
struct Sms {
    QString address;
    QString dateStr;
    QString body;
    std::optional<qint32> typeTag;
    QString threadId = QString(); // null: no thread
};

// Inserts the messages (ModifyTag 0) and returns their RecIDs in order.
inline std::vector<qint64> InsertSms(trv::Connection& connection,
                                     const std::vector<Sms>& messages) {
    std::vector<qint64> ids;
    trv::Statement insert = connection.prepare(QStringLiteral(
        "insert into SmsTable (ModifyTag, address, dateStr, body, typeTag, threadId) "
        "values (0, ?, ?, ?, ?, ?)"));
    for (const Sms& sms : messages) {
        insert.reset();
        insert.bind(1, sms.address).bind(2, sms.dateStr).bind(3, sms.body);
        sms.typeTag ? insert.bind(4, qint64(*sms.typeTag)) : insert.bindNull(4);
        sms.threadId.isNull() ? insert.bindNull(5) : insert.bind(5, sms.threadId);
        insert.run();
        ids.push_back(connection.lastInsertRowId());
    }
    return ids;
}

inline void InsertMessage(trv::Statement& insert, const SeedMessage& m, qint64 dateMs) {
    insert.reset();
    insert.bind(1, m.address);
    insert.bind(2, m.body);
    insert.bind(3, m.dateStr);
    insert.bind(4, QString::number(dateMs));
    insert.bind(5, m.threadId);
    insert.bind(6, m.typeTag);
    insert.run();
}

inline trv::Statement PrepareInsert(trv::Connection& connection) {
    return connection.prepare(QStringLiteral(
        "insert into SmsTable (ModifyTag, address, body, dateStr, dateOrgStr, error__code, idStr, "
        "locked, person, protocol, [read], reply__path__present, seen, status, threadId, typeTag) "
        "values (0, ?1, ?2, ?3, ?4, '0', ?4, '0', '0', '0', '1', '0', '1', '-1', ?5, ?6)"));
}

inline void InsertAll(trv::Connection& connection, const std::vector<SeedMessage>& messages) {
    trv::Statement insert = PrepareInsert(connection);
    qint64 date = 1373440000000;
    for (const SeedMessage& m : messages)
        InsertMessage(insert, m, date += 60000);
}

inline QString PickWords(QRandomGenerator& random, const QStringList& words, int length) {
    QString text;
    while (text.size() < length)
        text += words[int(random.bounded(quint32(words.size())))] + QLatin1Char(' ');
    text.truncate(length);
    return text.trimmed();
}

// count messages in threads of contacts contacts, inside the caller's
// transaction (or none).
inline void GeneratePhone(trv::Connection& connection, int count, int contacts = 800,
                          quint32 seedValue = 7) {
    static const QStringList kWords[] = {
        QStringLiteral("see you at the station tomorrow morning call me when you are "
                       "home thanks for the photos meeting moved to Friday noon")
            .split(QLatin1Char(' ')),
        QStringLiteral("Привет как дела увидимся завтра вечером позвони мне когда будешь "
                       "дома спасибо за фотографии встреча перенесена")
            .split(QLatin1Char(' ')),
        QStringLiteral("Γειά σου τι κάνεις τα λέμε αύριο το πρωί πάρε με τηλέφωνο όταν "
                       "φτάσεις σπίτι ευχαριστώ για τις φωτογραφίες")
            .split(QLatin1Char(' ')),
        QStringLiteral("Bis morgen am Bahnhof danke für die Fotos Grüße aus München das "
                       "Treffen ist am Freitag")
            .split(QLatin1Char(' ')),
    };
    QRandomGenerator random(seedValue);
    trv::Statement insert = PrepareInsert(connection);
    SeedMessage m;
    for (int i = 0; i < count; ++i) {
        const int contact = int(random.bounded(quint32(contacts)));
        m.threadId = QString::number(contact + 1);
        m.address = QStringLiteral("+4915%1").arg(1000000 + contact * 7919 % 9000000);
        const int language = contact % 4;
        m.body = PickWords(random, kWords[language], 10 + int(random.bounded(150u)));
        const quint32 kind = random.bounded(100u);
        m.typeTag = kind < 55 ? 1 : kind < 95 ? 2 : 3 + qint64(kind % 4);
        // A minute apart, rising with RecID, as a load from a phone stores them.
        const qint64 date = 1373440000000 + qint64(i) * 60000;
        m.dateStr = QDateTime::fromMSecsSinceEpoch(date, Qt::UTC)
                        .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        InsertMessage(insert, m, date);
    }
}

} // namespace seed
