// Upload of a 30 MB document to the stand-in against, in the same run, a raw
// loopback send of the same bytes to a peer that reads them and answers.
#include "BenchSupport.h"
#include "PhoneGenerator.h"
#include "PhoneSim.h"
#include "link/Client.h"
#include "transfer/SmsUpload.h"
#include "transfer/UploadPayload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <thread>

using namespace trv;
using namespace trv::phonesim;
using namespace benchsupport;

namespace {

constexpr qint64 DOCUMENT_SIZE = 30'000'000;
// Highest allowed quotient of best upload time over best raw time: with raw at 20 ms, an upload of
// 36 ms gives 1.8 and passes, one of 44 ms gives 2.2 and fails.
constexpr double LIMIT = 2.0;
constexpr int ROUNDS = 3;

// A built document: the mark, then CR LF lines.
QByteArray MakeDocument() {
    QByteArray phone = PhoneGenerator().document(70'000);
    phone.replace("\n", "\r\n");
    while (phone.size() < DOCUMENT_SIZE)
        phone += phone;
    // Leaves room for the three-byte mark, then cuts behind the last whole CR LF, so the document
    // stays within DOCUMENT_SIZE and does not end inside a line.
    phone.truncate(DOCUMENT_SIZE - 3);
    phone.truncate(phone.lastIndexOf("\r\n") + 2);
    return "\xEF\xBB\xBF" + phone;
}

// Reads size bytes from one client and answers with one line.
void Sink(QTcpServer* server, qint64 size) {
    server->waitForNewConnection(-1);
    std::unique_ptr<QTcpSocket> socket(server->nextPendingConnection());
    // Qt makes the server the parent of a pending connection; clearing it leaves the unique_ptr as
    // sole owner.
    socket->setParent(nullptr);
    QByteArray in;
    in.reserve(size);
    // Five seconds without new bytes end the loop, so a stalled sender cannot hold the peer thread
    // here.
    while (in.size() < size && socket->waitForReadyRead(5000))
        in += socket->readAll();
    socket->write("OK\n");
    socket->waitForBytesWritten(5000);
    socket->waitForDisconnected(5000);
}

qint64 RawSend(const QByteArray& bytes) {
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    server.moveToThread(nullptr);
    std::thread peer([&] { Sink(&server, bytes.size()); });
    Client client;
    client.connectTo(QStringLiteral("127.0.0.1"), server.serverPort());
    QElapsedTimer timer;
    timer.start();
    client.write(bytes.constData(), bytes.size());
    client.flush();
    client.readLine();
    const qint64 elapsed = timer.nsecsElapsed();
    client.disconnect();
    peer.join();
    return elapsed;
}

qint64 Upload(PhoneSim& sim, const QString& path) {
    Client client;
    client.connectTo(QStringLiteral("127.0.0.1"), sim.port());
    QElapsedTimer timer;
    timer.start();
    const ExchangeResult result = UploadSmsFile(client, path);
    const qint64 elapsed = timer.nsecsElapsed();
    if (result != ExchangeResult::Completed)
        qFatal("upload not accepted");
    return elapsed;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TrvTmpData.xml"));
    const QByteArray document = MakeDocument();
    {
        // The inner scope closes the file, which writes out its buffer before an upload opens it
        // by path.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(document);
    }
    const QByteArray wire = document.mid(3);
    PhoneSimOptions options;
    options.port = 0;
    PhoneSim sim(options);
    if (!sim.start())
        qFatal("phone-sim: %s", qPrintable(sim.error()));

    qint64 raw = std::numeric_limits<qint64>::max(), upload = raw;
    for (int round = 0; round < ROUNDS; ++round) {
        // Both sends take turns, so a slow spell of the machine hits both, and the minimum drops
        // the disturbed rounds.
        raw = std::min(raw, RawSend(wire));
        upload = std::min(upload, Upload(sim, path));
    }
    QElapsedTimer prep;
    prep.start();
    const qsizetype prepared = UploadPayload(path).bytes().size();
    std::printf("of which preparing the bytes: %.1f ms (%lld bytes)\n", prep.nsecsElapsed() / 1e6,
                qint64(prepared));
    // The upload is expected without the mark; this compares the last round's bytes.
    if (sim.lastUpload() != wire)
        qFatal("the stand-in got other bytes");
    std::printf("upload %lld bytes: upload %.1f ms, raw loopback send %.1f ms (best of %d)\n",
                qint64(wire.size()), upload / 1e6, raw / 1e6, ROUNDS);
    return Report("upload", double(upload) / double(raw), LIMIT) ? 0 : 1;
}
