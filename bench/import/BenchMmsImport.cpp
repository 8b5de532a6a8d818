// Import of a generated <smses> backup of MMS with pictures (by default
// 5,000 pictures in about 1 GB) against, in the same run, the floor: the same
// file through a bare XML reader that decodes each picture's base64, plus a
// bare insert of the same rows and parts into a fresh store. Also the peak
// memory the import grows by, which must not follow the file's size.
#include "BenchSupport.h"
#include "document/SyncSmsObj.h"
#include "import/BackupImport.h"
#include "import/Base64Text.h"
#include "store/Connection.h"
#include "store/MmsTables.h"
#include "store/UDataBaseFun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sqlite3.h>

using namespace trv;
using namespace benchsupport;

namespace {

constexpr double IMPORT_LIMIT = 1.3;
constexpr qint64 RSS_LIMIT_KB = 64 * 1024;
const QByteArray kKey = "bench-key";

// The picture of message i: random bytes, the same each time asked.
QByteArray Picture(qint64 i, qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    QRandomGenerator random(quint32(i + 1));
    random.fillRange(reinterpret_cast<quint32*>(bytes.data()), size / 4);
    return bytes;
}

QByteArray Address(qint64 i) {
    return "+1555" + QByteArray::number(1'000'000 + i % 300);
}

QByteArray DateOf(qint64 i) {
    return QByteArray::number(1'600'000'000'000 + i * 60'000);
}

void WriteBackup(const QString& path, qint64 count, qsizetype pictureBytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    file.write("<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<smses count=\"" +
               QByteArray::number(count) + "\">\n");
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray n = QByteArray::number(i);
        QByteArray out = "  <mms date=\"" + DateOf(i) + "\" msg_box=\"1\" address=\"" + Address(i) +
                         "\" m_id=\"bench-" + n +
                         "\" sub=\"null\" m_type=\"132\" read=\"1\" locked=\"0\" "
                         "contact_name=\"(Unknown)\">\n    <parts>\n"
                         "      <part seq=\"-1\" ct=\"application/smil\" name=\"null\" "
                         "chset=\"null\" cl=\"smil.xml\" text=\"&lt;smil&gt;&lt;body&gt;&lt;"
                         "par&gt;&lt;img src=&quot;p.jpg&quot;/&gt;&lt;/par&gt;&lt;/body&gt;"
                         "&lt;/smil&gt;\" />\n"
                         "      <part seq=\"0\" ct=\"image/jpeg\" name=\"p" +
                         n + ".jpg\" chset=\"null\" cl=\"p" + n + ".jpg\" text=\"null\" data=\"";
        out += Picture(i, pictureBytes).toBase64();
        out += "\" />\n      <part seq=\"1\" ct=\"text/plain\" chset=\"106\" text=\"Picture " + n +
               "\" />\n    </parts>\n    <addrs>\n      <addr address=\"" + Address(i) +
               "\" type=\"137\" charset=\"106\" />\n      <addr address=\"insert-address-token\" "
               "type=\"151\" charset=\"106\" />\n    </addrs>\n  </mms>\n";
        file.write(out);
    }
    file.write("</smses>\n");
}

// Reads every element, looks at the attributes a message is made of and
// decodes each picture.
Clocks TimeBareReader(const QString& path, qint64 expectBytes) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    Stopwatch timer;
    QXmlStreamReader reader(&file);
    qint64 chars = 0;
    qint64 bytes = 0;
    QByteArray decoded;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        for (const char* name : {"address", "date", "msg_box", "ct", "text", "seq", "type"})
            chars += a.value(QLatin1String(name)).size();
        const QStringView data = a.value(QLatin1String("data"));
        if (!data.isEmpty() && decodeBase64(data, decoded))
            bytes += decoded.size();
    }
    const Clocks elapsed = timer.elapsed();
    if (reader.hasError() || chars == 0 || bytes != expectBytes)
        qFatal("bare read failed: %s", qPrintable(reader.errorString()));
    return elapsed;
}

