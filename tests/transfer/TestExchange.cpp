#include "PhoneGenerator.h"
#include "PhoneSim.h"
#include "TransferFixture.h"
#include "document/SmsBuild.h"
#include "document/SmsImport.h"
#include "link/Client.h"
#include "transfer/SmsDownload.h"
#include "transfer/SmsUpload.h"
#include "transfer/SplitReply.h"
#include "transfer/TransferError.h"
#include "transfer/UploadPayload.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTest>
#include <QXmlStreamReader>

using namespace trv;
using namespace trv::phonesim;
using namespace transfertest;

using Replies = QHash<QString, QString>;
// Types used as test data columns must be known to Qt's meta-type system. Replies needs no line
// here, since Qt handles a QHash of QString by itself.
Q_DECLARE_METATYPE(ExchangeResult)
Q_DECLARE_METATYPE(PhoneSimOptions)

namespace {

QByteArray Pattern(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    // The pattern repeats every 251 bytes, which does not divide the chunk size. Byte 0 is 0 but
    // byte 32768 is 213 (32768 % 251 = 138, 138 * 7 % 251 = 213), so a chunk repeated or written
    // in the wrong place shows up.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(i * 7 % 251);
    return bytes;
}

// A stand-in on a free loopback port and a client connected to it.
struct Link {
    TempHome home;
    std::unique_ptr<PhoneSim> sim;
    Client client;

    explicit Link(PhoneSimOptions options, int readTimeoutMs = DEFAULT_READ_TIMEOUT_MS) {
        options.host = QStringLiteral("127.0.0.1");
        options.port = 0;
        sim = std::make_unique<PhoneSim>(options);
        if (!sim->start())
            qFatal("phone-sim: %s", qPrintable(sim->error()));
        client.connectTo(QStringLiteral("127.0.0.1"), sim->port());
        client.setReadTimeout(readTimeoutMs);
    }
    QString file(const char* name) const { return home.file(QLatin1String(name)); }
};

PhoneSimOptions Serving(const QByteArray& document, const Replies& replies = {}) {
    PhoneSimOptions options;
    options.document = document;
    // Maps a command name to the line sent in place of the normal reply; commands not listed are
    // answered as usual.
    options.reply = replies;
    return options;
}

// The two commands that open a download, before the first chunk is asked for.
const QStringList kHead{QStringLiteral("GetStatue"), QStringLiteral("GetSms|1")};

QList<PhoneMessage> ParseUpload(const QByteArray& bytes, QString& terminalId) {
    QList<PhoneMessage> messages;
    QXmlStreamReader reader(bytes);
    // atEnd is also true after an XML error, so a broken document ends the loop and gives fewer
    // messages, which the count check in the caller catches.
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("item")) {
            PhoneMessage m;
            int f = 0;
            while (reader.readNextStartElement()) {
                // Fields are taken only in the order of FIELD_NAMES, since f moves on after a
                // match. A field out of place is skipped and leaves values empty, so the
                // comparison with the sent message fails. The bound is tested first and keeps f
                // inside the table when an item has further elements.
                if (f < FIELD_COUNT && reader.name() == QLatin1String(FIELD_NAMES[f]))
                    m[f++] = reader.readElementText();
                else
                    reader.skipCurrentElement();
            }
            messages << m;
        } else if (reader.name() == QLatin1String("terminalId")) {
            terminalId = reader.readElementText();
        }
    }
    return messages;
}

} // namespace

class TestExchange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void splitReply_data();
    void splitReply();
    void downloadAsksInChunksAndReportsProgress_data();
    void downloadAsksInChunksAndReportsProgress();
    void unexpectedRepliesMakeNoFile_data();
    void unexpectedRepliesMakeNoFile();
    void brokenLinkRaises_data();
    void brokenLinkRaises();
    void slowTrickleIsNotSilence();
    void fullDiskIsNamed();
    void hostileCompanionFails_data();
    void hostileCompanionFails();
    void cancelStopsAfterTheChunkInHand();
    void nothingHappensWithoutConnection();
    void uploadSendsTheDocumentInWireForm_data();
    void uploadSendsTheDocumentInWireForm();
    void wireFormIsRecognised_data();
    void wireFormIsRecognised();
    void uploadReplies_data();
    void uploadReplies();
    void emptyDocumentIsNotAnnounced();
    void cancelledUploadReadsNoReply();
    void uploadSilenceAfterLastByteRaises();
    void standInServesOneClientAfterAnother();
    void loadShapedRoundTrip();
};

