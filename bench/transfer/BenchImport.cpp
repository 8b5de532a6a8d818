// Import of generated phone documents against, in the same run, a parse-only
// pass over the same file plus a bare insert of the same rows.
#include "BenchSupport.h"
#include "PhoneGenerator.h"
#include "app/DateText.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"
#include "transfer/SmsImport.h"
#include "transfer/SyncSmsObj.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sqlite3.h>
#include <vector>

using namespace trv;
using namespace trv::phonesim;
using namespace benchsupport;

namespace {

constexpr double LIMIT = 1.3;
constexpr qint64 RSS_LIMIT_KB = 64 * 1024;
constexpr qint64 RSS_CHECKED_AT = 1'000'000;
constexpr int BATCH = 10'000;
const QByteArray kKey = "bench-key";

std::unique_ptr<Connection> FreshStore(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
    auto db = Connection::Open(path, kKey, Connection::Mode::Create);
    PrepareTables(*db);
    return db;
}

void WriteDocument(const QString& path, qint64 count) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    PhoneGenerator().writeDocument(file, count);
}

Clocks TimeImport(const QString& doc, const QString& store, qint64& rssGrowthKb) {
    auto db = FreshStore(store);
    const qint64 before = StatusKb("VmRSS:");
    ResetPeakRss();
    Stopwatch timer;
    Transaction transaction(*db);
    ImportSmsFile(doc, *db);
    transaction.commit();
    const Clocks elapsed = timer.elapsed();
    rssGrowthKb = StatusKb("VmHWM:") - before;
    return elapsed;
}

// Reads every token and looks at every text, as any reader of it must.
Clocks TimeParseOnly(const QString& doc) {
    QFile file(doc);
    file.open(QIODevice::ReadOnly);
    Stopwatch timer;
    QXmlStreamReader reader(&file);
    qint64 chars = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters)
            chars += reader.text().size();
    }
    const Clocks elapsed = timer.elapsed();
    if (reader.hasError() || chars == 0)
        qFatal("parse failed");
    return elapsed;
}

struct Row {
    std::array<QString, 15> text; // the fourteen text columns in insert order
    qint64 type;
};

std::vector<Row> MakeBatch(qint64 first, qint64 count) {
    const PhoneGenerator phone;
    std::vector<Row> rows;
    rows.reserve(count);
    for (qint64 i = first; i < first + count; ++i) {
        const PhoneMessage m = phone.message(i);
        rows.push_back({{m[0], m[1], MillisTextToDateText(m[2]), m[2], m[3], m[4], m[5], m[6], m[7],
                         m[8], m[9], m[10], m[11], m[12]},
                        m[13].toLongLong()});
    }
    return rows;
}

// The same rows through a bare prepared statement; making them is not timed.
Clocks TimeBareInsert(const QString& store, qint64 count) {
    auto db = FreshStore(store);
    sqlite3* h = db->handle();
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(h, SyncSmsObj::GetInsertStr().toUtf8().constData(), -1, &stmt, nullptr);
    Clocks elapsed;
    for (qint64 first = 0; first < count; first += BATCH) {
        const std::vector<Row> rows = MakeBatch(first, std::min<qint64>(BATCH, count - first));
        Stopwatch timer;
        for (const Row& r : rows) {
            sqlite3_bind_int64(stmt, 1, 0);
            for (int c = 0; c < 14; ++c) {
                const QByteArray utf8 = r.text[c].toUtf8();
                sqlite3_bind_text(stmt, c + 2, utf8.constData(), int(utf8.size()),
                                  SQLITE_TRANSIENT);
            }
            sqlite3_bind_int64(stmt, 16, r.type);
            sqlite3_step(stmt);
            sqlite3_reset(stmt);
        }
        elapsed = elapsed + timer.elapsed();
    }
    Stopwatch timer;
    sqlite3_finalize(stmt);
    sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    return elapsed + timer.elapsed();
}

bool Bench(const QTemporaryDir& dir, qint64 count) {
    const QString doc = dir.filePath(QStringLiteral("doc.xml"));
    const QString store = dir.filePath(QStringLiteral("bench.mdb"));
    WriteDocument(doc, count);
    const int rounds = count >= RSS_CHECKED_AT ? 1 : 5;
    Clocks import = NEVER, parse = NEVER, bare = NEVER;
    qint64 rss = 0;
    for (int round = 0; round < rounds; ++round) {
        qint64 growth = 0;
        import = Best(import, TimeImport(doc, store, growth));
        rss = std::max(rss, growth);
        parse = Best(parse, TimeParseOnly(doc));
        bare = Best(bare, TimeBareInsert(store, count));
    }
    std::printf("import %lld messages (%.1f MB), best of %d, CPU ms (wall ms): import %.0f (%.0f), "
                "parse-only %.0f (%.0f), bare insert %.0f (%.0f); %.0f messages/s; peak RSS growth "
                "%.1f MB\n",
                count, QFileInfo(doc).size() / 1e6, rounds, import.cpuNs / 1e6, import.wallNs / 1e6,
                parse.cpuNs / 1e6, parse.wallNs / 1e6, bare.cpuNs / 1e6, bare.wallNs / 1e6,
                count / (import.wallNs / 1e9), rss / 1024.0);
    std::printf("import %lld wall-clock ratio %.3f (for information: the machine is shared)\n",
                count, double(import.wallNs) / double(parse.wallNs + bare.wallNs));
    bool ok = Report(qPrintable(QStringLiteral("import %1").arg(count)),
                     double(import.cpuNs) / double(parse.cpuNs + bare.cpuNs), LIMIT);
    if (count >= RSS_CHECKED_AT)
        ok = Report(qPrintable(QStringLiteral("import %1 peak RSS growth").arg(count)),
                    double(rss) / RSS_LIMIT_KB, 1.0) &&
             ok;
    QFile::remove(doc);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<qint64> sizes{10'000, 100'000, 1'000'000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes << QByteArray(argv[i]).toLongLong();
    }
    QTemporaryDir dir;
    bool ok = true;
    for (qint64 count : sizes)
        ok = Bench(dir, count) && ok;
    return ok ? 0 : 1;
}
