// The conversation view on a store of a million messages plus one person
// with 100,000 messages under two spellings of the number: opening that
// conversation to its first paint, and the worst step of scrolling up
// through all of it, chunk by chunk, to its first message, each against its
// target. Runs offscreen.
#include "ConversationScreen.h"
#include "GeneratedStore.h"
#include "store/PhoneNumberKey.h"
#include "store/Store.h"
#include "store/StoredCounts.h"
#include "ui/browse/ConversationModel.h"
#include "ui/browse/ConversationView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QScrollBar>
#include <cstdio>

using namespace trv;

namespace {

constexpr int MESSAGES = 1'000'000;
constexpr int CONVERSATION = 100'000;
constexpr double FIRST_PAINT_MS = 100;
constexpr double STALL_MS = 50;
constexpr int ROUNDS = 3;
const QByteArray kKey = "bench-key";
const QString kNumber = QStringLiteral("+447700900777");

using bench::Report;

// The million-message store with the long conversation added, made once
// from a copy of the generated store: two threads (two spellings), their
// messages interleaved, a few minutes apart over about a year.
QString StoreWithLongConversation() {
    const QString base = bench::GeneratedStore(QStringLiteral("ui-1m-dated.mdb"), kKey, MESSAGES);
    const QString path = bench::DataPath(QStringLiteral("ui-1m-conversation.mdb"));
    if (QFileInfo::exists(path))
        return path;
    std::printf("adding a %d-message conversation into %s ...\n", CONVERSATION, qPrintable(path));
    std::fflush(stdout);
    const QString partial = path + QStringLiteral(".part");
    RemoveStoreFiles(partial);
    QFile::copy(base, partial);
    {
        auto db = Connection::Open(partial, kKey, Connection::Mode::Existing);
        EnsureStoredCounts(*db);
        Transaction transaction(*db);
        Statement insert = seed::PrepareInsert(*db);
        QRandomGenerator random(11);
        const QStringList words =
            QStringLiteral("see you at the station tomorrow morning call me when you are home "
                           "thanks for the photos meeting moved to Friday noon https://example.org")
                .split(QLatin1Char(' '));
        seed::SeedMessage m;
        const QDateTime start(QDate(2023, 1, 1), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < CONVERSATION; ++i) {
            const bool second = random.bounded(3u) == 0;
            m.threadId = second ? QStringLiteral("conv-b") : QStringLiteral("conv-a");
            m.address = second ? QStringLiteral("+44 7700 900777") : kNumber;
            m.body = seed::PickWords(random, words, 10 + int(random.bounded(150u)));
            m.typeTag = random.bounded(2u) ? 1 : 2;
            const QDateTime when = start.addSecs(qint64(i) * 300 + random.bounded(240u));
            m.dateStr = when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            seed::InsertMessage(insert, m, when.toMSecsSinceEpoch());
        }
        transaction.commit();
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile::rename(partial, path);
    return path;
}

struct Screen : bench::ConversationScreen {
    explicit Screen(const QString& path) : ConversationScreen(path, kKey, kNumber) {}
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = StoreWithLongConversation();

    int rows = 0;
    double firstPaint = 1e300;
    for (int round = 0; round < ROUNDS; ++round) {
        Screen screen(path);
        QElapsedTimer timer;
        timer.start();
        screen.open();
        screen.paint();
        firstPaint = std::min(firstPaint, timer.nsecsElapsed() / 1e6);
        rows = screen.view.conversation()->rowCount();
    }

    // Scrolling up to the first message: each step that reaches the top
    // reads an older chunk. The worst step is the last ones, with every row
    // read so far laid out again.
    double worstStep = 0;
    double worstFirstTenth = 0;
    int steps = 0;
    {
        Screen screen(path);
        screen.open();
        screen.paint();
        ConversationView& view = screen.view;
        QElapsedTimer timer;
        for (; view.conversation()->canFetchOlder(); ++steps) {
            timer.start();
            view.verticalScrollBar()->setValue(0);
            screen.paint();
            const double ms = timer.nsecsElapsed() / 1e6;
            worstStep = std::max(worstStep, ms);
            if (view.conversation()->rowCount() <= CONVERSATION / 10)
                worstFirstTenth = std::max(worstFirstTenth, ms);
        }
    }
    std::printf("  conversation of %d messages over two threads; %d rows at first paint\n",
                CONVERSATION, rows);
    Report("open the largest conversation to first paint", firstPaint, "ms", FIRST_PAINT_MS);
    std::printf("  %d older chunks of %d read while scrolling up; slowest step within the "
                "newest 10,000 rows %.1f ms\n",
                steps, ConversationModel::CHUNK, worstFirstTenth);
    Report("scrolling up to the first message, slowest step", worstStep, "ms", STALL_MS);
    return 0;
}