void TestExchange::splitReply_data() {
    QTest::addColumn<QString>("reply");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("a final bar gives an empty last field")
        << "GetSms|" << QStringList{"GetSms", ""};
    QTest::newRow("a line without bar is one field") << "OK" << QStringList{"OK"};
    QTest::newRow("spaces belong to the field") << "a b| c" << QStringList{"a b", " c"};
    QTest::newRow("third field kept") << "SetSms|OK|x" << QStringList{"SetSms", "OK", "x"};
}

void TestExchange::splitReply() {
    QFETCH(QString, reply);
    QFETCH(QStringList, fields);
    // Starts with an old entry to show that SplitReply replaces the list and does not append to
    // it.
    QStringList out{QStringLiteral("stale")};
    SplitReply(reply, out);
    QCOMPARE(out, fields);
}

void TestExchange::downloadAsksInChunksAndReportsProgress_data() {
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("crLf");
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<QList<int>>("progress");
    QTest::newRow("size one asks for one byte")
        << 1 << false << QStringList{"GetStream|0|1"} << QList<int>{100};
    QTest::newRow("one full chunk")
        << 32768 << false << QStringList{"GetStream|0|32768"} << QList<int>{100};
    // After the first chunk 32768 of 32769 bytes are in, which is 99.99 percent. It is cut to 99,
    // so 100 is reported only when the last byte has arrived.
    QTest::newRow("one byte over a chunk")
        << 32769 << false << QStringList{"GetStream|0|32768", "GetStream|32768|1"}
        << QList<int>{99, 100};
    // Three full chunks make 98304 bytes, so the last request asks for the remaining 1696 only.
    const QStringList four{"GetStream|0|32768", "GetStream|32768|32768", "GetStream|65536|32768",
                           "GetStream|98304|1696"};
    // The percentages are cut, not rounded: 32768 of 100000 is 32.768 and gives 32, then 65536
    // gives 65 and 98304 gives 98.
    QTest::newRow("100000 bytes in four") << 100000 << false << four << QList<int>{32, 65, 98, 100};
    QTest::newRow("replies ending in CR LF read the same")
        << 100000 << true << four << QList<int>{32, 65, 98, 100};
}

void TestExchange::downloadAsksInChunksAndReportsProgress() {
    QFETCH(int, size);
    QFETCH(bool, crLf);
    QFETCH(QStringList, chunks);
    QFETCH(QList<int>, progress);
    PhoneSimOptions options = Serving(Pattern(size));
    options.crLfReplies = crLf;
    Link link(options);
    const QString path = link.file("TrvTmpData.xml");
    QList<int> reported;
    std::atomic<bool> cancel{false};
    QCOMPARE(DownloadSmsFile(
                 link.client, path, [&](int p) { reported << p; }, cancel),
             ExchangeResult::Completed);
    // The whole command list is compared, so an extra, missing or repeated request fails even if
    // the file comes out right.
    QCOMPARE(link.sim->commands(), kHead + chunks);
    QCOMPARE(reported, progress);
    QCOMPARE(ReadFile(path), Pattern(size));
}

