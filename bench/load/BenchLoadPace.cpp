// A load from the phone stand-in against the protocol alone: the same
// download with its bytes thrown away, in a second process at the same time,
// so both meet the same load of the shared machine. Two cases:
//   - a load onto an empty store (limit 1.03 of the floor's wall time, the
//     median of three rounds);
//   - an Add of a phone whose messages are all stored already, to a store of
//     ten times as many (limit 1.10, and at most 64 MB more peak resident
//     memory than the floor's process).
// The stored case's store is generated once into bench-data/ in the build
// folder and reused; the load adds nothing to it.
//
//   bench_load_pace [empty-load-messages [phone-messages [stored-messages]]]
//   (defaults 20000, 100000, 1000000)
#include "../transfer/BenchSupport.h"
#include "PhoneGenerator.h"
#include "PhoneSim.h"
#include "app/AppPaths.h"
#include "document/SyncSmsObj.h"
#include "link/Client.h"
#include "store/Connection.h"
#include "store/Store.h"
#include "store/UDataBaseFun.h"
#include "transfer/SmsDownload.h"
#include "transfer/TransferFlow.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace trv;
using namespace trv::phonesim;
using namespace benchsupport;

namespace {

constexpr double EMPTY_LIMIT = 1.03;
constexpr double STORED_LIMIT = 1.10;
// Rounds of the short case; the long one runs once (some three minutes).
constexpr int EMPTY_ROUNDS = 3;
constexpr qint64 RSS_LIMIT_KB = 64 * 1024;
const QByteArray kKey = "bench-key";

// One child's figures, as it prints them on its last line.
struct Run {
    double wallMs = 0;
    qint64 peakKb = 0;
    bool ok = false;
};

void PrintRun(qint64 wallNs) {
    std::printf("RUN %.1f %lld\n", wallNs / 1e6, StatusKb("VmHWM:"));
    std::fflush(stdout);
}

// The stand-in serves the phone's first messages of the generator.
std::unique_ptr<PhoneSim> StartPhone(qint64 messages, Client& client) {
    PhoneSimOptions options;
    options.port = 0;
    options.document = PhoneGenerator(1).document(messages);
    auto phone = std::make_unique<PhoneSim>(options);
    if (!phone->start())
        qFatal("phone stand-in: %s", qPrintable(phone->error()));
    client.connectTo(QStringLiteral("127.0.0.1"), phone->port());
    return phone;
}

// Child: the download alone, each chunk dropped as it comes.
int RunFloor(qint64 messages) {
    Client client;
    const auto phone = StartPhone(messages, client);
    qint64 bytes = 0;
    const qint64 start = WallNs();
    const ExchangeResult result = DownloadSmsDocument(
        client, {{}, [&](QByteArrayView chunk, qint64) { bytes += chunk.size(); }});
    const qint64 elapsed = WallNs() - start;
    if (result != ExchangeResult::Completed || bytes == 0)
        return 1;
    PrintRun(elapsed);
    return 0;
}

// Child: Load From Phone into the store at storePath as the window runs it,
// from the command to the last notice, the store already open, the question
// after the download answered with Add.
int RunLoad(qint64 messages, const QString& storePath, qint64 stored) {
    QTemporaryDir home;
    PointHomeAt(home.path());
    const Paths paths = InitAppPaths();
    Client client;
    const auto phone = StartPhone(messages, client);
    // Open as the window keeps it open (made empty when missing).
    Store store(nullptr, kKey);
    OpenWorkingDatabase(store, storePath);
    store.searchIndexBuilder().stop();
    TransferFlow flow(store, client, paths, {});
    QObject::connect(&flow, &TransferFlow::loadStaged, &flow,
                     [&] { flow.answerStagedLoad(LoadChoice::Add); });
    QEventLoop loop;
    QString failure;
    QObject::connect(&flow, &TransferFlow::loadDone, &loop, &QEventLoop::quit);
    QObject::connect(&flow, &TransferFlow::loadFailed, &loop, [&](const QString& why) {
        failure = why;
        loop.quit();
    });
    const qint64 start = WallNs();
    if (flow.LoadFromPhone(storePath) != TransferFlow::Start::Started)
        qFatal("the load did not start");
    loop.exec();
    const qint64 elapsed = WallNs() - start;
    store.searchIndexBuilder().stop();
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        return 1;
    }
    const LoadReport& report = flow.lastLoadReport();
    const qint64 expectAdded = stored == 0 ? messages : 0;
    if (report.added != expectAdded || report.phoneMessages != messages ||
        report.keptNotOnPhone != std::max<qint64>(0, stored - messages)) {
        std::fprintf(stderr, "unexpected report: %lld added, %lld on the phone, %lld kept\n",
                     report.added, report.phoneMessages, report.keptNotOnPhone);
        return 1;
    }
    PrintRun(elapsed);
    return 0;
}

QString DataPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

