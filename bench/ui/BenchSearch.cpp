// Keyword search through the full-text index against reading every message,
// on a store of a million messages: the first screen and the full result of
// each keyword, the index's build time and size, and the same searches and
// the tree counts again with one core kept busy by another process.
//
// Each run copies the generated store and builds the copy's index.
#include "GeneratedStore.h"
#include "store/Connection.h"
#include "store/MessageList.h"
#include "store/SearchIndex.h"
#include "store/SearchIndexBuilder.h"
#include "store/Store.h"
#include "store/TreeCounts.h"
#include "store/UDataBaseFun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdio>

using namespace trv;

namespace {

constexpr int MESSAGES = 1'000'000;
constexpr int FIRST_SCREEN_ROWS = 30;
constexpr double FIRST_SCREEN_MS = 50;
constexpr double RARE_FULL_MS = 100;
constexpr double BUILD_S = 60;
constexpr double SIZE_RATIO = 2.5;
constexpr double BUSY_COUNTS_MS = 300;
constexpr double BUSY_SEARCH_MS = 1000;
constexpr int ROUNDS = 5;
const QByteArray kKey = "bench-key";

void Checkpoint(const QString& path) {
    auto db = Connection::Open(path, kKey);
    db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

struct Timing {
    double firstScreenMs = 1e300;
    double fullMs = 1e300;
    size_t found = 0;
};

// As the window searches: the list opened with the keyword, its first
// screen read; then the whole result. On a freshly opened store; a Timing
// keeps the best of the rounds it is given.
void Search(const QString& path, const QString& keyword, Timing& timing) {
    Store store(nullptr, kKey);
    store.open(path);
    QElapsedTimer timer;
    timer.start();
    MessageList list(store);
    list.open(MessageScope::all(keyword));
    for (int row = 0; row < std::min(FIRST_SCREEN_ROWS, list.count()); ++row)
        list.row(row);
    timing.firstScreenMs = std::min(timing.firstScreenMs, timer.nsecsElapsed() / 1e6);
    timing.found = list.recIds().size();
    timing.fullMs = std::min(timing.fullMs, timer.nsecsElapsed() / 1e6);
}

Timing Search(const QString& path, const QString& keyword) {
    Timing timing;
    for (int round = 0; round < ROUNDS; ++round)
        Search(path, keyword, timing);
    return timing;
}

double CountsMs(const QString& path) {
    return bench::BestMs(path, kKey, ROUNDS, [](Store& store) { ReadTreeCounts(store); });
}

void Report(const char* what, double value, const char* unit, double limit) {
    std::printf("%-52s %10.1f %-4s ratio %.2f (limit 1.00) %s\n", what, value, unit, value / limit,
                value <= limit ? "PASS" : "FAIL");
}

QStringList Keywords() {
    // The list benchmark's keywords, and one conversation's number (about
    // one message in 800).
    QStringList words;
    for (const char* keyword : {"STATION", "ПРИВЕТ", "ΑΎΡΙΟ", "münchen", "no such words"})
        words << QString::fromUtf8(keyword);
    words << QStringLiteral("+4915%1").arg(1000000 + 5 * 7919 % 9000000);
    return words;
}

// Keeps one core busy for at most ten minutes, in a process of its own.
class BusyCore {
public:
    BusyCore() {
        busy_.start(QStringLiteral("timeout"),
                    {QStringLiteral("600"), QStringLiteral("sh"), QStringLiteral("-c"),
                     QStringLiteral("while :; do :; done")});
        busy_.waitForStarted();
    }
    ~BusyCore() {
        busy_.terminate();
        busy_.waitForFinished();
    }

private:
    QProcess busy_;
};

// Searches every keyword with the index incomplete (the scan) and complete.
void CompareSearches(const QString& scanPath, const QString& indexPath, bool busy) {
    double worstFirst = 0, worstScanRatio = 0;
    for (const QString& keyword : Keywords()) {
        // In turns, so that a slower spell of the machine hits both alike.
        Timing scan, index;
        for (int round = 0; round < ROUNDS; ++round) {
            Search(scanPath, keyword, scan);
            Search(indexPath, keyword, index);
        }
        if (scan.found != index.found)
            std::printf("  MISMATCH \"%s\": scan %zu, index %zu\n", qPrintable(keyword), scan.found,
                        index.found);
        std::printf("  \"%s\": %zu found; scan %.1f ms; index: first screen %.1f ms, full %.1f "
                    "ms; scan/index %.2f\n",
                    qPrintable(keyword), index.found, scan.fullMs, index.firstScreenMs,
                    index.fullMs, scan.fullMs / index.fullMs);
        worstFirst = std::max(worstFirst, index.firstScreenMs);
        worstScanRatio = std::max(worstScanRatio, index.fullMs / scan.fullMs);
        if (keyword.startsWith(QLatin1Char('+')))
            Report(busy ? "busy: full result, rare keyword" : "full result, rare keyword",
                   index.fullMs, "ms", RARE_FULL_MS);
    }
    Report(busy ? "busy: first screen, slowest keyword" : "first screen, slowest keyword",
           worstFirst, "ms", FIRST_SCREEN_MS);
    Report(busy ? "busy: index/scan time, worst keyword" : "index/scan time, worst keyword",
           worstScanRatio, "", 1.0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The scan reads the generated store, whose index is not built.
    const QString base =
        bench::GeneratedStore(QStringLiteral("search-1m-dated.mdb"), kKey, MESSAGES);
    const QString work = bench::DataPath(QStringLiteral("search-1m-indexed.mdb"));
    RemoveStoreFiles(work);
    QFile::copy(base, work);
    const double plainBytes = double(QFileInfo(base).size());

    QElapsedTimer timer;
    timer.start();
    {
        auto db = Connection::Open(work, kKey);
        // As the window's builder does.
        while (!BuildSearchIndexStep(*db, SearchIndexBuilder::BLOCK_ROWS).complete) {
        }
        while (MergeSearchIndexStep(*db, SearchIndexBuilder::MERGE_PAGES)) {
        }
    }
    const double buildS = timer.nsecsElapsed() / 1e9;
    Checkpoint(work);
    const double indexedBytes = double(QFileInfo(work).size());
    Report("index build after a load of 1,000,000", buildS, "s", BUILD_S);
    std::printf("  store %.0f MB without the index, %.0f MB with it\n", plainBytes / 1e6,
                indexedBytes / 1e6);
    Report("store size with the index / without", indexedBytes / plainBytes, "", SIZE_RATIO);

    CompareSearches(base, work, false);
    {
        const BusyCore busy;
        CompareSearches(base, work, true);
        Report("busy: tree counts", CountsMs(work), "ms", BUSY_COUNTS_MS);
        double worst = 0;
        for (const QString& keyword : Keywords())
            worst = std::max(worst, Search(work, keyword).fullMs);
        Report("busy: keyword search, slowest full result", worst, "ms", BUSY_SEARCH_MS);
    }
    return 0;
}