void TestExchange::unexpectedRepliesMakeNoFile_data() {
    QTest::addColumn<Replies>("replies");
    QTest::addColumn<ExchangeResult>("result");
    QTest::addColumn<bool>("askedSize");
    const auto size = [](const char* line) { return Replies{{"GetSms", line}}; };
    QTest::newRow("lower-case ok is refused")
        << Replies{{"GetStatue", "ok"}} << ExchangeResult::UnexpectedReply << false;
    QTest::newRow("OK followed by a space is refused")
        << Replies{{"GetStatue", "OK "}} << ExchangeResult::UnexpectedReply << false;
    QTest::newRow("empty size") << size("GetSms|") << ExchangeResult::EmptyDocument << true;
    QTest::newRow("size abc") << size("GetSms|abc") << ExchangeResult::EmptyDocument << true;
    QTest::newRow("size 0") << size("GetSms|0") << ExchangeResult::EmptyDocument << true;
    // 2147483648 is one more than a signed 32-bit integer holds. It is treated like text that is
    // no number, giving size 0 and an empty document.
    QTest::newRow("size beyond 32 bits counts as 0")
        << size("GetSms|2147483648") << ExchangeResult::EmptyDocument << true;
    // Unlike the value above, -5 can be read as a number, so it is refused as a reply and not
    // taken for an empty document.
    QTest::newRow("negative size is no count of bytes")
        << size("GetSms|-5") << ExchangeResult::UnexpectedReply << true;
    QTest::newRow("size reply of one field")
        << size("GetSms") << ExchangeResult::UnexpectedReply << true;
    QTest::newRow("size reply under another name")
        << size("getsms|10") << ExchangeResult::UnexpectedReply << true;
}

void TestExchange::unexpectedRepliesMakeNoFile() {
    QFETCH(Replies, replies);
    QFETCH(ExchangeResult, result);
    QFETCH(bool, askedSize);
    Link link(Serving(Pattern(10), replies));
    const QString path = link.file("TrvTmpData.xml");
    QCOMPARE(DownloadSmsFile(link.client, path), result);
    // The file may be made only after a usable size has arrived, so none of these replies leaves
    // one behind.
    QVERIFY(!QFile::exists(path));
    // When the status is refused the size must not even be asked for.
    QCOMPARE(link.sim->commands(), askedSize ? kHead : QStringList{"GetStatue"});
}

void TestExchange::brokenLinkRaises_data() {
    QTest::addColumn<QString>("silentAt");
    QTest::addColumn<QString>("overlongAt");
    QTest::addColumn<int>("closeInChunk");
    // The value shows how far the download got: -1 before the file was made, 0 with the file made
    // but no chunk received, 32768 with one whole chunk written.
    QTest::addColumn<qint64>("fileSize"); // -1: no file
    QTest::newRow("silence after GetStatue") << "GetStatue"
                                             << "" << -1 << qint64(-1);
    QTest::newRow("silence instead of a chunk") << "GetStream"
                                                << "" << -1 << qint64(0);
    QTest::newRow("over-long size reply") << ""
                                          << "GetSms" << -1 << qint64(-1);
    // Chunks are counted from 0, so 1 closes the connection in the second one. Only the first,
    // complete chunk is in the file.
    QTest::newRow("connection closed in the second chunk") << ""
                                                           << "" << 1 << qint64(32768);
}

void TestExchange::brokenLinkRaises() {
    QFETCH(QString, silentAt);
    QFETCH(QString, overlongAt);
    QFETCH(int, closeInChunk);
    QFETCH(qint64, fileSize);
    PhoneSimOptions options = Serving(Pattern(100000));
    options.silentAt = silentAt;
    options.overlongAt = overlongAt;
    options.closeInChunk = closeInChunk;
    constexpr int timeoutMs = 300;
    Link link(options, timeoutMs);
    const QString path = link.file("TrvTmpData.xml");
    QElapsedTimer timer;
    timer.start();
    QString told;
    try {
        DownloadSmsFile(link.client, path);
    } catch (const TransferError& error) {
        told = QString::fromStdString(error.what());
    }
    // Told in words, without the protocol's command text.
    QVERIFY2(!told.isEmpty() && !told.contains(QLatin1Char('|')) && !told.contains("Get"),
             qPrintable(told));
    // One of the four chunks had arrived, and 32768 of 100000 bytes is the 32 percent named in the
    // message.
    if (closeInChunk == 1)
        QVERIFY2(told.contains("while receiving messages (32 %)"), qPrintable(told));
    // The 20 ms allow for timer inaccuracy; giving up clearly earlier than the 300 ms bound is a
    // failure.
    if (!silentAt.isEmpty())
        QVERIFY2(timer.elapsed() >= timeoutMs - 20, "gave up before the silence bound");
    QCOMPARE(QFileInfo::exists(path) ? QFileInfo(path).size() : -1, fileSize);
    // Windows does not normally allow a file that is still open to be removed, so this also checks
    // that the failed download closed it.
    if (fileSize >= 0)
        QVERIFY(QFile::remove(path));
}

