// Following adb's device list: the length-prefixed lists of track-devices,
// and what a sequence of lists means for an automatic backup.

#include "link/PhoneWatch.h"
#include "link/TrackDevicesReader.h"

#include <QTest>

using namespace trv;

Q_DECLARE_METATYPE(QList<trv::WatchEvent>)

namespace {

// One list as track-devices writes it.
QByteArray Frame(const QByteArray& lines) {
    return QByteArray::number(lines.size(), 16).rightJustified(4, '0') + lines;
}

QString Text(const QList<WatchEvent>& events) {
    QStringList words;
    for (const WatchEvent& e : events) {
        const char* kind = e.kind == WatchEvent::Kind::Ready     ? "ready"
                           : e.kind == WatchEvent::Kind::Blocked ? "blocked"
                                                                 : "gone";
        words << QStringLiteral("%1 %2%3").arg(
            QLatin1String(kind), e.serial,
            e.kind == WatchEvent::Kind::Blocked ? QLatin1Char(' ') + e.state : QString());
    }
    return words.join(QStringLiteral("; "));
}

} // namespace

class TestPhoneWatch : public QObject {
    Q_OBJECT
private slots:
    void readsTrackDevices_data();
    void readsTrackDevices();
    void followsPhones_data();
    void followsPhones();
};

void TestPhoneWatch::readsTrackDevices_data() {
    QTest::addColumn<QList<QByteArray>>("pieces");
    QTest::addColumn<QStringList>("lists"); // each: "serial=state,..."
    QTest::addColumn<bool>("failed");
    const QByteArray two = Frame("A1\tdevice\nB2\tunauthorized\n");
    QTest::newRow("one list") << QList<QByteArray>{two} << QStringList{"A1=device,B2=unauthorized"}
                              << false;
    QTest::newRow("empty list") << QList<QByteArray>{Frame("")} << QStringList{""} << false;
    QTest::newRow("lists split anywhere, two in one read")
        << QList<QByteArray>{two.left(2), two.mid(2, 7), two.mid(9) + Frame("A1\toffline\n")}
        << QStringList{"A1=device,B2=unauthorized", "A1=offline"} << false;
    QTest::newRow("length cut short waits")
        << QList<QByteArray>{two.left(3)} << QStringList{} << false;
    QTest::newRow("not a length: an old adb's usage text")
        << QList<QByteArray>{"adb: unknown command track-devices\n"} << QStringList{} << true;
    QTest::newRow("a good list, then garbage")
        << QList<QByteArray>{two + "zz"} << QStringList{"A1=device,B2=unauthorized"} << true;
}

void TestPhoneWatch::readsTrackDevices() {
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QStringList, lists);
    QFETCH(bool, failed);
    QStringList got;
    TrackDevicesReader reader([&](const QList<AdbDevice>& devices) {
        QStringList pairs;
        for (const AdbDevice& d : devices)
            pairs << d.serial + QLatin1Char('=') + d.state;
        got << pairs.join(QLatin1Char(','));
    });
    for (const QByteArray& piece : pieces)
        reader.feed(piece);
    QCOMPARE(got, lists);
    QCOMPARE(reader.failed(), failed);
}

void TestPhoneWatch::followsPhones_data() {
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QStringList>("lists"); // each: "serial=state,..."
    QTest::addColumn<QStringList>("events");
    QTest::newRow("appears, stays, goes, comes back")
        << "" << QStringList{"", "A=device", "A=device", "", "A=device"}
        << QStringList{"", "ready A", "", "gone A", "ready A"};
    QTest::newRow("unauthorized told once, then allowed")
        << "" << QStringList{"A=unauthorized", "A=unauthorized", "A=device", "A=device"}
        << QStringList{"blocked A unauthorized", "", "ready A", ""};
    QTest::newRow("a new state is told, offline after ready is not")
        << "" << QStringList{"A=authorizing", "A=unauthorized", "A=device", "A=offline"}
        << QStringList{"blocked A authorizing", "blocked A unauthorized", "ready A", ""};
    QTest::newRow("two phones") << "" << QStringList{"A=device", "A=device,B=device", "B=device"}
                                << QStringList{"ready A", "ready B", "gone A"};
    QTest::newRow("only the one asked for")
        << "B" << QStringList{"A=device", "A=device,B=unauthorized", "B=device"}
        << QStringList{"", "blocked B unauthorized", "ready B"};
}

void TestPhoneWatch::followsPhones() {
    QFETCH(QString, wanted);
    QFETCH(QStringList, lists);
    QFETCH(QStringList, events);
    PhoneWatch watch(wanted);
    QStringList got;
    for (const QString& list : lists) {
        QList<AdbDevice> devices;
        for (const QString& pair : list.split(QLatin1Char(','), Qt::SkipEmptyParts))
            devices.append({pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1),
                            QString()});
        got << Text(watch.update(devices));
    }
    QCOMPARE(got, events);
}

QTEST_GUILESS_MAIN(TestPhoneWatch)
#include "TestPhoneWatch.moc"
