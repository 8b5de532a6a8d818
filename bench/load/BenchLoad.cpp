// Load From Phone through the real window (offscreen) from the phone
// stand-in: wall time against the pacing floor (chunks x 100 ms), and the
// longest the window's event loop went without running, measured by a 5 ms
// timer.
#include "../transfer/BenchSupport.h"
#include "PhoneGenerator.h"
#include "PhoneSim.h"
#include "app/AppPaths.h"
#include "link/Client.h"
#include "transfer/CompanionProtocol.h"
#include "transfer/TransferFlow.h"
#include "ui/TMainFrm.h"
#include "ui/TrvApplication.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

using namespace trv;
using benchsupport::PointHomeAt;

namespace {

constexpr double WALL_LIMIT = 1.1;
constexpr qint64 STALL_LIMIT_MS = 50;

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    PointHomeAt(home.path());
    TrvApplication app(argc, argv);
    const qint64 messages = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100'000;

    phonesim::PhoneSimOptions options;
    options.port = 0;
    options.document = phonesim::PhoneGenerator(1).document(messages);
    phonesim::PhoneSim phone(options);
    if (!phone.start()) {
        std::fprintf(stderr, "phone stand-in: %s\n", qPrintable(phone.error()));
        return 1;
    }
    const qint64 chunks = (options.document.size() + MAX_CHUNK_SIZE - 1) / MAX_CHUNK_SIZE;
    const double floorMs = double(chunks) * CHUNK_PAUSE_MS;

    TMainFrm window(InitAppPaths());
    window.show();
    window.phoneClient().connectTo(QStringLiteral("127.0.0.1"), phone.port());

    QElapsedTimer sinceTick;
    qint64 longestStall = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestStall = std::max(longestStall, sinceTick.restart()); });

    QElapsedTimer wall;
    bool ok = false;
    QObject::connect(&window.transferFlow(), &TransferFlow::loadDone, &app, [&] {
        ok = true;
        app.quit();
    });
    QObject::connect(&window.transferFlow(), &TransferFlow::loadFailed, &app,
                     [&](const QString& why) {
                         std::fprintf(stderr, "%s\n", qPrintable(why));
                         app.quit();
                     });
    QTimer::singleShot(0, &app, [&] {
        wall.start();
        window.action("LoadBtn")->trigger();
        sinceTick.start();
        ticker.start(5);
    });
    app.exec();
    if (!ok)
        return 1;
    const double wallMs = double(wall.elapsed());
    // Ticks are 5 ms apart when the loop is free.
    const qint64 stall = std::max<qint64>(0, longestStall - 5);
    std::printf("load: %lld messages, %lld bytes, %lld chunks, %.0f ms (floor %.0f ms)\n", messages,
                qint64(options.document.size()), chunks, wallMs, floorMs);
    const double ratio = wallMs / floorMs;
    std::printf("load wall ratio %.3f (limit %.2f) %s\n", ratio, WALL_LIMIT,
                ratio <= WALL_LIMIT ? "PASS" : "FAIL");
    std::printf("event loop longest stall %lld ms, ratio %.2f (limit 1.00 = %lld ms) %s\n", stall,
                double(stall) / STALL_LIMIT_MS, STALL_LIMIT_MS,
                stall <= STALL_LIMIT_MS ? "PASS" : "FAIL");
    return ratio <= WALL_LIMIT && stall <= STALL_LIMIT_MS ? 0 : 1;
}