// The generator's first count messages, stored as a load stores them, with
// the indexes a working store keeps built.
QString StoredFixture(qint64 count) {
    const QString path = DataPath(QStringLiteral("load-pace-%1.db").arg(count));
    if (QFileInfo::exists(path))
        return path;
    std::printf("generating %lld stored messages into %s ...\n", count, qPrintable(path));
    std::fflush(stdout);
    const QString partial = path + QStringLiteral(".part");
    RemoveStoreFiles(partial);
    {
        auto db = Connection::Open(partial, kKey, Connection::Mode::Create);
        Transaction transaction(*db);
        PrepareTables(*db);
        Statement insert = db->prepare(SyncSmsObj::GetInsertStr());
        const PhoneGenerator phone(1);
        SyncSmsObj record;
        for (qint64 i = 0; i < count; ++i) {
            const PhoneMessage m = phone.message(i);
            record.Reset();
            for (int f = 0; f < FIELD_COUNT; ++f)
                record.SetField(f, m[size_t(f)]);
            record.BindInsert(insert);
            insert.run();
        }
        transaction.commit();
    }
    {
        // Opened once as the window opens it, its indexes built to the end.
        Store store(nullptr, kKey);
        QEventLoop built;
        QObject::connect(&store.searchIndexBuilder(), &SearchIndexBuilder::finished, &built,
                         &QEventLoop::quit);
        OpenWorkingDatabase(store, partial);
        if (store.searchIndexBuilder().isRunning())
            built.exec();
        store.close();
    }
    {
        auto db = Connection::Open(partial, kKey);
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    RemoveStoreFiles(path);
    QFile::rename(partial, path);
    return path;
}

Run ReadRun(QProcess& child, const char* what) {
    child.waitForFinished(-1);
    Run run;
    const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
    const QList<QByteArray> fields = lines.last().split(' ');
    run.ok = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
             fields.size() == 3 && fields[0] == "RUN";
    if (!run.ok) {
        std::fprintf(stderr, "%s failed: %s\n", what, child.readAllStandardError().constData());
        return run;
    }
    run.wallMs = fields[1].toDouble();
    run.peakKb = fields[2].toLongLong();
    return run;
}

// Runs the floor and the load side by side, each in a child of its own, in
// rounds (a store of storeFor(round) each); the median round's ratio is the
// one judged, since the shared machine slows a round now and then.
bool Compare(const QString& name, qint64 messages, const std::function<QString(int)>& storeFor,
             qint64 stored, int rounds, double limit, bool checkMemory) {
    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> ratios;
    qint64 growthKb = 0;
    for (int round = 0; round < rounds; ++round) {
        QProcess floor, load;
        floor.start(self, {QStringLiteral("--floor"), QString::number(messages)});
        load.start(self, {QStringLiteral("--load"), QString::number(messages), storeFor(round),
                          QString::number(stored)});
        const Run f = ReadRun(floor, "floor");
        const Run l = ReadRun(load, "load");
        if (!f.ok || !l.ok)
            return false;
        growthKb = std::max(growthKb, l.peakKb - f.peakKb);
        ratios.push_back(l.wallMs / f.wallMs);
        std::printf("%s, round %d: %lld phone messages, %lld stored: load %.0f ms, protocol "
                    "floor %.0f ms (%.3f); peak RSS %.1f MB (floor %.1f MB, growth %.1f MB)\n",
                    qPrintable(name), round + 1, messages, stored, l.wallMs, f.wallMs,
                    ratios.back(), l.peakKb / 1024.0, f.peakKb / 1024.0,
                    (l.peakKb - f.peakKb) / 1024.0);
        std::fflush(stdout);
    }
    std::sort(ratios.begin(), ratios.end());
    bool ok = Report(qPrintable(name), ratios[ratios.size() / 2], limit);
    if (checkMemory)
        ok = Report(qPrintable(name + QStringLiteral(" peak RSS growth")),
                    double(growthKb) / RSS_LIMIT_KB, 1.0) &&
             ok;
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--floor"))
        return RunFloor(args.value(2).toLongLong());
    if (args.value(1) == QLatin1String("--load"))
        return RunLoad(args.value(2).toLongLong(), args.value(3), args.value(4).toLongLong());

    const qint64 emptyLoad = args.size() > 1 ? args.value(1).toLongLong() : 20'000;
    const qint64 phone = args.size() > 2 ? args.value(2).toLongLong() : 100'000;
    const qint64 stored = args.size() > 3 ? args.value(3).toLongLong() : 1'000'000;
    bool ok = true;
    {
        QTemporaryDir dir;
        ok = Compare(
                 QStringLiteral("load onto an empty store"), emptyLoad,
                 [&](int round) { return dir.filePath(QStringLiteral("empty-%1.db").arg(round)); },
                 0, EMPTY_ROUNDS, EMPTY_LIMIT, false) &&
             ok;
    }
    if (phone > 0) {
        // The load leaves the stored messages as they are: the fixture is
        // used as it is, from a copy so that a failed run cannot spoil it.
        const QString fixture = StoredFixture(stored);
        QTemporaryDir dir(DataPath(QStringLiteral("run-XXXXXX")));
        const QString copy = dir.filePath(QStringLiteral("stored.db"));
        QFile::copy(fixture, copy);
        ok = Compare(
                 QStringLiteral("add to a store holding it all"), phone, [&](int) { return copy; },
                 stored, 1, STORED_LIMIT, true) &&
             ok;
    }
    return ok ? 0 : 1;
}
