// Import of generated phone documents against, in the same run, a parse-only
// pass over the same file plus a bare insert of the same rows.
#include "BareInsert.h"
#include "BenchSupport.h"
#include "PhoneGenerator.h"
#include "app/DateText.h"
#include "document/SmsImport.h"
#include "document/SyncSmsObj.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"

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

// For each size, Bench writes a document and times the import, a parse of the same file and a bare
// insert, then sets the import's best CPU time against the sum of the other two. MakeBatch
// rebuilds the rows from the generator by index, so the insert needs no parsing. The import and
// the bare insert share one store path, which works because both begin by making the store anew.
constexpr double LIMIT = 1.3;
constexpr qint64 RSS_LIMIT_KB = 64 * 1024;
// Serves two purposes in Bench: from this count on, memory is judged, and a single round replaces
// the five.
constexpr qint64 RSS_CHECKED_AT = 1'000'000;
const QByteArray kKey = "bench-key";

std::unique_ptr<Connection> FreshStore(const QString& path) {
    return benchsupport::FreshStore(path, kKey);
}

void WriteDocument(const QString& path, qint64 count) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    PhoneGenerator().writeDocument(file, count);
}

Clocks TimeImport(const QString& doc, const QString& store, qint64& rssGrowthKb) {
    // Made before memory and time are taken, so neither includes opening the store or creating its
    // tables.
    auto db = FreshStore(store);
    const qint64 before = StatusKb("VmRSS:");
    ResetPeakRss();
    Stopwatch timer;
    // The import runs inside the caller's transaction, and the commit belongs to the measured
    // time, just as TimeBareInsert counts its own COMMIT. Leaving it out would favour the import.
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
    // Adding up the lengths makes the pass fetch each text, and a sum of 0 later reveals a file
    // that gave none.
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

std::vector<BareRow> MakeBatch(qint64 first, qint64 count) {
    const PhoneGenerator phone;
    std::vector<BareRow> rows;
    rows.reserve(count);
    for (qint64 i = first; i < first + count; ++i) {
        const PhoneMessage m = phone.message(i);
        // The order is that of the insert statement's text columns. m[2] appears twice, first
        // converted to date text and then as it came, so from there on a column lies one place
        // behind its index in m: m[3] is the fifth text.
        rows.push_back({{m[0], m[1], MillisTextToDateText(m[2]), m[2], m[3], m[4], m[5], m[6], m[7],
                         m[8], m[9], m[10], m[11], m[12]},
                        m[13].toLongLong()});
    }
    return rows;
}

bool Bench(const QTemporaryDir& dir, qint64 count) {
    const QString doc = dir.filePath(QStringLiteral("doc.xml"));
    const QString store = dir.filePath(QStringLiteral("bench.mdb"));
    WriteDocument(doc, count);
    // Small counts finish quickly and vary more, so the best of five is taken: 100,000 messages
    // run five times, 1,000,000 once.
    const int rounds = count >= RSS_CHECKED_AT ? 1 : 5;
    Clocks import = NEVER, parse = NEVER, bare = NEVER;
    qint64 rss = 0;
    for (int round = 0; round < rounds; ++round) {
        qint64 growth = 0;
        import = Best(import, TimeImport(doc, store, growth));
        // The highest growth of the rounds is kept, while the times keep the best one.
        rss = std::max(rss, growth);
        parse = Best(parse, TimeParseOnly(doc));
        bare = Best(bare, TimeBareInsert(store, kKey, count, MakeBatch));
    }
    std::printf("import %lld messages (%.1f MB), best of %d, CPU ms (wall ms): import %.0f (%.0f), "
                "parse-only %.0f (%.0f), bare insert %.0f (%.0f); %.0f messages/s; peak RSS growth "
                "%.1f MB\n",
                count, QFileInfo(doc).size() / 1e6, rounds, import.cpuNs / 1e6, import.wallNs / 1e6,
                parse.cpuNs / 1e6, parse.wallNs / 1e6, bare.cpuNs / 1e6, bare.wallNs / 1e6,
                count / (import.wallNs / 1e9), rss / 1024.0);
    // Printed only; the verdict below rests on CPU time.
    std::printf("import %lld wall-clock ratio %.3f (for information: the machine is shared)\n",
                count, double(import.wallNs) / double(parse.wallNs + bare.wallNs));
    bool ok = Report(qPrintable(QStringLiteral("import %1").arg(count)),
                     double(import.cpuNs) / double(parse.cpuNs + bare.cpuNs), LIMIT);
    // Smaller counts skip this check, and their growth appears only in the printed line. A growth
    // of 32768 kB gives a ratio of 0.5 against the limit of 1.0.
    if (count >= RSS_CHECKED_AT)
        ok = Report(qPrintable(QStringLiteral("import %1 peak RSS growth").arg(count)),
                    double(rss) / RSS_LIMIT_KB, 1.0) &&
             ok;
    // The store file stays for the next size, whose first import replaces it.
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
    // Bench is called before ok is looked at, so a failed size doesn't keep the later ones from
    // running, yet it still decides the exit code.
    for (qint64 count : sizes)
        ok = Bench(dir, count) && ok;
    return ok ? 0 : 1;
}
