#include "ScriptedPeer.h"
#include "link/Client.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTest>
#include <QThread>
#include <arpa/inet.h>
#include <atomic>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace trv;

class TestClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsReplyLines_data();
    void readsReplyLines();
    void cancelEndsAConnectThatHangs();
    void lineLengthIsBounded_data();
    void lineLengthIsBounded();
    void silenceEndsTheRead();
    void closedPeerEndsTheRead();
    void readsExactRawBytesAcrossSegments();
    void bufferedWritesArriveInOrder();
    void commandsAreAscii();
    void connectFailuresAreErrors_data();
    void connectFailuresAreErrors();
};

void TestClient::readsReplyLines_data() {
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF reads like LF") << QByteArray("OK\r\nOK\n") << QStringList{"OK", "OK"};
    QTest::newRow("a trailing space is kept") << QByteArray("OK \r\n") << QStringList{"OK "};
    QTest::newRow("only one CR is dropped") << QByteArray("a\r\r\n") << QStringList{"a\r"};
    // The accented letter is two bytes in UTF-8, and each byte gives a question mark of its own.
    QTest::newRow("bytes from 0x80 read as ?")
        << QByteArray("caf\xc3\xa9|1\n") << QStringList{"caf??|1"};
    // An empty line is returned as an empty string, not skipped.
    QTest::newRow("empty line") << QByteArray("\r\nGetSms|5\n") << QStringList{"", "GetSms|5"};
}

void TestClient::readsReplyLines() {
    QFETCH(QByteArray, sent);
    QFETCH(QStringList, lines);
    ScriptedPeer peer([&](QTcpSocket& s) {
        for (char c : sent) { // byte by byte: lines span reads
            s.write(&c, 1);
            s.flush();
        }
    });
    Client client;
    client.connectTo(QStringLiteral("127.0.0.1"), peer.port());
    for (const QString& line : lines)
        QCOMPARE(client.readLine(), line);
}

void TestClient::lineLengthIsBounded_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("accepted");
    // The bound counts the bytes before the LF, so the line on the wire may be one byte longer
    // than MAX_LINE_LENGTH.
    QTest::newRow("16384 bytes before the LF are read") << MAX_LINE_LENGTH << true;
    QTest::newRow("16385 bytes before the LF are refused") << MAX_LINE_LENGTH + 1 << false;
}

void TestClient::lineLengthIsBounded() {
    QFETCH(int, length);
    QFETCH(bool, accepted);
    ScriptedPeer peer([&](QTcpSocket& s) { s.write(QByteArray(length, 'x') + "\n"); });
    Client client;
    client.connectTo(QStringLiteral("127.0.0.1"), peer.port());
    if (accepted)
        QCOMPARE(client.readLine().size(), length);
    else
        QVERIFY_THROWS_EXCEPTION(ClientError, client.readLine());
}

void TestClient::silenceEndsTheRead() {
    ScriptedPeer peer([](QTcpSocket& s) { s.write("partial"); });
    peer.keepOpen();
    Client client;
    client.setReadTimeout(300);
    client.connectTo(QStringLiteral("127.0.0.1"), peer.port());
    QElapsedTimer timer;
    timer.start();
    QVERIFY_THROWS_EXCEPTION(ClientError, client.readLine());
    QVERIFY(timer.elapsed() >= 250);
    client.disconnect();
}

void TestClient::closedPeerEndsTheRead() {
    ScriptedPeer peer([](QTcpSocket& s) { s.write("OK\n"); });
    Client client;
    client.connectTo(QStringLiteral("127.0.0.1"), peer.port());
    QCOMPARE(client.readLine(), QStringLiteral("OK"));
    QVERIFY_THROWS_EXCEPTION(ClientError, client.readLine());
    QVERIFY(!client.isConnected());
}

void TestClient::readsExactRawBytesAcrossSegments() {
    QByteArray document(100000, Qt::Uninitialized);
    for (int i = 0; i < document.size(); ++i)
        document[i] = char(i * 7);
    ScriptedPeer peer([&](QTcpSocket& s) {
        s.write("GetSms|100000\n");
        for (int at = 0; at < document.size(); at += 777) {
            s.write(document.mid(at, 777));
            s.flush();
        }
        s.write("after\n");
    });
    Client client;
    client.connectTo(QStringLiteral("127.0.0.1"), peer.port());
    QCOMPARE(client.readLine(), QStringLiteral("GetSms|100000"));
    QByteArray got(document.size(), '\0');
    client.readBytes(got.data(), 40000);
    client.readBytes(got.data() + 40000, got.size() - 40000);
    QCOMPARE(got, document);
    QCOMPARE(client.readLine(), QStringLiteral("after"));
}

