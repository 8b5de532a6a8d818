#include "app/AppPaths.h"
#include "link/AdbServerRelease.h"
#include "link/EnumerateConnections.h"
#include "link/LinkPorts.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

using namespace trv;

// The socket table and the release of the adb server port. The last tests
// hold this test's own adb server port (OwnLinkPorts.h) with the adb
// stand-in's server, which finds the port as adb does.
class TestPortRelease : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void portFromText_data();
    void portFromText();
    void portFromNetwork_data();
    void portFromNetwork();
    void tableRowsKeepTheSystemOrderAndOwners();
    void ourOwnListenerIsListed();
    void portInUseMeansSomeoneListens_data();
    void portInUseMeansSomeoneListens();
    void releaseAdbPort_data();
    void releaseAdbPort();
    void otherProgramsOnThePortAreLeftAlone();
    void ourAdbServerIsEndedBySigterm();
};

void TestPortRelease::portFromText_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<quint16>("port");
    QTest::newRow("unset or empty: the usual port") << QByteArray() << quint16(5037);
    QTest::newRow("a port") << QByteArray("5038") << quint16(5038);
    QTest::newRow("lowest") << QByteArray("1") << quint16(1);
    QTest::newRow("highest") << QByteArray("65535") << quint16(65535);
    QTest::newRow("leading zeros") << QByteArray("05038") << quint16(5038);
    QTest::newRow("zero") << QByteArray("0") << quint16(5037);
    QTest::newRow("too large") << QByteArray("65536") << quint16(5037);
    QTest::newRow("wraps around 16 bits") << QByteArray("70573") << quint16(5037);
    QTest::newRow("many leading zeros") << QByteArray("000000005038") << quint16(5038);
    QTest::newRow("too large for any number")
        << QByteArray("99999999999999999999") << quint16(5037);
    QTest::newRow("sign") << QByteArray("+5038") << quint16(5037);
    QTest::newRow("negative") << QByteArray("-1") << quint16(5037);
    QTest::newRow("blank around") << QByteArray(" 5038") << quint16(5037);
    QTest::newRow("host and port") << QByteArray("127.0.0.1:5038") << quint16(5037);
    QTest::newRow("hexadecimal") << QByteArray("0x13AE") << quint16(5037);
}

void TestPortRelease::portFromText() {
    QFETCH(QByteArray, text);
    QTEST(trv::portFromText(text, 5037), "port");
}

void TestPortRelease::portFromNetwork_data() {
    QTest::addColumn<quint32>("raw");
    QTest::addColumn<quint32>("port");
    // 5037 is 0x13AD; with its two bytes swapped it reads 0xAD13.
    QTest::newRow("adb server port") << quint32(0xAD13) << quint32(5037);
    QTest::newRow("forward port") << quint32(0xAF1F) << quint32(8111);
    // The byte moves up and zero moves down: 0x0050 becomes 0x5000, which is 20480 and not 80.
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
    SelectAdbServerPids(rows, pids, 5037);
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
    // The owner is looked up on the live system here, not in a hash handed to the parser.
    QCOMPARE(qint64(found->ProcessID), QCoreApplication::applicationPid());
    QCOMPARE(found->ConnectionState, quint32(0x0A)); // listening
}

namespace {

// A plain listener on a free loopback port, with SO_REUSEADDR or without
// (adb's server sets it; not every program does).
struct Listener {
    // -1 when there is no socket, either because the setup failed or because close() has run.
    int fd = -1;
    // In host order; 0 when the setup failed. It keeps its value after close(), so the port can
    // still be asked about once the listener is gone.
    quint16 port = 0;
    Listener(int family, bool reuse) {
        fd = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
        const int on = 1;
        // Has an effect on the bind only when set before it.
        if (reuse)
            ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Zeroed, so the port in it is 0 and the system picks a free one; getsockname below reads
        // back which.
        sockaddr_storage address{};
        socklen_t size = 0;
        if (family == AF_INET) {
            auto* v4 = reinterpret_cast<sockaddr_in*>(&address);
            v4->sin_family = AF_INET;
            v4->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            size = sizeof *v4;
        } else {
            auto* v6 = reinterpret_cast<sockaddr_in6*>(&address);
            v6->sin6_family = AF_INET6;
            v6->sin6_addr = in6addr_loopback;
            size = sizeof *v6;
        }
        // A failed socket() ends here as well, because bind refuses the descriptor -1. The test
        // sees the negative fd and skips.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(fd, 4) != 0) {
            close();
            return;
        }
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(family == AF_INET ? reinterpret_cast<sockaddr_in*>(&address)->sin_port
                                       : reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
    }
    ~Listener() { close(); }
    // May be called more than once: the exchange leaves -1 behind, so the destructor does not
    // close a number that has since been given to another descriptor.
    void close() {
        if (fd >= 0)
            ::close(std::exchange(fd, -1));
    }
};

// Tells whether the table has a row in state 0x06, TIME_WAIT, with this local port. It goes by
// port because such a row has no owning process. If the table can't be read, no rows are found and
// the answer is false.
bool HasTimeWaitRow(quint16 port) {
    TConnectionArray rows;
    GetTcpConnections(rows);
    return std::any_of(rows.begin(), rows.end(), [port](const TConnection& row) {
        return PortFromNetwork(row.LocalRawPort) == port && row.ConnectionState == 0x06;
    });
}

} // namespace

