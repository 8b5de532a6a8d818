// Direct load of a phone over adb (the adb stand-in's "content query" of a
// generated phone): the whole LoadPhoneDirectly, count query included,
// against its floor measured in the same run: reading the same bytes from
// adb's pipe, plus a bare insert of the same rows in one transaction.
#include "app/AppPaths.h"
#include "document/ContentQueryReader.h"
#include "link/AdbFun.h"
#include "link/AdbServerRelease.h"
#include "link/RunCommand.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "store/UDataBaseFun.h"
#include "transfer/DirectLoad.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

using namespace trv;

namespace {

constexpr double LIMIT = 1.3;
constexpr char SERIAL[] = "SIM0123456789";
const QByteArray KEY = "bench-key";

QStringList QueryArguments() {
    return AdbArguments(QLatin1String(SERIAL),
                        {"exec-out", "content", "query", "--uri", "content://sms", "--projection",
                         ContentQueryProjection()});
}

std::unique_ptr<Connection> NewStore(const QString& path) {
    auto connection = Connection::Open(path, KEY, Connection::Mode::Create);
    PrepareTables(*connection);
    return connection;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 messages = argc > 1 ? QByteArray(argv[1]).toLongLong() : 100'000;
    QTemporaryDir dir;
    QDir().mkpath(dir.path() + "/AdbSource");
    Paths paths;
    paths.adbExePath = dir.path() + "/AdbSource/adb";
    QFile::copy(QCoreApplication::applicationDirPath() + "/adb-sim", paths.adbExePath);
    qputenv("ADB_SIM_SMS", QByteArray::number(messages));
    ReleaseAdbPort(paths);
    RunAdbFor(paths, {}, {"start-server"});
    const CancelToken& never = NeverCancelled();

    // The floor, part one: the query's bytes through the pipe, read and dropped.
    QByteArray output;
    QByteArray errors;
    QElapsedTimer clock;
    clock.start();
    qint64 bytes = 0;
    StreamCommand(
        paths.adbExePath, QueryArguments(), [&](QByteArrayView b) { bytes += b.size(); }, never,
        errors);
    const qint64 pipeMs = clock.elapsed();

    // Part two: the same rows, parsed beforehand, inserted bare.
    StreamCommand(
        paths.adbExePath, QueryArguments(), [&](QByteArrayView b) { output.append(b); }, never,
        errors);
    std::vector<SyncSmsObj> rows;
    rows.reserve(size_t(messages));
    ContentQueryReader reader([&](SyncSmsObj& record) { rows.push_back(record); });
    reader.feed(output);
    reader.finish();
    auto floorStore = NewStore(dir.path() + "/floor.db");
    clock.restart();
    {
        Transaction transaction(*floorStore);
        Statement insert = floorStore->prepare(SyncSmsObj::GetInsertStr());
        for (const SyncSmsObj& row : rows) {
            row.BindInsert(insert);
            insert.run();
        }
        transaction.commit();
    }
    const qint64 insertMs = clock.elapsed();

    // The direct load itself.
    auto store = NewStore(dir.path() + "/direct.db");
    clock.restart();
    const qint64 loaded = LoadPhoneDirectly(paths, QLatin1String(SERIAL), *store, {}, never);
    const qint64 directMs = clock.elapsed();
    ReleaseAdbPort(paths);

    if (loaded != messages || qint64(rows.size()) != messages) {
        std::fprintf(stderr, "loaded %lld of %lld messages\n", loaded, messages);
        return 1;
    }
    const double floorMs = double(pipeMs + insertMs);
    const double ratio = double(directMs) / floorMs;
    std::printf("direct load of %lld messages (%lld bytes): %lld ms\n", messages, bytes, directMs);
    std::printf("floor: pipe read %lld ms + bare insert %lld ms = %.0f ms\n", pipeMs, insertMs,
                floorMs);
    std::printf("ratio %.2f (limit %.1f): %s\n", ratio, LIMIT, ratio <= LIMIT ? "PASS" : "FAIL");
    return ratio <= LIMIT ? 0 : 1;
}
