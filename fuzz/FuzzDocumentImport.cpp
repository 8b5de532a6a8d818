// The message document import: any bytes a phone could send as the
// document. A refusal is an answer; a crash, a leak, undefined behaviour or
// a hang is a finding.
#include "document/DocumentError.h"
#include "document/SmsImport.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "store/UDataBaseFun.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace {

// One store for the whole run; every input is imported inside a
// transaction that is rolled back.
struct FuzzStore {
    QTemporaryDir dir;
    std::unique_ptr<trv::Connection> db;
    FuzzStore() {
        db = trv::Connection::Open(dir.filePath(QStringLiteral("fuzz.mdb")), "fuzz-key",
                                   trv::Connection::Mode::Create);
        // A fuzz run needs no durability: without syncs to disk, a busy
        // disk cannot stall an input past the time-out.
        db->exec(QStringLiteral("PRAGMA synchronous = OFF"));
        trv::PrepareTables(*db);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzStore store;
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer document(&bytes);
    document.open(QIODevice::ReadOnly);
    trv::Transaction transaction(*store.db);
    try {
        trv::ImportSmsDocument(document, *store.db);
    } catch (const trv::DocumentError&) {
    } catch (const trv::StoreError&) {
    }
    return 0;
}
