#pragma once

#include "BenchSupport.h"
#include "document/SyncSmsObj.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"

#include <array>
#include <functional>
#include <sqlite3.h>
#include <vector>

// The yardstick of the import benchmarks: the same rows written through a
// bare prepared statement into a fresh store.
namespace benchsupport {

struct BareRow {
    std::array<QString, 15> text; // the fourteen text columns in insert order
    qint64 type;
};

inline std::unique_ptr<trv::Connection> FreshStore(const QString& path, const QByteArray& key) {
    trv::RemoveStoreFiles(path);
    auto db = trv::Connection::Open(path, key, trv::Connection::Mode::Create);
    trv::PrepareTables(*db);
    return db;
}

// Inserts count rows, made by makeBatch(first, n) a batch at a time; making
// them is not timed.
inline Clocks
TimeBareInsert(const QString& store, const QByteArray& key, qint64 count,
               const std::function<std::vector<BareRow>(qint64 first, qint64 n)>& makeBatch) {
    constexpr qint64 BATCH = 10'000;
    auto db = FreshStore(store, key);
    sqlite3* h = db->handle();
    sqlite3_exec(h, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(h, trv::SyncSmsObj::GetInsertStr().toUtf8().constData(), -1, &stmt, nullptr);
    Clocks elapsed;
    for (qint64 first = 0; first < count; first += BATCH) {
        const std::vector<BareRow> rows = makeBatch(first, std::min<qint64>(BATCH, count - first));
        Stopwatch timer;
        for (const BareRow& r : rows) {
            sqlite3_bind_int64(stmt, 1, 0);
            for (int c = 0; c < 14; ++c) {
                const QByteArray utf8 = r.text[size_t(c)].toUtf8();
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

} // namespace benchsupport