void TestExchange::slowTrickleIsNotSilence() {
    // 2000 bytes in pieces of 100, 25 ms apart, take about 500 ms. Each gap is well under the 150
    // ms bound, which must start again with every piece received.
    PhoneSimOptions options = Serving(Pattern(2000));
    options.trickleMs = 25;
    options.trickleBytes = 100;
    Link link(options, 150);
    const QString path = link.file("TrvTmpData.xml");
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(DownloadSmsFile(link.client, path), ExchangeResult::Completed);
    QVERIFY(timer.elapsed() > 150); // longer than the bound in all, never silent that long
    QCOMPARE(ReadFile(path), Pattern(2000));
}

void TestExchange::fullDiskIsNamed() {
    if (!QFileInfo(QStringLiteral("/dev/full")).isWritable())
        QSKIP("this system has no writable /dev/full");
    Link link(Serving(Pattern(3 * 1024 * 1024)));
    try {
        // Every write to /dev/full fails with "No space left on device". The document's 3 * 1024 *
        // 1024 bytes are the 3 MB expected in the message.
        DownloadSmsFile(link.client, QStringLiteral("/dev/full"));
        QFAIL("a full disk was taken for success");
    } catch (const TransferError& e) {
        QVERIFY2(e.message().contains("the disk is full (3 MB needed): No space left on device"),
                 qPrintable(e.message()));
    }
}

// A companion that breaks the protocol at one step: the exchange raises
// (never Completed), within the bounds, naming what went wrong.
void TestExchange::hostileCompanionFails_data() {
    QTest::addColumn<bool>("upload");
    QTest::addColumn<PhoneSimOptions>("options");
    QTest::addColumn<QString>("reason");
    // Starts from a normal 40000 byte document, more than one chunk, and applies a single change
    // to it, so each row differs from a working companion in one respect.
    const auto with = [](auto change) {
        PhoneSimOptions options = Serving(Pattern(40000));
        change(options);
        return options;
    };
    QTest::newRow("a chunk longer than asked, by a whole record")
        << false << with([](auto& o) { o.chunkExtra = "<item><body>unasked</body></item>"; })
        << "more than the 32768 bytes asked for";
    // The document is cut to 100 bytes, so the only request asks for 100 and a single extra byte
    // must be noticed. Kept, it would end up in the file unasked.
    QTest::newRow("the last chunk longer than asked, by one byte") << false << with([](auto& o) {
        o.document = Pattern(100);
        o.chunkExtra = "x";
    }) << "more than the 100 bytes asked for";
    // A byte every 100 ms never reaches the 300 ms silence bound set in the test. Only the 600 ms
    // deadline for a whole reply can end this wait.
    QTest::newRow("the status reply drips in for ever") << false << with([](auto& o) {
        o.dripAt = QStringLiteral("GetStatue");
        o.dripMs = 100;
    }) << "longer than 600 ms";
    QTest::newRow("a chunk drips in for ever") << false << with([](auto& o) {
        o.dripAt = QStringLiteral("GetStream");
        o.dripMs = 100;
    }) << "longer than 600 ms";
    // The confirmation comes too early in all three, and only what the companion does next
    // differs. The reason given must be the early answer and not the closed, reset or stalled link
    // that follows it.
    for (const auto& [after, name] :
         {std::pair{EarlyConfirm::Close, "closes"}, std::pair{EarlyConfirm::Reset, "resets"},
          std::pair{EarlyConfirm::Idle, "reads nothing"}}) {
        QTest::addRow("upload confirmed before it was sent; then the companion %s", name)
            << true << with([after = after](auto& o) { o.earlyConfirm = after; })
            << "answered before it had received the whole";
    }
}

