// Inserting SmsTable rows through the store layer against a bare
// prepared-statement loop on the same engine, in the same run.
#include "store/Connection.h"
#include "store/UDataBaseFun.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sqlite3.h>
#include <vector>

using namespace trv;

namespace {

// Builds the rows once, then writes them in alternating rounds through the bare loop and through
// the store layer, and compares the fastest round of each. Both ways use the same SQL text, the
// same path and a store made anew before the clock starts, so the ratio shows what the layer's own
// calls add. The exit code follows that ratio.
constexpr int ROWS = 200'000;
constexpr int ROUNDS = 3;
constexpr double LIMIT = 1.2;
const QByteArray kKey = "bench-key";

struct Row {
    QString address, body, dateStr, dateOrgStr, threadId;
    qint64 typeTag;
};

// The values depend on the index alone, so each run inserts the same data. Addresses and threads
// repeat together every 700 rows: row 701 has address suffix 100001, thread 1 and type 1 + 701 % 6
// = 6.
std::vector<Row> MakeRows() {
    std::vector<Row> rows;
    rows.reserve(ROWS);
    for (int i = 0; i < ROWS; ++i) {
        const qint64 millis = 1'373'440'000'000 + qint64(i) * 61'000;
        rows.push_back({QStringLiteral("+4479%1").arg(100000 + i % 700),
                        QStringLiteral("Message %1: see you at the station at %2, bring the "
                                       "tickets please")
                            .arg(i)
                            .arg(i % 24),
                        QStringLiteral("2013-07-10 07:%1:00").arg(i % 60, 2, 10, QLatin1Char('0')),
                        QString::number(millis), QString::number(i % 700), 1 + i % 6});
    }
    return rows;
}

// The placeholders are numbered from 1 in this column order, and both loops bind by these numbers;
// a column added here needs a new bind in both.
constexpr char INSERT[] =
    "insert into SmsTable (ModifyTag, address, body, dateStr, dateOrgStr, threadId, typeTag) "
    "values (0, ?, ?, ?, ?, ?, ?)";

std::unique_ptr<Connection> FreshStore(const QString& path) {
    QFile::remove(path);
    auto db = Connection::Open(path, kKey, Connection::Mode::Create);
    PrepareTables(*db);
    return db;
}

// The clock starts after the store is ready and is read before db goes out of scope, so creating
// and closing the store stay out of the time. The commit is inside it, as in BareLoop.
qint64 ThroughStoreLayer(const QString& path, const std::vector<Row>& rows) {
    auto db = FreshStore(path);
    QElapsedTimer timer;
    timer.start();
    Transaction transaction(*db);
    Statement insert = db->prepare(QLatin1String(INSERT));
    for (const Row& r : rows) {
        insert.bind(1, r.address).bind(2, r.body).bind(3, r.dateStr).bind(4, r.dateOrgStr);
        insert.bind(5, r.threadId).bind(6, r.typeTag);
        insert.run();
    }
    transaction.commit();
    return timer.nsecsElapsed();
}

void BindText(sqlite3_stmt* stmt, int index, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    // utf8 is gone when this function returns, before the statement is stepped, so
    // SQLITE_TRANSIENT is needed to make SQLite take its own copy.
    sqlite3_bind_text(stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

qint64 BareLoop(const QString& path, const std::vector<Row>& rows) {
    auto db = FreshStore(path);
    sqlite3* h = db->handle();
    QElapsedTimer timer;
    timer.start();
    // One transaction around the whole loop, as in the store layer's version. Without it each
    // insert would commit by itself, and the commits would swamp the cost being compared.
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(h, INSERT, -1, &stmt, nullptr);
    for (const Row& r : rows) {
        BindText(stmt, 1, r.address);
        BindText(stmt, 2, r.body);
        BindText(stmt, 3, r.dateStr);
        BindText(stmt, 4, r.dateOrgStr);
        BindText(stmt, 5, r.threadId);
        sqlite3_bind_int64(stmt, 6, r.typeTag);
        sqlite3_step(stmt);
        // A stepped statement must be reset before it accepts new values. The old values survive
        // the reset, but all six are bound again for the next row.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return timer.nsecsElapsed();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    const std::vector<Row> rows = MakeRows();
    // Both start at the largest value, so the first round replaces them.
    qint64 layer = std::numeric_limits<qint64>::max(), bare = layer;
    for (int round = 0; round < ROUNDS; ++round) {
        // The two ways take turns within a round, so a slow spell of the machine is likelier to
        // touch both than to tilt the ratio. Each call removes the file the other one left.
        bare = std::min(bare, BareLoop(path, rows));
        layer = std::min(layer, ThroughStoreLayer(path, rows));
    }
    const double ratio = double(layer) / double(bare);
    std::printf("store insert: %d rows, store layer %.0f ms, bare loop %.0f ms (best of %d)\n",
                ROWS, layer / 1e6, bare / 1e6, ROUNDS);
    std::printf("store insert ratio %.3f (limit %.2f) %s\n", ratio, LIMIT,
                ratio <= LIMIT ? "PASS" : "FAIL");
    return ratio <= LIMIT ? 0 : 1;
}
