// The companion app's stand-in as a program: serves a message document (from
// a file or a generated phone), keeps uploads, misbehaves on demand.
#include "PhoneGenerator.h"
#include "PhoneSim.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

using namespace trv::phonesim;

namespace {

void AddOptions(QCommandLineParser& parser) {
    parser.addHelpOption();
    parser.addOptions({
        {"host", "IPv4 address to listen on.", "address", QLatin1String(DEFAULT_HOST)},
        {"port", "Port to listen on (0: any free one).", "port", QString::number(DEFAULT_PORT)},
        {"file", "Serve this message document.", "path"},
        {"messages", "Serve a generated phone with this many messages.", "count", "200"},
        {"seed", "Seed of the generated phone.", "number", "1"},
        {"threads", "Conversations of the generated phone.", "count",
         QString::number(PhoneGenerator::DEFAULT_THREADS)},
        {"uploads", "Keep uploaded documents in this folder.", "folder",
         QDir::temp().filePath(QStringLiteral("phone-sim-uploads"))},
        {"crlf", "End reply lines with CR LF instead of LF."},
        {"silent-at",
         "Never answer this step (GetStatue, GetSms, GetStream, SetSms, "
         "SetSmsDone).",
         "step"},
        {"reply", "Answer a step with this line instead, as STEP=LINE.", "step=line"},
        {"overlong-at", "Answer this step with an over-long line.", "step"},
        {"close-in-chunk", "Close the connection halfway through this chunk (0 = first).", "n"},
        {"trickle-ms", "Send replies a few bytes at a time, pausing this long.", "ms", "0"},
        {"chunk-extra", "Send these bytes after every chunk, unasked.", "text"},
        {"drip-at", "Answer this step one byte at a time, never ending the line.", "step"},
        {"drip-ms", "The pause between two dripped bytes.", "ms", "2000"},
        {"early-confirm", "Confirm the upload before it comes, then close, reset or idle.", "what"},
    });
}

bool ReadDocument(const QCommandLineParser& parser, PhoneSimOptions& options) {
    if (!parser.isSet("file")) {
        options.document =
            PhoneGenerator(parser.value("seed").toUInt(), parser.value("threads").toInt())
                .document(parser.value("messages").toLongLong());
        return true;
    }
    QFile file(parser.value("file"));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    options.document = file.readAll();
    return true;
}

PhoneSimOptions OptionsFrom(const QCommandLineParser& parser) {
    PhoneSimOptions options;
    options.host = parser.value("host");
    options.port = quint16(parser.value("port").toUInt());
    options.uploadDir = parser.value("uploads");
    options.crLfReplies = parser.isSet("crlf");
    options.silentAt = parser.value("silent-at");
    options.overlongAt = parser.value("overlong-at");
    options.closeInChunk =
        parser.isSet("close-in-chunk") ? parser.value("close-in-chunk").toInt() : -1;
    options.trickleMs = parser.value("trickle-ms").toInt();
    options.chunkExtra = parser.value("chunk-extra").toUtf8();
    options.dripAt = parser.value("drip-at");
    options.dripMs = parser.value("drip-ms").toInt();
    const QString early = parser.value("early-confirm");
    options.earlyConfirm = early == QLatin1String("close")   ? EarlyConfirm::Close
                           : early == QLatin1String("reset") ? EarlyConfirm::Reset
                           : early == QLatin1String("idle")  ? EarlyConfirm::Idle
                                                             : EarlyConfirm::No;
    for (const QString& pair : parser.values("reply")) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        if (eq > 0)
            options.reply.insert(pair.left(eq), pair.mid(eq + 1));
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("phone-sim"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Plays the companion app on the phone."));
    AddOptions(parser);
    parser.process(app);

    PhoneSimOptions options = OptionsFrom(parser);
    if (!ReadDocument(parser, options)) {
        std::fprintf(stderr, "phone-sim: cannot read %s\n", qPrintable(parser.value("file")));
        return 2;
    }
    PhoneSim sim(options);
    if (!sim.start()) {
        std::fprintf(stderr, "phone-sim: cannot listen: %s\n", qPrintable(sim.error()));
        return 1;
    }
    std::printf("phone-sim listening on %s:%u, uploads kept in %s\n", qPrintable(options.host),
                unsigned(sim.port()), qPrintable(QDir::toNativeSeparators(options.uploadDir)));
    std::fflush(stdout);
    return app.exec();
}
