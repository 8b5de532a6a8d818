// Import of a generated <smses> backup against, in the same run, the same
// file through a bare XML reader plus a bare insert of the same rows; then a
// second import of the file into the filled store (every message a duplicate).
#include "BareInsert.h"
#include "BenchSupport.h"
#include "PhoneGenerator.h"
#include "app/DateText.h"
#include "document/SyncSmsObj.h"
#include "import/BackupImport.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <sqlite3.h>
#include <vector>

using namespace trv;
using namespace trv::phonesim;
using namespace benchsupport;

namespace {

// Bench writes one generated file per size, times four passes in each round and turns their best
// CPU times into ratios, which main folds into the exit code. The file and the bare insert's rows
// come from the same generator index, so a date or type rule changed in WriteBackup has to change
// in MakeBatch too. Order matters within a round: the store is removed, the first import fills it,
// and the second needs it still filled, since it must add nothing.
constexpr double IMPORT_LIMIT = 1.3;
// Applies to the second import's CPU time over the first import's, not over the reader and insert:
// after a first import of 2000 ms, 3000 ms is a ratio of 1.5.
constexpr double REIMPORT_LIMIT = 1.5;
// 65536 kB, the same for small and large counts, so an import whose memory grows with the file
// runs into it at some size.
constexpr qint64 RSS_LIMIT_KB = 64 * 1024;
const QByteArray kKey = "bench-key";

// Attribute text as the backup app writes it: the five escapes and line
// breaks as references. Characters outside the BMP are written as
// themselves, not as references to surrogate halves, which the bare reader
// would refuse; the import still passes every byte through its mending.
void AppendEscaped(QByteArray& out, const QString& text) {
    QString escaped;
    escaped.reserve(text.size() + 16);
    // A character outside the BMP arrives here as two surrogate halves, and both fall through to
    // the default case. They sit side by side again in escaped, so the single toUtf8 at the end
    // can encode them as one character; converting unit by unit would break the pair.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            escaped += QLatin1String("&amp;");
            break;
        case '<':
            escaped += QLatin1String("&lt;");
            break;
        case '>':
            escaped += QLatin1String("&gt;");
            break;
        case '"':
            escaped += QLatin1String("&quot;");
            break;
        // A raw line break inside an attribute would be normalized to a space by an XML parser;
        // only the reference brings it back as a line break.
        case '\n':
            escaped += QLatin1String("&#10;");
            break;
        case '\r':
            escaped += QLatin1String("&#13;");
            break;
        default:
            escaped += c;
        }
    }
    out += escaped.toUtf8();
}

// The value stands in double quotes, which is why AppendEscaped has to replace that character. The
// name is copied as it is, so it must already be a valid XML name.
void Attribute(QByteArray& out, const char* name, const QString& value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendEscaped(out, value);
    out += '"';
}

// The generator's type may be empty; a backup always has one.
QString TypeOf(const PhoneMessage& m) {
    // Shared by WriteBackup and MakeBatch so that both carry the same type. Without the default,
    // the number conversion in MakeBatch would turn an empty text into 0.
    return m[13].isEmpty() ? QStringLiteral("1") : m[13];
}

