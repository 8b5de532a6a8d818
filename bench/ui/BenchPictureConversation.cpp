// The conversation view on a store of a million messages plus one person
// who sent 1,000 photos: opening that conversation to its first paint, and
// the worst step of scrolling up through all of it, each against its
// target. The thumbnails are decoded off the window's thread; a step counts
// what the window's thread does for it (reading the next chunk, reading the
// pictures' bytes, taking in the decoded thumbnails, painting). Runs
// offscreen.
#include "ConversationScreen.h"
#include "GeneratedStore.h"
#include "MmsSeed.h"
#include "store/Store.h"
#include "ui/browse/ConversationModel.h"
#include "ui/browse/ConversationView.h"
#include "ui/browse/ThumbnailCache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <cstdio>

using namespace trv;

namespace {

constexpr int MESSAGES = 1'000'000;
constexpr int PICTURES = 1'000;
constexpr int VARIANTS = 8; // distinct photos, each stored 125 times
constexpr double FIRST_PAINT_MS = 100;
constexpr double STALL_MS = 50;
constexpr int ROUNDS = 3;
const QByteArray kKey = "bench-key";
const QString kNumber = QStringLiteral("+447700900888");

using bench::Report;

// A camera-sized photo: a gradient with noise, so it compresses as one does.
QByteArray Photo(int variant) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    QRandomGenerator random(quint32(variant + 1));
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] =
                qRgb((x / 7 + variant * 40) % 256, (y / 5) % 256, int(random.bounded(64u)) + 96);
    }
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "JPG", 85);
    return bytes;
}

// The million-message store with the photos' conversation added, made once
// from a copy of the generated store.
QString StoreWithPictures() {
    const QString base = bench::GeneratedStore(QStringLiteral("ui-1m-dated.mdb"), kKey, MESSAGES);
    const QString path = bench::DataPath(QStringLiteral("ui-1m-pictures.mdb"));
    if (QFileInfo::exists(path))
        return path;
    std::printf("adding %d photos into %s ...\n", PICTURES, qPrintable(path));
    std::fflush(stdout);
    const QString partial = path + QStringLiteral(".part");
    RemoveStoreFiles(partial);
    QFile::copy(base, partial);
    {
        auto db = Connection::Open(partial, kKey, Connection::Mode::Existing);
        EnsureStoredCounts(*db);
        std::vector<QByteArray> photos;
        for (int v = 0; v < VARIANTS; ++v)
            photos.push_back(Photo(v));
        Transaction transaction(*db);
        Statement insert = seed::PrepareInsert(*db);
        seed::SeedMessage m;
        m.address = kNumber;
        m.threadId = QStringLiteral("pictures");
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
        for (int i = 0; i < PICTURES; ++i) {
            m.typeTag = i % 3 == 0 ? 2 : 1;
            m.body = i % 2 ? QStringLiteral("from the trip, day %1").arg(i) : QString();
            const QDateTime when = start.addSecs(qint64(i) * 3600);
            m.dateStr = when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
            seed::InsertMessage(insert, m, when.toMSecsSinceEpoch());
            seed::AddMms(*db, db->lastInsertRowId(),
                         {seed::Text(m.body),
                          seed::Bytes(QStringLiteral("image/jpeg"),
                                      QStringLiteral("IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0')),
                                      photos[size_t(i % VARIANTS)])},
                         {{kNumber, MMS_ROLE_FROM}});
        }
        transaction.commit();
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile::rename(partial, path);
    return path;
}

struct Screen : bench::ConversationScreen {
    explicit Screen(const QString& path) : ConversationScreen(path, kKey, kNumber) {}
    ThumbnailCache& thumbnails() { return *view.conversation()->thumbnails(); }
    // The decoded thumbnails taken in, as the event loop does between steps.
    void settle() {
        while (thumbnails().pending() > 0)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString path = StoreWithPictures();

    double firstPaint = 1e300;
    double allShown = 1e300;
    for (int round = 0; round < ROUNDS; ++round) {
        Screen screen(path);
        QElapsedTimer timer;
        timer.start();
        screen.open();
        screen.paint();
        firstPaint = std::min(firstPaint, timer.nsecsElapsed() / 1e6);
        screen.settle();
        screen.paint();
        allShown = std::min(allShown, timer.nsecsElapsed() / 1e6);
    }

    // Up through every picture, half a screen a step; between steps the
    // event loop takes in what was decoded meanwhile (timed with the step).
    double worstStep = 0;
    int steps = 0;
    {
        Screen screen(path);
        screen.open();
        screen.paint();
        screen.settle();
        ConversationView& view = screen.view;
        QScrollBar* bar = view.verticalScrollBar();
        QElapsedTimer timer;
        for (; bar->value() > 0 || view.conversation()->canFetchOlder(); ++steps) {
            const int before = bar->value();
            timer.start();
            bar->setValue(before - view.viewport()->height() / 2);
            screen.paint();
            QCoreApplication::processEvents();
            const double ms = timer.nsecsElapsed() / 1e6;
            worstStep = std::max(worstStep, ms);
            if (ms > STALL_MS && qEnvironmentVariableIsSet("TRV_BENCH_DETAIL"))
                std::printf("  step %d: %.1f ms, %d rows\n", steps, ms,
                            view.conversation()->rowCount());
            screen.settle();
            if (before == 0 && bar->value() == 0)
                break; // no older chunk came
        }
    }
    std::printf("  %d photos of 1600x1200 among %d messages\n", PICTURES, MESSAGES);
    Report("open the photos' conversation to first paint", firstPaint, "ms", FIRST_PAINT_MS);
    std::printf("  every thumbnail on the first screen drawn after %.1f ms\n", allShown);
    std::printf("  %d scroll steps of half a screen\n", steps);
    Report("scrolling up through the photos, slowest step", worstStep, "ms", STALL_MS);
    return 0;
}