void TestPortRelease::portInUseMeansSomeoneListens_data() {
    QTest::addColumn<int>("family");
    QTest::addColumn<bool>("reuse");
    QTest::newRow("IPv4, SO_REUSEADDR") << int(AF_INET) << true;
    QTest::newRow("IPv4, no SO_REUSEADDR") << int(AF_INET) << false;
    // IsPortInUse gets a port and no address, so it has to notice a listener that exists on ::1
    // alone.
    QTest::newRow("IPv6 only") << int(AF_INET6) << true;
}

// In use while something listens; free once it has gone, even while the
// connection it closed first still waits out TIME_WAIT on the port (which a
// test bind, with or without SO_REUSEADDR, takes for a holder).
void TestPortRelease::portInUseMeansSomeoneListens() {
    QFETCH(int, family);
    QFETCH(bool, reuse);
    Listener server(family, reuse);
    // Happens for example where IPv6 is switched off.
    if (server.fd < 0)
        QSKIP("no loopback for this address family");

    // Plain sockets, because the test depends on which end closes first, and each close must
    // happen exactly where it is written.
    const int client = ::socket(family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_storage address{};
    socklen_t size = sizeof address;
    ::getsockname(server.fd, reinterpret_cast<sockaddr*>(&address), &size);
    // Returns before accept is called, since the system completes the connection from the backlog.
    // One thread can therefore play both ends.
    QCOMPARE(::connect(client, reinterpret_cast<sockaddr*>(&address), size), 0);
    const int accepted = ::accept(server.fd, nullptr, nullptr);
    QVERIFY(accepted >= 0);
    QVERIFY(IsPortInUse(server.port)); // its connection waits in the backlog, never accepted
    ::close(accepted);                 // the server's end closes first: its side goes to TIME_WAIT
    char byte = 0;
    QCOMPARE(::read(client, &byte, 1), ssize_t(0)); // the close has arrived
    ::close(client);
    server.close();
    // The row may show up a moment later, so it is polled for. Without this wait the last check
    // could pass although no TIME_WAIT row was there to mislead it. For IPv6 the row is not
    // awaited.
    if (family == AF_INET)
        QTRY_VERIFY_WITH_TIMEOUT(HasTimeWaitRow(server.port), 2000);
    QVERIFY(!IsPortInUse(server.port));
}

// Builds a table row with the port swapped as the system gives it: 5037 = 0x13AD becomes (0xAD <<
// 8) | 0x13 = 0xAD13. The state and addresses are left at their defaults, as the release tests use
// port and pid.
static TConnection Row(quint32 port, quint32 pid) {
    TConnection row;
    row.Protocol = "TCP";
    row.LocalRawPort = ((port & 0xFF) << 8) | (port >> 8);
    row.ProcessID = pid;
    return row;
}

// A process table: pid -> owner and program name.
using ProcessTable = QHash<qint64, ProcessIdentity>;
// The alias is needed here: the comma in QHash<qint64, ProcessIdentity> would split the macro's
// argument in two.
Q_DECLARE_METATYPE(ProcessTable)

static constexpr quint32 kUser = 1000;

void TestPortRelease::releaseAdbPort_data() {
    QTest::addColumn<bool>("inUse");
    // Whether the port becomes free after adb has been asked to stop its server.
    QTest::addColumn<bool>("freedByAdb");
    QTest::addColumn<TConnectionArray>("rows");
    QTest::addColumn<ProcessTable>("processes");
    QTest::addColumn<QList<qint64>>("stubborn"); // still running after SIGTERM
    // The operations in the order they must run. Asking whether the port is in use is not logged.
    QTest::addColumn<QStringList>("steps");
    const ProcessTable table{{10, {true, kUser, "adb"}},
                             {11, {true, kUser + 1, "adb"}},    // another user's server
                             {12, {true, kUser, "java"}},       // another tool on the port
                             {13, {false, 0, {}}},              // gone, or not ours to see
                             {14, {true, kUser, "adb-server"}}, // only the exact name counts
                             {77, {true, kUser, "adb"}}};       // this program
    // The row would qualify for a signal, so the empty step list shows that a free port ends the
    // release at once.
    QTest::newRow("free port: nothing asked, nothing read")
        << false << false << TConnectionArray{Row(5037, 10)} << table << QList<qint64>{}
        << QStringList{};
    QTest::newRow("adb stops its own server: nothing signalled")
        << true << true << TConnectionArray{Row(5037, 10)} << table << QList<qint64>{}
        << QStringList{"kill-server", "await port"};
    // Process 10 holds two rows on 5037 but is signalled once; its row on 5038 does not matter.
    // Process 0 has no identity, and 77 is left out although user and name fit, because it is the
    // caller itself.
    QTest::newRow("only this user's adb gets SIGTERM, once")
        << true << false << TConnectionArray{Row(5037, 0),  Row(5037, 11), Row(5037, 12),
                                             Row(5037, 13), Row(5037, 14), Row(5037, 77),
                                             Row(5037, 10), Row(5037, 10), Row(5038, 10)}
        << table << QList<qint64>{}
        << QStringList{"kill-server", "await port", "table", "TERM 10", "await 10"};
    // Process 10 outlives the first wait, so it gets SIGKILL and a second wait. Process 12 is
    // never touched at any stage.
    QTest::newRow("SIGKILL only to one still there after the wait")
        << true << false << TConnectionArray{Row(5037, 10), Row(5037, 12)} << table
        << QList<qint64>{10} << QStringList{"kill-server", "await port", "table",   "TERM 10",
                                            "await 10",    "KILL 10",    "await 10"};
    // With nobody to signal there is no wait for an exit either.
    QTest::newRow("no adb of ours on the port: nothing signalled")
        << true << false << TConnectionArray{Row(5037, 11), Row(5037, 12)} << table
        << QList<qint64>{} << QStringList{"kill-server", "await port", "table"};
}

void TestPortRelease::releaseAdbPort() {
    QFETCH(bool, inUse);
    QFETCH(bool, freedByAdb);
    QFETCH(TConnectionArray, rows);
    QFETCH(ProcessTable, processes);
    QFETCH(QList<qint64>, stubborn);
    QStringList steps;
    AdbServerReleaseOps ops{Paths{}};
    QCOMPARE(ops.port, adbServerPort()); // the moved port, as adb finds it
    ops.port = 5037;
    ops.ownUid = kUser;
    ops.ownPid = 77;
    ops.portInUse = [&](quint16 port) { return port == 5037 && inUse; };
    ops.askServerToStop = [&] { steps << "kill-server"; };
    ops.awaitPortFree = [&](quint16 port, int ms) {
        steps << "await port";
        return port == 5037 && ms == 2000 && freedByAdb;
    };
    ops.readTable = [&](TConnectionArray& out) {
        steps << "table";
        out += rows;
        return true;
    };
    ops.identify = [&](qint64 pid) { return processes.value(pid); };
    ops.signal = [&](qint64 pid, int number) {
        steps << QString("%1 %2")
                     .arg(number == SIGTERM   ? "TERM"
                          : number == SIGKILL ? "KILL"
                                              : "?")
                     .arg(pid);
        return true;
    };
    ops.awaitExit = [&](const QList<qint64>& pids, int ms) {
        QStringList waited;
        for (qint64 pid : pids)
            waited << QString::number(pid);
        steps << "await " + waited.join(',');
        const QList<qint64> left = ms == 2000 ? stubborn : pids;
        stubborn.clear(); // SIGKILL always works
        return left;
    };
    ReleaseAdbPort(ops);
    QTEST(steps, "steps");
}

// The adb stand-in's server, started as a program of the given name.
struct ServerProgram {
    // Declared before the process, so it is destroyed after it and the folder outlives the program
    // started from it.
    QTemporaryDir dir;
    QProcess process;
    explicit ServerProgram(const QString& name) {
        // The copy carries the given name because the release tells an adb server by its program
        // name.
        const QString path = dir.path() + "/" + name;
        QFile::copy(ADB_SIM_PATH, path);
        // The process started here is itself the listener; the SIGTERM test relies on that when it
        // looks for this pid in the table.
        process.start(path, {"fork-server", "server"});
    }
    ~ServerProgram() {
        // Ends a server that was meant to survive the release, which would otherwise hold 5037 in
        // the next test.
        process.kill();
        process.waitForFinished(3000);
    }
};

static bool ListensOnServerPort() {
    QTcpSocket client;
    client.connectToHost("127.0.0.1", adbServerPort());
    return client.waitForConnected(1000);
}

void TestPortRelease::otherProgramsOnThePortAreLeftAlone() {
    Paths paths;
    paths.adbExePath = "/nonexistent/adb"; // no adb to ask: straight to the table
    ServerProgram other("adb-sim");
    QVERIFY(other.process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ListensOnServerPort(), 5000);
    ReleaseAdbPort(paths);
    QVERIFY(!other.process.waitForFinished(500));
    QVERIFY(IsPortInUse(adbServerPort()));
}

void TestPortRelease::ourAdbServerIsEndedBySigterm() {
    Paths paths;
    paths.adbExePath = "/nonexistent/adb";
    ServerProgram server("adb");
    QVERIFY(server.process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(ListensOnServerPort(), 5000);
    QStringList pids;
    FindAdbServerPids(pids);
    QVERIFY(pids.contains(QString::number(server.process.processId())));
    QCOMPARE(IdentifyProcess(server.process.processId()).programName, QString("adb"));

    ReleaseAdbPort(paths);
    QVERIFY(server.process.waitForFinished(3000));
    QCOMPARE(server.process.exitStatus(), QProcess::CrashExit); // ended by a signal
    QCOMPARE(server.process.exitCode(), int(SIGTERM));
    QVERIFY(!IsPortInUse(adbServerPort()));
}

QTEST_GUILESS_MAIN(TestPortRelease)
#include "TestPortRelease.moc"