void WriteBackup(const QString& path, qint64 count) {
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    const PhoneGenerator phone;
    QByteArray out = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<smses count=\"" +
                     QByteArray::number(count) + "\">\n";
    for (qint64 i = 0; i < count; ++i) {
        const PhoneMessage m = phone.message(i);
        out += "  <sms";
        Attribute(out, "protocol", m[7].isEmpty() ? QStringLiteral("0") : m[7]);
        Attribute(out, "address", m[0]);
        // One second per index gives each message its own date, whatever the generator repeats:
        // message 3 gets 1262304003000. MakeBatch uses the same formula.
        Attribute(out, "date", QString::number(1'262'304'000'000 + i * 1000));
        Attribute(out, "type", TypeOf(m));
        Attribute(out, "subject", QStringLiteral("null"));
        Attribute(out, "body", m[1]);
        Attribute(out, "toa", QStringLiteral("null"));
        Attribute(out, "sc_toa", QStringLiteral("null"));
        Attribute(out, "service_center", QStringLiteral("null"));
        Attribute(out, "read", m[8].isEmpty() ? QStringLiteral("1") : m[8]);
        Attribute(out, "status", QStringLiteral("-1"));
        Attribute(out, "locked", QStringLiteral("0"));
        Attribute(out, "date_sent", QStringLiteral("0"));
        Attribute(out, "readable_date", QStringLiteral("Jan 1, 2010 12:00:00 AM"));
        Attribute(out, "contact_name", QStringLiteral("(Unknown)"));
        out += " />\n";
        // Tested after a whole message, so the buffer passes 1048576 bytes by no more than one
        // message before it is written and emptied. This keeps the writer's memory flat for large
        // counts; what is left goes out with the closing tag.
        if (out.size() > (1 << 20)) {
            file.write(out);
            out.clear();
        }
    }
    out += "</smses>\n";
    file.write(out);
}

// Reads every element and looks at the attributes a message is made of.
Clocks TimeBareReader(const QString& path) {
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    // Started after the file is opened, so the floor holds reading and parsing only.
    Stopwatch timer;
    QXmlStreamReader reader(&file);
    qint64 chars = 0;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        // The root element comes through here as well. It has none of the names looked up below,
        // and a missing attribute yields an empty value, so it adds 0 to the sum.
        const QXmlStreamAttributes a = reader.attributes();
        for (const char* name : {"address", "date", "type", "body", "read", "status", "locked"})
            chars += a.value(QLatin1String(name)).size();
    }
    const Clocks elapsed = timer.elapsed();
    // The sum also serves as proof of work: a file that gave no text leaves it at 0. Stopping here
    // keeps a pass that ended early from passing as a very low floor.
    if (reader.hasError() || chars == 0)
        qFatal("bare read failed: %s", qPrintable(reader.errorString()));
    return elapsed;
}

std::vector<BareRow> MakeBatch(qint64 first, qint64 count) {
    const PhoneGenerator phone;
    std::vector<BareRow> rows;
    rows.reserve(size_t(count));
    for (qint64 i = first; i < first + count; ++i) {
        const PhoneMessage m = phone.message(i);
        const QString date = QString::number(1'262'304'000'000 + i * 1000);
        // The texts follow the column order of the insert statement, with the date given twice, as
        // date text and as milliseconds. Empty braces hold the place of columns without a value;
        // dropping one would shift the later texts into the wrong columns.
        rows.push_back({{m[0],
                         m[1],
                         MillisTextToDateText(date),
                         date,
                         {},
                         {},
                         QStringLiteral("0"),
                         {},
                         m[7],
                         m[8],
                         {},
                         {},
                         QStringLiteral("-1"),
                         m[12]},
                        TypeOf(m).toLongLong()});
    }
    return rows;
}

// expectAdded is the message count for an emptied store and 0 for a filled one. The growth comes
// back through rssGrowthKb, which is overwritten on each call.
Clocks TimeImport(const QString& backup, const QString& store, qint64 expectAdded,
                  qint64& rssGrowthKb) {
    // The current size is read first and the peak mark reset next, so that the later VmHWM belongs
    // to this import and not to an earlier, larger pass. A peak of 120000 kB after a start at
    // 100000 kB counts as 20000 kB.
    const qint64 before = StatusKb("VmRSS:");
    ResetPeakRss();
    Stopwatch timer;
    const ImportReport report = ImportBackupFile(backup, store, kKey);
    const Clocks elapsed = timer.elapsed();
    rssGrowthKb = StatusKb("VmHWM:") - before;
    // Checked once the time is taken, so it costs the result nothing. A wrong count ends the whole
    // run, because the time of a different amount of work can't be compared.
    if (report.added != expectAdded)
        qFatal("import added %lld, not %lld", report.added, expectAdded);
    return elapsed;
}

