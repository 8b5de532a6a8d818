// Download of a 10 MB document from the stand-in on loopback against its
// pacing floor: the number of chunks times the pause after each.
#include "BenchSupport.h"
#include "PhoneSim.h"
#include "link/Client.h"
#include "transfer/SmsDownload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

using namespace trv;
using namespace trv::phonesim;
using namespace benchsupport;

namespace {

constexpr qint64 DOCUMENT_SIZE = 10'000'000;
constexpr double LIMIT = 1.05;

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    PhoneSimOptions options;
    options.port = 0;
    options.document = QByteArray(DOCUMENT_SIZE, 'x');
    PhoneSim sim(options);
    if (!sim.start())
        qFatal("phone-sim: %s", qPrintable(sim.error()));
    Client client;
    client.connectTo(QStringLiteral("127.0.0.1"), sim.port());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TrvTmpData.xml"));

    QElapsedTimer timer;
    timer.start();
    const ExchangeResult result = DownloadSmsFile(client, path);
    const qint64 elapsed = timer.nsecsElapsed();
    if (result != ExchangeResult::Completed || QFileInfo(path).size() != DOCUMENT_SIZE)
        qFatal("download incomplete");

    const qint64 chunks = (DOCUMENT_SIZE + client.recvBufferSize() - 1) / client.recvBufferSize();
    const double floorNs = double(chunks) * CHUNK_PAUSE_MS * 1e6;
    std::printf("download %lld bytes: %lld chunks, %.0f ms, pacing floor %.0f ms\n", DOCUMENT_SIZE,
                chunks, elapsed / 1e6, floorNs / 1e6);
    return Report("download", elapsed / floorNs, LIMIT) ? 0 : 1;
}
