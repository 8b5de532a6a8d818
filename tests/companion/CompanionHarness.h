#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

// The companion app's own code, translated for the host JVM, running
// against our stand-in framework classes (android/companion/test/stubs):
// a phone whose messages come from a message document, its screen open and
// serving on a free loopback port. The harness tells what the screen shows,
// one line at a time; commands on its input press buttons and answer
// dialogs.
class CompanionHarness {
public:
    // document: the phone's messages, as records of a message document;
    // holdsRole: the app is the default SMS app; wifiAddress: the phone's
    // Wi-Fi address (empty: not on Wi-Fi); sdk: its API level (0: the
    // harness's own); language: the phone's language for the app's texts.
    explicit CompanionHarness(const QByteArray& document, bool holdsRole = true,
                              bool readGranted = true, const QString& wifiAddress = {}, int sdk = 0,
                              const QString& language = {}) {
        QStringList args{"-Xverify:all",
                         "-cp",
                         QStringLiteral(COMPANION_WORK "/stubs:" COMPANION_WORK "/app.jar"),
                         "host.Harness",
                         "--port",
                         "0",
                         "--data",
                         dir_.filePath("data"),
                         "--res",
                         QStringLiteral(COMPANION_SOURCE "/res")};
        if (!document.isNull()) {
            QFile file(dir_.filePath("phone.xml"));
            if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
                qFatal("cannot write the phone's messages");
            args << "--phone" << file.fileName();
        }
        if (holdsRole)
            args << "--role";
        if (!readGranted)
            args << "--no-read";
        if (!wifiAddress.isEmpty())
            args << "--wifi" << wifiAddress;
        if (sdk > 0)
            args << "--sdk" << QString::number(sdk);
        if (!language.isEmpty())
            args << "--language" << language;
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start(QStringLiteral(JAVA_PATH), args);
        const QString ready = waitFor(QStringLiteral("ready"));
        // The status line names the loopback port, in whatever language.
        static const QRegularExpression loopback(
            QStringLiteral("^screen TextView: .*127\\.0\\.0\\.1:(\\d+)"));
        for (const QString& line : lines_)
            if (const QRegularExpressionMatch m = loopback.match(line); m.hasMatch())
                port_ = quint16(m.captured(1).toUInt());
        if (ready.isEmpty() || port_ == 0)
            qFatal("the companion app did not start: %s", qPrintable(lines_.join('\n')));
    }

    ~CompanionHarness() {
        process_.write("quit\n");
        if (!process_.waitForFinished(10000))
            process_.kill();
        process_.waitForFinished();
    }

    quint16 port() const { return port_; }
    QStringList wifiArgs() const {
        return {"--wifi", "127.0.0.1", "--port", QString::number(port_)};
    }

    // Sends a command and waits for the line that answers it.
    QString command(const QByteArray& line, const QString& answer) {
        process_.write(line + '\n');
        return waitFor(answer);
    }

    // The first line from now on that starts with prefix and holds part
    // (empty after a time-out); earlier lines are kept for lines().
    QString waitFor(const QString& prefix, const QString& part = {}, int ms = 30000) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).chopped(1);
                lines_ << line;
                if (line.startsWith(prefix) && line.contains(part))
                    return line;
            }
            if (process_.state() == QProcess::NotRunning)
                return {};
            process_.waitForReadyRead(100);
        }
        return {};
    }

    // A line seen so far that starts with prefix.
    QString findLine(const QString& prefix) const {
        for (const QString& line : lines_)
            if (line.startsWith(prefix))
                return line;
        return {};
    }

    // The phone's messages now: "_id address date type thread body" lines.
    QStringList messages() {
        const QString path = dir_.filePath("dump.txt");
        if (command("dump " + path.toUtf8(), QStringLiteral("dumped")).isEmpty())
            return {QStringLiteral("<no dump>")};
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QStringList lines() const { return lines_; }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QStringList lines_;
    quint16 port_ = 0;
};