void TestExchange::hostileCompanionFails() {
    QFETCH(bool, upload);
    QFETCH(PhoneSimOptions, options);
    QFETCH(QString, reason);
    Link link(options, 300);
    link.client.setReplyDeadline(600);
    const QString path = link.file("TrvTmpData.xml");
    if (upload)
        WriteFile(path, "<r><sms><item><body>hello</body></item></sms></r>\r\n");
    try {
        const ExchangeResult result =
            upload ? UploadSmsFile(link.client, path) : DownloadSmsFile(link.client, path);
        QFAIL(qPrintable(QStringLiteral("ended without error: %1").arg(int(result))));
    } catch (const TransferError& e) {
        QVERIFY2(e.message().contains(reason), qPrintable(e.message()));
    }
}

void TestExchange::cancelStopsAfterTheChunkInHand() {
    Link link(Serving(Pattern(100000)));
    const QString path = link.file("TrvTmpData.xml");
    std::atomic<bool> cancel{false};
    QElapsedTimer timer;
    timer.start();
    qint64 raisedAt = 0;
    // Runs as the progress callback after the first chunk: it asks for the stop from inside the
    // download and notes the time.
    const auto raise = [&](int) {
        cancel = true;
        raisedAt = timer.elapsed();
    };
    QCOMPARE(DownloadSmsFile(link.client, path, raise, cancel), ExchangeResult::Cancelled);
    // The pause after a chunk is still kept when the cancel is already set; 5 ms are allowed for
    // the timer.
    QVERIFY(timer.elapsed() - raisedAt >= CHUNK_PAUSE_MS - 5);
    QCOMPARE(link.sim->commands(), kHead + QStringList{"GetStream|0|32768"});
    // The chunk in hand is written in full and the partial file stays, so a caller must go by the
    // result and not by the file's presence.
    QCOMPARE(ReadFile(path), Pattern(32768));
}

void TestExchange::nothingHappensWithoutConnection() {
    TempHome home;
    Client client;
    const QString path = home.file(QStringLiteral("doc.xml"));
    QCOMPARE(DownloadSmsFile(client, path), ExchangeResult::NotConnected);
    QVERIFY(!QFile::exists(path));
    // The file exists, so the result can only come from the missing connection and not from a
    // document that cannot be read.
    WriteFile(path, "<r/>\r\n");
    QCOMPARE(UploadSmsFile(client, path), ExchangeResult::NotConnected);
}

void TestExchange::uploadSendsTheDocumentInWireForm_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QByteArray>("sent");
    // The three bytes of the UTF-8 byte order mark are dropped and count neither in the bytes sent
    // nor in the announced size.
    QTest::newRow("a built document goes out after its mark, byte for byte")
        << QByteArray("\xEF\xBB\xBF<r>\r\n  <b>\xC3\xA9</b>\r\n</r>\r\n")
        << QByteArray("<r>\r\n  <b>\xC3\xA9</b>\r\n</r>\r\n");
    // LF, CR and CR LF each count as one break and become CR LF. The empty line is kept, and the
    // unfinished last line gets a break of its own.
    QTest::newRow("every line ends in CR LF, the last included")
        << QByteArray("a\nb\rc\r\n\nd") << QByteArray("a\r\nb\r\nc\r\n\r\nd\r\n");
    QTest::newRow("one break at the end gives no extra line")
        << QByteArray("a\n") << QByteArray("a\r\n");
    // One bad byte becomes the three bytes of the replacement character: 5 bytes in the file, 7
    // sent. The size can therefore be known only after the conversion.
    QTest::newRow("bytes that are not UTF-8 become replacement characters")
        << QByteArray("x\xFFy\r\n") << QByteArray("x\xEF\xBF\xBDy\r\n");
}

void TestExchange::uploadSendsTheDocumentInWireForm() {
    QFETCH(QByteArray, file);
    QFETCH(QByteArray, sent);
    Link link(Serving({}));
    const QString path = link.file("TrvTmpData.xml");
    WriteFile(path, file);
    QCOMPARE(UploadSmsFile(link.client, path), ExchangeResult::Completed);
    QCOMPARE(link.sim->lastUpload(), sent);
    // The announced size must be that of the converted bytes. If it were the file's size, the
    // companion would wait for bytes that never come or stop too early.
    QCOMPARE(link.sim->commands(),
             (QStringList{"GetStatue", QStringLiteral("SetSms|%1").arg(sent.size())}));
}

