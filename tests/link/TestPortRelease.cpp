#include "link/AdbServerRelease.h"
#include "link/EnumerateConnections.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace trv;

// The socket table and the release of the adb server port. The last test
// holds the real port 5037 with the adb stand-in's server.
class TestPortRelease : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void portFromNetwork_data();
    void portFromNetwork();
    void tableRowsKeepTheSystemOrderAndOwners();
    void ourOwnListenerIsListed();
    void testBindSeesAHeldPort();
    void killAdbServers_data();
    void killAdbServers();
    void listenerOnTheServerPortIsEndedItsClientIsNot();
};

void TestPortRelease::portFromNetwork_data() {
    QTest::addColumn<quint32>("raw");
    QTest::addColumn<quint32>("port");
    QTest::newRow("adb server port") << quint32(0xAD13) << quint32(5037);
    QTest::newRow("forward port") << quint32(0xAF1F) << quint32(8111);
    QTest::newRow("low byte only") << quint32(0x0050) << quint32(0x5000);
}

void TestPortRelease::portFromNetwork() {
    QFETCH(quint32, raw);
    QFETCH(quint32, port);
    QCOMPARE(PortFromNetwork(raw), port);
}

// Captured from /proc/net/tcp: a listener on 127.0.0.1:5037, the server end
// of a connection to it, the client end (another program), one row in
// TIME_WAIT (no owner) and one unrelated socket.
static const QByteArray kTable =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout "
    "inode\n"
    "   0: 0100007F:13AD 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 "
    "111 1 0000000000000000 100 0 0 10 0\n"
    "   1: 0100007F:13AD 0100007F:9C40 01 00000000:00000000 00:00000000 00000000     0        0 "
    "222 1 0000000000000000 20 4 30 10 -1\n"
    "   2: 0100007F:9C40 0100007F:13AD 01 00000000:00000000 00:00000000 00000000     0        0 "
    "333 1 0000000000000000 20 4 30 10 -1\n"
    "   3: 0100007F:13AD 0100007F:9C41 06 00000000:00000000 03:00000DB5 00000000     0        0 "
    "0 3 0000000000000000\n"
    "   4: 00000000:0016 00000000:0000 0A 00000000:00000000 00:00000000 00000000     0        0 "
    "444 1 0000000000000000 100 0 0 10 0\n";

void TestPortRelease::tableRowsKeepTheSystemOrderAndOwners() {
    const QHash<quint64, quint32> owners{{111, 500}, {222, 500}, {333, 600}, {444, 700}};
    const TConnectionArray rows = ParseTcpTable(kTable, owners);
    QCOMPARE(rows.size(), 5);
    const TConnection& listener = rows[0];
    QCOMPARE(listener.Protocol, QString("TCP"));
    QCOMPARE(listener.ConnectionState, quint32(0x0A));
    QCOMPARE(listener.LocalAddress, quint32(0x0100007F)); // 127.0.0.1, network order
    QCOMPARE(listener.LocalRawPort, quint32(0xAD13));
    QCOMPARE(listener.RemoteAddress, quint32(0));
    QCOMPARE(rows[1].RemoteRawPort, quint32(0x409C)); // 40000
    QCOMPARE(rows[2].ProcessID, quint32(600));
    QCOMPARE(rows[3].ProcessID, quint32(0));

    QStringList pids;
    SelectAdbServerPids(rows, pids);
    // The listener and the server end count, the client end of another
    // program does not; repeats are kept.
    QCOMPARE(pids, QStringList({"500", "500", "0"}));
}

void TestPortRelease::ourOwnListenerIsListed() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    TConnectionArray rows;
    QVERIFY(GetTcpConnections(rows));
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const TConnection& row) {
        return PortFromNetwork(row.LocalRawPort) == server.serverPort();
    });
    QVERIFY(found != rows.end());
    QCOMPARE(qint64(found->ProcessID), QCoreApplication::applicationPid());
    QCOMPARE(found->ConnectionState, quint32(0x0A)); // listening
}

