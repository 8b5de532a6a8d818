#pragma once

#include "MessageSeed.h"
#include "store/Connection.h"
#include "store/Store.h"
#include "store/UDataBaseFun.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

// A generated store of the list benchmarks, made once into the build folder
// (bench-data/) and reused by later runs; delete it to start afresh. Made as
// a load makes it, so its search index is left to build.
namespace bench {

inline QString DataPath(const QString& name) {
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../bench-data");
    QDir().mkpath(dir);
    return dir + QLatin1Char('/') + name;
}

inline QString GeneratedStore(const QString& name, const QByteArray& key, int messages) {
    const QString path = DataPath(name);
    if (QFileInfo::exists(path))
        return path;
    std::printf("generating %d messages into %s ...\n", messages, qPrintable(path));
    std::fflush(stdout);
    const QString partial = path + QStringLiteral(".part");
    trv::RemoveStoreFiles(partial);
    {
        auto db = trv::Connection::Open(partial, key, trv::Connection::Mode::Create);
        trv::Transaction transaction(*db);
        trv::PrepareTables(*db);
        seed::GeneratePhone(*db, messages);
        transaction.commit();
        db->exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    }
    QFile::rename(partial, path);
    return path;
}

// The best of a few rounds of fn, each on a freshly opened store, so no page
// of the store is in the engine's cache when the round starts.
template <typename Fn>
double BestMs(const QString& path, const QByteArray& key, int rounds, Fn&& fn) {
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        trv::Store store(nullptr, key);
        store.open(path);
        QElapsedTimer timer;
        timer.start();
        fn(store);
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace bench