void TestExchange::wireFormIsRecognised_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("inWireForm");
    QTest::newRow("nothing") << QByteArray() << true;
    QTest::newRow("long ASCII lines")
        << QByteArray(1000, 'a') + "\r\n" + QByteArray(9, 'b') + "\r\n"
        << true;
    QTest::newRow("two, three and four byte sequences")
        << QByteArray("\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80 \xD7\xA9\r\n") << true;
    // A text without a final break needs conversion even when all its other breaks are right.
    QTest::newRow("no break at the end") << QByteArray("a\r\nb") << false;
    QTest::newRow("a lone LF") << QByteArray("abcdefghij\nk\r\n") << false;
    QTest::newRow("a lone CR") << QByteArray("abcdefghij\rk\r\n") << false;
    // This and the next two have the shape of multi-byte sequences but are not valid UTF-8, so a
    // check of lead and following bytes alone would let them through.
    QTest::newRow("an overlong sequence") << QByteArray("\xC0\xAF\r\n") << false;
    QTest::newRow("an encoded surrogate") << QByteArray("\xED\xA0\x80\r\n") << false;
    QTest::newRow("beyond U+10FFFF") << QByteArray("\xF4\x90\x80\x80\r\n") << false;
    // The lead byte promises three bytes but the break comes after two; the check must not take
    // the CR for the third.
    QTest::newRow("a sequence cut by the break") << QByteArray("\xE2\x82\r\n") << false;
}

void TestExchange::wireFormIsRecognised() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, inWireForm);
    QCOMPARE(UploadPayload::InWireForm(bytes), inWireForm);
    // Whatever the verdict, the wire form of the text is what goes out.
    const QByteArray wire = inWireForm ? bytes : UploadPayload::ToWireForm(bytes);
    QVERIFY(UploadPayload::InWireForm(wire));
}

void TestExchange::uploadReplies_data() {
    QTest::addColumn<Replies>("replies");
    QTest::addColumn<ExchangeResult>("result");
    QTest::addColumn<int>("uploads");
    QTest::newRow("a third field after SetSms OK is accepted")
        << Replies{{"SetSms", "SetSms|OK|later"}, {"SetSmsDone", "SetSms|OK|x"}}
        << ExchangeResult::Completed << 1;
    QTest::newRow("a refused announcement sends nothing")
        << Replies{{"SetSms", "SetSms|NO"}} << ExchangeResult::UnexpectedReply << 0;
    // The document has been received in full, hence one upload, yet without the exact confirmation
    // it must not be reported as completed.
    QTest::newRow("a lower-case final reply is not success")
        << Replies{{"SetSmsDone", "setsms|ok"}} << ExchangeResult::UnexpectedReply << 1;
    QTest::newRow("a status other than OK sends nothing")
        << Replies{{"GetStatue", "ok"}} << ExchangeResult::UnexpectedReply << 0;
}

void TestExchange::uploadReplies() {
    QFETCH(Replies, replies);
    QFETCH(ExchangeResult, result);
    QFETCH(int, uploads);
    Link link(Serving({}, replies));
    const QString path = link.file("TrvTmpData.xml");
    WriteFile(path, "<r/>\r\n");
    QCOMPARE(UploadSmsFile(link.client, path), result);
    QCOMPARE(link.sim->uploadCount(), uploads);
}

void TestExchange::emptyDocumentIsNotAnnounced() {
    Link link(Serving({}));
    const QString path = link.file("TrvTmpData.xml");
    // Only the byte order mark: the file is not empty, but nothing is left to send once the mark
    // is removed.
    WriteFile(path, "\xEF\xBB\xBF");
    QCOMPARE(UploadSmsFile(link.client, path), ExchangeResult::EmptyDocument);
    // The status is still asked; the emptiness shows before SetSms, so no size of 0 is announced.
    QCOMPARE(link.sim->commands(), QStringList{"GetStatue"});
}

