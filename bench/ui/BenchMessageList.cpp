// The message browser on a store of a million messages: the first screen of
// a folder, the memory a listed row costs, the tree's counts and a keyword
// search, each against its target.
#include "GeneratedStore.h"
#include "store/Connection.h"
#include "store/MessageList.h"
#include "store/Store.h"
#include "store/TreeCounts.h"
#include "store/UDataBaseFun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

using namespace trv;

namespace {

constexpr int MESSAGES = 1'000'000;
constexpr int SCREEN_ROWS = 15; // rows the grid shows at once
constexpr double FIRST_SCREEN_MS = 100;
constexpr double BYTES_PER_ROW = 64;
constexpr double TREE_COUNTS_MS = 300;
constexpr double SEARCH_MS = 1000;
constexpr int ROUNDS = 3;
const QByteArray kKey = "bench-key";

// Only prints; the exit code does not depend on it. A value of 80 against a target of 100 shows
// ratio 0.80, and anything above 1.00 misses the target.
void Report(const char* what, double value, const char* unit, double target) {
    std::printf("%-44s %10.1f %-6s ratio %.2f (limit 1.00)\n", what, value, unit, value / target);
}

// Binds the key and the round count. Opening the store falls outside the measured time, while
// whatever fn does, such as building a MessageList, falls inside.
template <typename Fn> double BestMs(const QString& path, Fn&& fn) {
    return bench::BestMs(path, kKey, ROUNDS, std::forward<Fn>(fn));
}

// Builds a new list on each call, so every round pays for opening the scope as well as reading the
// rows. The bound on count() keeps a scope with fewer than 15 messages in range.
void ShowFirstScreen(Store& store, const MessageScope& scope) {
    MessageList list(store);
    list.open(scope);
    for (int row = 0; row < std::min(SCREEN_ROWS, list.count()); ++row)
        list.row(row);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // An existing file of this name is returned as it is, so a changed MESSAGES has no effect
    // until the file is deleted or the name changes.
    const QString path = bench::GeneratedStore(QStringLiteral("ui-1m.mdb"), kKey, MESSAGES);

    const MessageScope root = MessageScope::all();
    const MessageScope inbox = MessageScope::folder(1);
    const MessageScope contact = MessageScope::thread(QStringLiteral("1"));

    Report("first screen, all messages (Sms)",
           BestMs(path, [&](Store& s) { ShowFirstScreen(s, root); }), "ms", FIRST_SCREEN_MS);
    Report("first screen, Inbox", BestMs(path, [&](Store& s) { ShowFirstScreen(s, inbox); }), "ms",
           FIRST_SCREEN_MS);
    Report("first screen, one contact",
           BestMs(path, [&](Store& s) { ShowFirstScreen(s, contact); }), "ms", FIRST_SCREEN_MS);

    {
        Store store(nullptr, kKey);
        store.open(path);
        MessageList list(store);
        list.open(root);
        for (int row = 0; row < SCREEN_ROWS; ++row)
            list.row(row);
        // The memory is taken after the whole list is fetched and rows at its start, middle and
        // end are read, so it reflects a list in use and not just a freshly opened one.
        list.fetchAll();
        list.row(list.count() / 2);
        list.row(list.count() - 1);
        // Averages over all listed rows: at the target of 64 bytes, a million rows come to 64 MB.
        Report("memory per listed row (1,000,000 rows)", double(list.memoryBytes()) / list.count(),
               "bytes", BYTES_PER_ROW);
    }

    {
        // Set from inside the lambda, since BestMs hands back only the time; the last round's
        // value remains.
        std::size_t listed = 0;
        const double ms = BestMs(path, [&](Store& s) {
            MessageList list(s);
            list.open(root);
            listed = list.recIds().size();
        });
        std::printf("  whole list, all messages (Sms): %zu listed in %.1f ms\n", listed, ms);
    }

    // Printed without a target, as a yardstick for the combined ReadTreeCounts measured next.
    std::printf("  tree counts, one statement after the other: %.1f ms\n",
                BestMs(path, [](Store& s) {
                    ReadContactCounts(s.connection());
                    ReadFolderCounts(s.connection());
                }));
    Report("tree counts (ReloadData's two statements)",
           BestMs(path, [](Store& s) { ReadTreeCounts(s); }), "ms", TREE_COUNTS_MS);

    // Holds the slowest keyword's best time, not the slowest single round: bests of 400 and 700 ms
    // report 700, a ratio of 0.70.
    double worst = 0;
    // The words mix scripts, letter case and accents, and the last is a phrase with spaces. Each
    // is decoded from UTF-8, so this source must stay in that encoding.
    for (const char* keyword : {"STATION", "ПРИВЕТ", "ΑΎΡΙΟ", "münchen", "no such words"}) {
        const QString word = QString::fromUtf8(keyword);
        std::size_t found = 0;
        // The whole result: the list opened with the keyword shows its first
        // matches at once, and lists the rest when asked.
        const double ms = BestMs(path, [&](Store& s) {
            MessageList list(s);
            list.open(MessageScope::all(word));
            found = list.recIds().size();
        });
        std::printf("  search \"%s\": %zu found in %.1f ms\n", keyword, found, ms);
        worst = std::max(worst, ms);
    }
    Report("keyword search, all messages (slowest)", worst, "ms", SEARCH_MS);
    return 0;
}
