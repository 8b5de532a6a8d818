#include "transfer/ChunkPipe.h"

#include <QTest>
#include <QXmlStreamReader>
#include <atomic>
#include <thread>

using namespace trv;

// The device between the thread that downloads and the one that parses.
class TestChunkPipe : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readerWaitsForChunksAndMeetsTheEnd();
    void parserReadsADocumentAsItArrives();
    void breakingOffReleasesBothSides_data();
    void breakingOffReleasesBothSides();
};

void TestChunkPipe::readerWaitsForChunksAndMeetsTheEnd() {
    ChunkPipe pipe;
    std::atomic<int> pushed{0};
    std::thread sender([&] {
        pipe.setExpectedSize(9);
        for (const char* chunk : {"abc", "def", "ghi"}) {
            pushed += pipe.push(QByteArrayView(chunk)) ? 1 : 0;
            std::this_thread::yield();
        }
        pipe.finish();
    });
    // The size comes before any byte, as the download announces it.
    QCOMPARE(pipe.size(), 9);
    QByteArray got;
    while (!pipe.atEnd()) {
        const QByteArray slice = pipe.read(4);
        if (slice.isEmpty())
            break;
        got += slice;
    }
    sender.join();
    QCOMPARE(pushed.load(), 3);
    QCOMPARE(got, QByteArray("abcdefghi"));
    QVERIFY(pipe.atEnd());
    QVERIFY(pipe.read(4).isEmpty());
}

// A capacity smaller than the document makes the sender wait for the reader
// again and again; the reader still sees every byte in order.
void TestChunkPipe::parserReadsADocumentAsItArrives() {
    QByteArray document = "<d>";
    for (int i = 0; i < 2000; ++i)
        document += "<m>" + QByteArray::number(i) + "</m>";
    document += "</d>";
    ChunkPipe pipe(256);
    std::atomic<bool> allTaken{true};
    std::thread sender([&] {
        for (qsizetype at = 0; at < document.size(); at += 100)
            allTaken = pipe.push(QByteArrayView(document).sliced(
                           at, std::min<qsizetype>(100, document.size() - at))) &&
                       allTaken;
        pipe.finish();
    });
    QXmlStreamReader reader(&pipe);
    int last = -1;
    bool inOrder = true;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::Characters) {
            const int n = reader.text().toInt();
            inOrder = inOrder && n == last + 1;
            last = n;
        }
    }
    sender.join();
    QVERIFY(allTaken);
    QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
    QVERIFY(inOrder);
    QCOMPARE(last, 1999);
}

void TestChunkPipe::breakingOffReleasesBothSides_data() {
    QTest::addColumn<bool>("readerWaits");
    QTest::newRow("a reader waiting for bytes") << true;
    QTest::newRow("a sender waiting for room") << false;
}

void TestChunkPipe::breakingOffReleasesBothSides() {
    QFETCH(bool, readerWaits);
    ChunkPipe pipe(4);
    std::atomic<bool> started{false};
    std::atomic<bool> endedAsBroken{false};
    std::thread waiting([&] {
        if (readerWaits) {
            started = true;
            char byte = 0;
            endedAsBroken = pipe.read(&byte, 1) == -1;
        } else {
            started = pipe.push("full");
            endedAsBroken = !pipe.push("more"); // waits for room until broken off
        }
    });
    QTRY_VERIFY(started);
    pipe.breakOff();
    waiting.join();
    QVERIFY(endedAsBroken);
    QVERIFY(pipe.isBrokenOff());
    QVERIFY(pipe.atEnd());
    QVERIFY(!pipe.push("late"));
}

QTEST_GUILESS_MAIN(TestChunkPipe)
#include "TestChunkPipe.moc"