bool Bench(const QTemporaryDir& dir, qint64 count) {
    const QString backup = dir.filePath(QStringLiteral("backup.xml"));
    const QString store = dir.filePath(QStringLiteral("bench.mdb"));
    const QString bareStore = dir.filePath(QStringLiteral("bare.mdb"));
    WriteBackup(backup, count);
    // A count of 10,000 is repeated three times, since brief disturbances weigh more on a short
    // run; from 1,000,000 on, one round has to do.
    const int rounds = count >= 1'000'000 ? 1 : 3;
    Clocks first = NEVER, again = NEVER, reader = NEVER, insert = NEVER;
    qint64 rss = 0;
    for (int round = 0; round < rounds; ++round) {
        // Without this, the second round's first import would meet the rows of the round before
        // and fail its count check.
        RemoveStoreFiles(store);
        qint64 growth = 0;
        first = Best(first, TimeImport(backup, store, count, growth));
        // Folded in before the re-import overwrites growth, so the figure covers first imports
        // only. Memory keeps the highest round, unlike the times, which keep the best.
        rss = std::max(rss, growth);
        again = Best(again, TimeImport(backup, store, 0, growth));
        reader = Best(reader, TimeBareReader(backup));
        insert = Best(insert, TimeBareInsert(bareStore, kKey, count, MakeBatch));
    }
    std::printf("backup import %lld messages (%.1f MB), best of %d, CPU ms (wall ms): import "
                "%.0f (%.0f), re-import %.0f (%.0f), bare reader %.0f (%.0f), bare insert %.0f "
                "(%.0f); peak RSS growth %.1f MB\n",
                count, QFileInfo(backup).size() / 1e6, rounds, first.cpuNs / 1e6,
                first.wallNs / 1e6, again.cpuNs / 1e6, again.wallNs / 1e6, reader.cpuNs / 1e6,
                reader.wallNs / 1e6, insert.cpuNs / 1e6, insert.wallNs / 1e6, rss / 1024.0);
    std::printf("backup import %lld wall-clock ratio %.3f (for information: the machine is "
                "shared)\n",
                count, double(first.wallNs) / double(reader.wallNs + insert.wallNs));
    // CPU time decides, as other processes disturb it less than wall time. With 1200 ms for the
    // import, 400 ms for the reader and 600 ms for the insert, the ratio is 1.2.
    bool ok = Report(qPrintable(QStringLiteral("backup import %1").arg(count)),
                     double(first.cpuNs) / double(reader.cpuNs + insert.cpuNs), IMPORT_LIMIT);
    // Report stands left of && so that it still runs when an earlier check has failed; the other
    // way round, its result would be skipped.
    ok = Report(qPrintable(QStringLiteral("backup re-import %1").arg(count)),
                double(again.cpuNs) / double(first.cpuNs), REIMPORT_LIMIT) &&
         ok;
    ok = Report(qPrintable(QStringLiteral("backup import %1 peak RSS growth").arg(count)),
                double(rss) / RSS_LIMIT_KB, 1.0) &&
         ok;
    // Frees the disk space before the next size, which may be a hundred times larger.
    QFile::remove(backup);
    RemoveStoreFiles(store);
    RemoveStoreFiles(bareStore);
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QList<qint64> sizes{10'000, 1'000'000};
    // Arguments replace the default sizes rather than add to them. A text that is no number
    // becomes 0, and such a run can't get past TimeBareReader, which demands some text.
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes << QByteArray(argv[i]).toLongLong();
    }
    QTemporaryDir dir;
    bool ok = true;
    for (qint64 count : sizes)
        ok = Bench(dir, count) && ok;
    return ok ? 0 : 1;
}