void Exec(sqlite3* h, const char* sql) {
    if (sqlite3_exec(h, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(h));
}

sqlite3_stmt* Prepare(sqlite3* h, const QByteArray& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(h, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql.constData(), sqlite3_errmsg(h));
    return stmt;
}

void Text(sqlite3_stmt* stmt, int index, const QByteArray& text) {
    sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void Run(sqlite3_stmt* stmt) {
    sqlite3_step(stmt);
    sqlite3_reset(stmt);
}

// The same messages, parts and addresses through bare prepared statements;
// making the pictures is not timed.
Clocks TimeBareInsert(const QString& store, qint64 count, qsizetype pictureBytes) {
    RemoveStoreFiles(store);
    auto db = Connection::Open(store, kKey, Connection::Mode::Create);
    PrepareTables(*db);
    ensureMmsTables(*db);
    sqlite3* h = db->handle();
    Exec(h, "BEGIN IMMEDIATE");
    sqlite3_stmt* row = Prepare(h, SyncSmsObj::GetInsertStr().toUtf8());
    sqlite3_stmt* header = Prepare(
        h, "insert into MmsMessages (RecID, mId, subject, messageType) values (?, ?, '', '132')");
    sqlite3_stmt* part = Prepare(h, "insert into MmsParts (RecID, seq, contentType, name, "
                                    "contentLocation, text, data, size) values (?, ?, ?, ?, ?, ?, "
                                    "?, ?)");
    sqlite3_stmt* address =
        Prepare(h, "insert into MmsAddresses (RecID, address, role) values (?, ?, ?)");
    Clocks elapsed;
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray picture = Picture(i, pictureBytes);
        const QByteArray n = QByteArray::number(i);
        Stopwatch timer;
        sqlite3_bind_int64(row, 1, 0);
        for (int c = 2; c <= 15; ++c)
            sqlite3_bind_null(row, c);
        Text(row, 2, Address(i));
        Text(row, 3, "Picture " + n);
        Text(row, 4, DateOf(i));
        Text(row, 5, DateOf(i));
        sqlite3_bind_int64(row, 16, 1);
        Run(row);
        const qint64 recId = sqlite3_last_insert_rowid(h);
        sqlite3_bind_int64(header, 1, recId);
        Text(header, 2, "bench-" + n);
        Run(header);
        const auto addPart = [&](int seq, const QByteArray& type, const QByteArray& name,
                                 const QByteArray& text, const QByteArray& data) {
            sqlite3_bind_int64(part, 1, recId);
            sqlite3_bind_int64(part, 2, seq);
            Text(part, 3, type);
            Text(part, 4, name);
            Text(part, 5, name);
            Text(part, 6, text);
            if (data.isEmpty())
                sqlite3_bind_null(part, 7);
            else
                sqlite3_bind_blob(part, 7, data.constData(), int(data.size()), SQLITE_STATIC);
            sqlite3_bind_int64(part, 8, data.size());
            Run(part);
        };
        addPart(-1, "application/smil", "smil.xml", "<smil/>", {});
        addPart(0, "image/jpeg", "p" + n + ".jpg", {}, picture);
        addPart(1, "text/plain", {}, "Picture " + n, {});
        for (const auto& [who, role] :
             {std::pair{Address(i), 137}, std::pair{QByteArray("insert-address-token"), 151}}) {
            sqlite3_bind_int64(address, 1, recId);
            Text(address, 2, who);
            sqlite3_bind_int64(address, 3, role);
            Run(address);
        }
        elapsed = elapsed + timer.elapsed();
    }
    Stopwatch timer;
    for (sqlite3_stmt* stmt : {row, header, part, address})
        sqlite3_finalize(stmt);
    Exec(h, "COMMIT");
    return elapsed + timer.elapsed();
}

Clocks TimeImport(const QString& backup, const QString& store, qint64 count, qint64& rssGrowthKb) {
    RemoveStoreFiles(store);
    const qint64 before = StatusKb("VmRSS:");
    ResetPeakRss();
    Stopwatch timer;
    const ImportReport report = ImportBackupFile(backup, store, kKey);
    const Clocks elapsed = timer.elapsed();
    rssGrowthKb = StatusKb("VmHWM:") - before;
    if (report.added != count || report.attachmentsKept != count)
        qFatal("import added %lld with %lld pictures, not %lld", report.added,
               report.attachmentsKept, count);
    return elapsed;
}

bool Bench(const QTemporaryDir& dir, qint64 count, qsizetype pictureBytes) {
    const QString backup = dir.filePath(QStringLiteral("mms.xml"));
    const QString store = dir.filePath(QStringLiteral("bench.mdb"));
    const QString bareStore = dir.filePath(QStringLiteral("bare.mdb"));
    WriteBackup(backup, count, pictureBytes);
    qint64 rss = 0;
    const Clocks import = TimeImport(backup, store, count, rss);
    RemoveStoreFiles(store);
    const Clocks reader = TimeBareReader(backup, count * pictureBytes);
    const Clocks insert = TimeBareInsert(bareStore, count, pictureBytes);
    RemoveStoreFiles(bareStore);
    std::printf("MMS import %lld pictures (%.1f MB), CPU ms (wall ms): import %.0f (%.0f), bare "
                "reader and decoder %.0f (%.0f), bare insert %.0f (%.0f); peak RSS growth %.1f "
                "MB\n",
                count, QFileInfo(backup).size() / 1e6, import.cpuNs / 1e6, import.wallNs / 1e6,
                reader.cpuNs / 1e6, reader.wallNs / 1e6, insert.cpuNs / 1e6, insert.wallNs / 1e6,
                rss / 1024.0);
    std::printf("MMS import %lld wall-clock ratio %.3f (for information: the machine is shared)\n",
                count, double(import.wallNs) / double(reader.wallNs + insert.wallNs));
    QFile::remove(backup);
    bool ok = Report(qPrintable(QStringLiteral("MMS import %1").arg(count)),
                     double(import.cpuNs) / double(reader.cpuNs + insert.cpuNs), IMPORT_LIMIT);
    ok = Report(qPrintable(QStringLiteral("MMS import %1 peak RSS growth").arg(count)),
                double(rss) / RSS_LIMIT_KB, 1.0) &&
         ok;
    return ok;
}

} // namespace

// bench_import_mms [PICTURES [PICTURE_BYTES]]
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const qint64 count = argc > 1 ? QByteArray(argv[1]).toLongLong() : 5'000;
    const qsizetype pictureBytes = argc > 2 ? QByteArray(argv[2]).toLongLong() : 150 * 1024;
    QTemporaryDir dir;
    return Bench(dir, count, pictureBytes) ? 0 : 1;
}