void TestExchange::cancelledUploadReadsNoReply() {
    Link link(Serving({}), 300);
    const QString path = link.file("TrvTmpData.xml");
    WriteFile(path, QByteArray(100000, 'x') + "\r\n");
    std::atomic<bool> cancel{true};
    // Reading a reply here would wait out the bound and raise: the stand-in
    // still waits for the rest of the bytes.
    QCOMPARE(UploadSmsFile(link.client, path, cancel), ExchangeResult::Cancelled);
    // The stand-in serves one client after another: once it has heard the
    // next one, it is done with the cancelled upload.
    link.client.disconnect();
    link.client.connectTo(QStringLiteral("127.0.0.1"), link.sim->port());
    link.client.writeLine(QStringLiteral("GetStatue"));
    QTRY_COMPARE(link.sim->commands().count(QStringLiteral("GetStatue")), 2);
    QCOMPARE(link.sim->uploadCount(), 0);
}

void TestExchange::uploadSilenceAfterLastByteRaises() {
    PhoneSimOptions options = Serving({});
    options.silentAt = QStringLiteral("SetSmsDone");
    Link link(options, 300);
    const QString path = link.file("TrvTmpData.xml");
    WriteFile(path, "<r/>\r\n");
    QVERIFY_THROWS_EXCEPTION(TransferError, UploadSmsFile(link.client, path));
}

void TestExchange::standInServesOneClientAfterAnother() {
    PhoneSimOptions options = Serving(Pattern(40000));
    options.closeInChunk = 0;
    Link link(options, 500);
    const QString path = link.file("TrvTmpData.xml");
    QVERIFY_THROWS_EXCEPTION(TransferError, DownloadSmsFile(link.client, path));
    options.closeInChunk = -1;
    link.sim->setOptions(options);
    for (int round = 0; round < 2; ++round) {
        link.client.connectTo(QStringLiteral("127.0.0.1"), link.sim->port());
        QCOMPARE(DownloadSmsFile(link.client, path), ExchangeResult::Completed);
        QCOMPARE(ReadFile(path), Pattern(40000));
        link.client.disconnect();
    }
}

// A load then a sync: the phone's document comes down, is imported, built
// again from the store and sent back; every field, the phone's own date text
// included, returns as the phone sent it.
void TestExchange::loadShapedRoundTrip() {
    constexpr int count = 300;
    // The same generator gives the served document and, through message(i), the values expected at
    // the end.
    const PhoneGenerator phone(7);
    StoreFixture store;
    PhoneSimOptions options = Serving(phone.document(count));
    options.uploadDir = store.file(QStringLiteral("uploads"));
    Link link(options);
    const QString work = store.file(QStringLiteral("TrvTmpData.xml"));
    QCOMPARE(DownloadSmsFile(link.client, work), ExchangeResult::Completed);
    {
        // The inner block ends the transaction before the store is read again to build the
        // document.
        Transaction transaction(*store.db);
        ImportSmsFile(work, *store.db);
        transaction.commit();
    }
    QCOMPARE(Count(*store.db, "SmsTable"), count);
    // Removes the downloaded document, so what is uploaded can only be the file built from the
    // store.
    QFile::remove(work);
    // The template is looked for beside the test program, so it has to be placed there before the
    // test runs.
    BuildSmsFile(QDir(QCoreApplication::applicationDirPath()).filePath("TrvTempltData.xml"), work,
                 *store.db);
    QCOMPARE(UploadSmsFile(link.client, work), ExchangeResult::Completed);
    QCOMPARE(link.sim->uploadFiles().size(), 1);
    // The built file starts with a three byte mark that is not sent. The rest must match byte for
    // byte, so the builder already writes wire form.
    QCOMPARE(link.sim->lastUpload(), ReadFile(work).mid(3));

    QString terminalId;
    const QList<PhoneMessage> back = ParseUpload(link.sim->lastUpload(), terminalId);
    QCOMPARE(back.size(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(back.at(i), phone.message(i));
    QCOMPARE(terminalId, phone.terminalId());
}

// Creates a QCoreApplication without a GUI, which applicationDirPath in the round trip needs. The
// moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestExchange)
#include "TestExchange.moc"