void TestClient::bufferedWritesArriveInOrder() {
    QByteArray document(200000, Qt::Uninitialized);
    for (int i = 0; i < document.size(); ++i)
        document[i] = char('a' + i % 26);
    QByteArray received;
    {
        ScriptedPeer peer([&](QTcpSocket& s) {
            received = ScriptedPeer::Receive(s, document.size());
            s.write("SetSms|OK\n");
        });
        Client client;
        client.connectTo(QStringLiteral("127.0.0.1"), peer.port());
        for (char c : document)
            client.write(&c, 1);
        // A read sends what is still buffered before it waits.
        QCOMPARE(client.readLine(), QStringLiteral("SetSms|OK"));
    }
    QCOMPARE(received, document);
}

void TestClient::commandsAreAscii() {
    QByteArray received;
    {
        ScriptedPeer peer([&](QTcpSocket& s) { received = ScriptedPeer::Receive(s, 11); });
        Client client;
        client.connectTo(QStringLiteral("localhost"), peer.port());
        client.writeLine(QStringLiteral("GetSms|\u00e91"));
    }
    QCOMPARE(received, QByteArray("GetSms|?1\r\n"));
}

void TestClient::connectFailuresAreErrors_data() {
    QTest::addColumn<QString>("host");
    QTest::newRow("a port nobody listens on") << "127.0.0.1";
    QTest::newRow("a host name") << "phone.example";
    // The same released port is used here, so the row shows that a ClientError comes, not at which
    // step the address fails.
    QTest::newRow("an IPv6 address") << "::1";
}

void TestClient::connectFailuresAreErrors() {
    QFETCH(QString, host);
    // Take a free port and let it go again.
    quint16 port;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    Client client;
    try {
        client.connectTo(host, port);
        QFAIL("connected");
    } catch (const ClientError& error) {
        QVERIFY(!error.message().isEmpty());
    }
    QVERIFY(!client.isConnected());
}

// A listener whose queue is full drops the next attempt's handshake, and
// the system would try again for minutes: the user's Cancel ends the
// attempt at once.
void TestClient::cancelEndsAConnectThatHangs() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof addr;
    QCOMPARE(::bind(listener, reinterpret_cast<sockaddr*>(&addr), size), 0);
    QCOMPARE(::listen(listener, 0), 0);
    QCOMPARE(::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &size), 0);
    std::vector<int> fillers; // never accepted
    for (int i = 0; i < 3; ++i) {
        const int filler = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(filler, F_SETFL, O_NONBLOCK);
        ::connect(filler, reinterpret_cast<sockaddr*>(&addr), size);
        fillers.push_back(filler);
    }
    QThread::msleep(100); // the handshakes that the queue takes are done
    const auto closeAll = qScopeGuard([&] {
        for (int filler : fillers)
            ::close(filler);
        ::close(listener);
    });
    std::atomic<bool> cancel{false};
    std::atomic<bool> raised{false};
    std::thread user([&] {
        QThread::msleep(300);
        raised.store(true);
        cancel.store(true);
    });
    QElapsedTimer clock;
    clock.start();
    trv::Client client;
    QString error;
    try {
        client.connectTo(QStringLiteral("127.0.0.1"), ntohs(addr.sin_port), &cancel);
    } catch (const trv::ClientError& failure) {
        error = failure.message();
    }
    const bool beforeCancel = !raised.load();
    user.join();
    if (beforeCancel)
        QSKIP("the system took or refused the attempt at once");
    QVERIFY2(clock.elapsed() < 5000, "the attempt was waited for");
    QCOMPARE(error, QStringLiteral("Connecting was cancelled."));
    QVERIFY(!client.isConnected());
    QVERIFY(client.host().isEmpty());
}

QTEST_GUILESS_MAIN(TestClient)
#include "TestClient.moc"