void TestPortRelease::testBindSeesAHeldPort() {
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const quint16 port = server.serverPort();
    QVERIFY(IsPortInUse(port));
    server.close();
    QVERIFY(!IsPortInUse(port));
}

// What a KillAdbServers run did with stand-in system calls.
struct ReleaseRecord {
    bool tableRead = false;
    QList<qint64> attempts;
    QList<qint64> awaited;
};

static TConnection Row(quint32 port, quint32 pid) {
    TConnection row;
    row.Protocol = "TCP";
    row.LocalRawPort = ((port & 0xFF) << 8) | (port >> 8);
    row.ProcessID = pid;
    return row;
}

void TestPortRelease::killAdbServers_data() {
    QTest::addColumn<bool>("inUse");
    QTest::addColumn<TConnectionArray>("rows");
    QTest::addColumn<QList<qint64>>("refusing");
    QTest::addColumn<bool>("tableRead");
    QTest::addColumn<QList<qint64>>("attempts");
    QTest::addColumn<QList<qint64>>("ended");
    const quint32 self = quint32(QCoreApplication::applicationPid());
    QTest::newRow("free port: the table is not read")
        << false << TConnectionArray{Row(5037, 10)} << QList<qint64>{} << false << QList<qint64>{}
        << QList<qint64>{};
    QTest::newRow("taken, but no row on the port")
        << true << TConnectionArray{Row(5038, 10), Row(80, 11)} << QList<qint64>{} << true
        << QList<qint64>{} << QList<qint64>{};
    QTest::newRow("no owner, this program, and one not ours to end are passed over")
        << true
        << TConnectionArray{Row(5037, 0), Row(5037, self), Row(5037, 20), Row(5037, 21),
                            Row(5037, 21)}
        << QList<qint64>{20} << true << QList<qint64>{20, 21} << QList<qint64>{21};
}

void TestPortRelease::killAdbServers() {
    QFETCH(bool, inUse);
    QFETCH(TConnectionArray, rows);
    QFETCH(QList<qint64>, refusing);
    ReleaseRecord record;
    AdbServerReleaseOps ops;
    ops.portInUse = [&](quint16 port) { return port == 5037 && inUse; };
    ops.readTable = [&](TConnectionArray& out) {
        record.tableRead = true;
        out += rows;
        return true;
    };
    ops.terminate = [&](qint64 pid) {
        record.attempts << pid;
        return !refusing.contains(pid);
    };
    ops.awaitExit = [&](const QList<qint64>& pids) { record.awaited += pids; };
    KillAdbServers(ops);
    QTEST(record.tableRead, "tableRead");
    QTEST(record.attempts, "attempts");
    QTEST(record.awaited, "ended");
}

void TestPortRelease::listenerOnTheServerPortIsEndedItsClientIsNot() {
    QProcess server;
    server.start(ADB_SIM_PATH, {"fork-server", "server"});
    QVERIFY(server.waitForStarted());
    // A program of ours connected to the server's port, once it listens.
    QTcpSocket client;
    const auto connected = [&client] {
        client.abort();
        client.connectToHost("127.0.0.1", 5037);
        return client.waitForConnected(1000);
    };
    QTRY_VERIFY_WITH_TIMEOUT(connected(), 5000);
    QVERIFY(IsPortInUse(5037));

    QStringList pids;
    FindAdbServerPids(pids);
    QVERIFY(pids.contains(QString::number(server.processId())));
    QVERIFY(!pids.contains(QString::number(QCoreApplication::applicationPid())));

    KillAdbServers();
    QVERIFY(server.waitForFinished(3000));
    QCOMPARE(server.exitStatus(), QProcess::CrashExit); // ended by a signal
}

QTEST_GUILESS_MAIN(TestPortRelease)
#include "TestPortRelease.moc"
