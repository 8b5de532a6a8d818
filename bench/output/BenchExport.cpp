// Export of a large list: the whole list of a 1,000,000-message store written
// as CSV and as text must each take at most 2 s. Prints each time as a ratio
// against that limit, and the process's peak memory.
//
//   bench_export [rows [store]]
//
// With a store path, the store is made there on the first run and reused by
// later runs with the same path.

#include "output/ExportFile.h"
#include "store/Connection.h"
#include "store/MessageRowReader.h"
#include "store/Schema.h"
#include "store/Statement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <sys/resource.h>

using namespace trv;

namespace {

constexpr double LIMIT_MS = 2000.0;
constexpr qint64 DEFAULT_ROWS = 1000000;
const QByteArray kKey = "bench-key";

// CPU time of the whole process (every thread), to tell a slow export from
// a busy machine.
double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& time) { return time.tv_sec * 1e3 + time.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

double PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Message text of realistic length and mix: mostly short, some long, a few
// with commas, quotes, line breaks and characters beyond Latin-1.
QString Body(QRandomGenerator& random) {
    static const QStringList words = {
        QStringLiteral("hello"),    QStringLiteral("see"),     QStringLiteral("you"),
        QStringLiteral("tomorrow"), QStringLiteral("at"),      QStringLiteral("the"),
        QStringLiteral("station,"), QStringLiteral("\"ok\""),  QStringLiteral("Grüße"),
        QStringLiteral("your"),     QStringLiteral("code"),    QStringLiteral("is"),
        QStringLiteral("483920"),   QStringLiteral("thanks!"), QStringLiteral("\n"),
        QStringLiteral("доставка"), QStringLiteral("call"),    QStringLiteral("me")};
    const int count = random.bounded(4, random.bounded(10) == 0 ? 60 : 24);
    QString body;
    for (int i = 0; i < count; ++i) {
        if (i)
            body += QLatin1Char(' ');
        body += words[random.bounded(int(words.size()))];
    }
    return body;
}

void FillStore(Connection& db, qint64 rows) {
    db.exec(QLatin1String(CREATE_SMS_TABLE));
    QRandomGenerator random(7);
    Transaction transaction(db);
    Statement insert = db.prepare(QStringLiteral(
        "insert into SmsTable (ModifyTag, address, body, dateStr, threadId, typeTag) "
        "values (0, ?, ?, ?, ?, ?)"));
    for (qint64 i = 0; i < rows; ++i) {
        const int contact = random.bounded(2000);
        insert.bind(1, QStringLiteral("+49151%1").arg(10000000 + contact));
        insert.bind(2, Body(random));
        insert.bind(3, QStringLiteral("2023-%1-%2 %3:%4:%5")
                           .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                           .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                           .arg(i % 24, 2, 10, QLatin1Char('0'))
                           .arg(i % 60, 2, 10, QLatin1Char('0'))
                           .arg((i / 60) % 60, 2, 10, QLatin1Char('0')));
        insert.bind(4, QString::number(contact));
        insert.bind(5, qint64(1 + random.bounded(6)));
        insert.run();
        insert.reset();
    }
    transaction.commit();
}

std::vector<qint64> AllRecIds(Connection& db) {
    std::vector<qint64> ids;
    Statement query = db.prepare(QStringLiteral("select RecID from SmsTable"));
    while (query.step())
        ids.push_back(query.int64(0));
    return ids;
}

void Measure(QTextStream& out, Connection& db, const std::vector<qint64>& ids, const QString& path,
             int typeIndex, const char* name) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuMilliseconds();
    const QString written = ExportToFile(db, ids, path, typeIndex);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    out << QStringLiteral("export %1 of %2 rows: %3 ms, cpu %4 ms, %5 MB, ratio %6 (limit 1.00)")
               .arg(QLatin1String(name))
               .arg(ids.size())
               .arg(ms, 0, 'f', 0)
               .arg(CpuMilliseconds() - cpu, 0, 'f', 0)
               .arg(double(QFileInfo(written).size()) / 1e6, 0, 'f', 1)
               .arg(ms / LIMIT_MS, 0, 'f', 2)
        << Qt::endl;
}

// The store's share of the export: the same rows read and dropped.
void MeasureRead(QTextStream& out, Connection& db, const std::vector<qint64>& ids) {
    QElapsedTimer timer;
    timer.start();
    const double cpu = CpuMilliseconds();
    MessageRowReader reader(db, ids, MessageRowReader::Fields::Output);
    OutputRow row;
    qint64 bytes = 0;
    while (reader.next(row))
        bytes += row.body.size();
    out << QStringLiteral("reading the rows alone: %1 ms, cpu %2 ms (%3 MB of bodies)")
               .arg(double(timer.nsecsElapsed()) / 1e6, 0, 'f', 0)
               .arg(CpuMilliseconds() - cpu, 0, 'f', 0)
               .arg(double(bytes) / 1e6, 0, 'f', 1)
        << Qt::endl;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const qint64 rows = argc > 1 ? QByteArray(argv[1]).toLongLong() : DEFAULT_ROWS;
    QTemporaryDir dir;
    const QString storePath =
        argc > 2 ? QString::fromLocal8Bit(argv[2]) : dir.filePath(QStringLiteral("bench.mdb"));
    if (!QFileInfo::exists(storePath)) {
        auto db = Connection::Open(storePath, kKey, Connection::Mode::Create);
        FillStore(*db, rows);
    }
    auto db = Connection::Open(storePath, kKey);
    const std::vector<qint64> ids = AllRecIds(*db);
    const double before = PeakMegabytes();
    MeasureRead(out, *db, ids);
    Measure(out, *db, ids, dir.filePath(QStringLiteral("list.csv")), 1, "CSV");
    Measure(out, *db, ids, dir.filePath(QStringLiteral("list.txt")), 2, "text");
    const double peak = PeakMegabytes();
    out << QStringLiteral("peak memory %1 MB (%2 MB before the exports)")
               .arg(peak, 0, 'f', 1)
               .arg(before, 0, 'f', 1)
        << Qt::endl;
    return 0;
}
