/*
 * Plays the phone's side of a message transfer on a thread of its own, with options that make it
 * misbehave on purpose. start launches run, which listens and serves one client at a time; serve
 * cuts the input into lines and handle answers them. No event loop runs on that thread, so the
 * sockets are driven by short blocking waits. Commands, uploads, options and the error text are
 * shared with the calling threads under mutex_. Once handle returns false, the connection is still
 * read but no longer answered.
 */
#include "PhoneSim.h"

#include <QDir>
#include <QHostAddress>
#include <QSaveFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#endif

namespace trv::phonesim {
namespace {

constexpr int POLL_MS = 50; // how often blocking waits look at the stop request

// A timeout on a live connection just means another wait; false means the connection ended with
// bytes unsent.
bool Flush(QTcpSocket& socket) {
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(POLL_MS) &&
            socket.state() != QAbstractSocket::ConnectedState)
            return false;
    }
    return true;
}

// One byte now and then, never a line end, until the client leaves.
bool Drip(QTcpSocket& socket, const PhoneSimOptions& options, const std::atomic<bool>& stopping) {
    while (!stopping && socket.state() == QAbstractSocket::ConnectedState) {
        socket.write("x");
        Flush(socket);
        // The pause is cut into 50 ms pieces so that a stop is noticed within one of them.
        for (int waited = 0; waited < options.dripMs && !stopping; waited += POLL_MS)
            QThread::msleep(POLL_MS);
    }
    // False however the loop ended, so serve gives no further answers on this connection.
    return false;
}

// With trickleMs above 0 the bytes go in pieces with a pause after each: 10 bytes at trickleBytes
// 4 leave as 4, 4 and 2. trickleBytes has to be above 0 then, or the loop would not advance.
bool Send(QTcpSocket& socket, const QByteArray& bytes, const PhoneSimOptions& options) {
    if (options.trickleMs <= 0) {
        socket.write(bytes);
        return Flush(socket);
    }
    for (qsizetype at = 0; at < bytes.size(); at += options.trickleBytes) {
        socket.write(bytes.mid(at, options.trickleBytes));
        if (!Flush(socket))
            return false;
        QThread::msleep(options.trickleMs);
    }
    return true;
}

} // namespace

PhoneSim::PhoneSim(PhoneSimOptions options) : options_(std::move(options)) {}

PhoneSim::~PhoneSim() {
    // Destroying a std::thread that is still joinable ends the process, so it is joined here.
    stop();
}

bool PhoneSim::start() {
    // Assigning over a joinable std::thread would end the process, so an earlier run is joined
    // first. That has to happen before stopping_ is cleared, or the old thread could miss the
    // request.
    stop();
    stopping_ = false;
    auto ready = std::make_shared<std::atomic<int>>(0); // 0 waiting, 1 listening, -1 failed
    thread_ = std::thread([this, ready] { run(ready); });
    while (ready->load() == 0)
        QThread::msleep(1);
    if (ready->load() < 0) {
        // A failed run returns by itself; joining it leaves thread_ free for another start.
        thread_.join();
        return false;
    }
    return true;
}

void PhoneSim::stop() {
    stopping_ = true;
    // Not joinable before the first start or after an earlier stop, so repeated calls do no harm.
    if (thread_.joinable())
        thread_.join();
}

QString PhoneSim::error() const {
    QMutexLocker lock(&mutex_);
    return error_;
}

void PhoneSim::setOptions(const PhoneSimOptions& options) {
    // serve copies the options once per connection, so a change reaches the next client, not the
    // current one. Host and port are read when run begins and need a new start.
    QMutexLocker lock(&mutex_);
    options_ = options;
}

PhoneSimOptions PhoneSim::currentOptions() const {
    QMutexLocker lock(&mutex_);
    return options_;
}

QStringList PhoneSim::commands() const {
    QMutexLocker lock(&mutex_);
    return commands_;
}

void PhoneSim::clearCommands() {
    QMutexLocker lock(&mutex_);
    commands_.clear();
}

int PhoneSim::uploadCount() const {
    QMutexLocker lock(&mutex_);
    return uploadCount_;
}

QByteArray PhoneSim::lastUpload() const {
    QMutexLocker lock(&mutex_);
    return lastUpload_;
}

QStringList PhoneSim::uploadFiles() const {
    QMutexLocker lock(&mutex_);
    return uploadFiles_;
}

void PhoneSim::run(std::shared_ptr<std::atomic<int>> ready) {
    // Created on this thread, since a Qt socket has to be used on the thread it belongs to.
    QTcpServer server;
    const PhoneSimOptions options = currentOptions();
    if (!server.listen(QHostAddress(options.host), options.port)) {
        QMutexLocker lock(&mutex_);
        // Set before ready, so the text is there when start returns false.
        error_ = server.errorString();
        ready->store(-1);
        return;
    }
    // Read back from the server, since port 0 lets the system choose one. Stored before ready, so
    // it is known once start returns.
    port_ = server.serverPort();
    ready->store(1);
    while (!stopping_) {
        if (!server.waitForNewConnection(POLL_MS))
            continue;
        std::unique_ptr<QTcpSocket> socket(server.nextPendingConnection());
        // Detached from the server, which leaves the unique_ptr as the one owner.
        socket->setParent(nullptr);
        serve(*socket);
    }
}

// One client: command lines until it leaves (or the stand-in stops).
void PhoneSim::serve(QTcpSocket& socket) {
    const PhoneSimOptions options = currentOptions();
    int chunkIndex = 0;
    bool answering = true;
    while (!stopping_) {
        // Buffered lines come before the state check, so commands sent just before the client left
        // are still handled.
        if (!socket.canReadLine()) {
            if (socket.state() != QAbstractSocket::ConnectedState)
                return;
            socket.waitForReadyRead(POLL_MS);
            continue;
        }
        QByteArray line = socket.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        const QString command = QString::fromLatin1(line);
        {
            // Commands are recorded even when no answer will follow. The lock ends with this block
            // because handle may reach keepUpload, which takes the same mutex.
            QMutexLocker lock(&mutex_);
            commands_ << command;
        }
        // After a silence or a broken step the stand-in only listens.
        if (answering)
            answering = handle(socket, command, options, chunkIndex);
    }
}

namespace {

// Answers a step with its proper line, unless the options ask for silence
// (false: nothing more is said on this connection), another line or an
// over-long one.
bool Reply(QTcpSocket& socket, const QString& step, const QString& proper,
           const PhoneSimOptions& options, const std::atomic<bool>& stopping) {
    // Silence wins over dripping, dripping over the over-long line, and that over a replaced text;
    // the proper answer comes last.
    if (options.silentAt == step)
        return false;
    if (options.dripAt == step)
        return Drip(socket, options, stopping);
    QByteArray line;
    if (options.overlongAt == step)
        line = QByteArray(CLIENT_LINE_LIMIT + 100, 'x');
    else
        line = options.reply.value(step, proper).toLatin1();
    line += options.crLfReplies ? "\r\n" : "\n";
    return Send(socket, line, options);
}

// Closes with RST instead of FIN: a lingering time of 0 drops the connection.
void ResetConnection(QTcpSocket& socket) {
#ifdef Q_OS_UNIX
    // On, with zero seconds. It has to be set before abort, which closes the descriptor it applies
    // to.
    const linger hard{1, 0};
    ::setsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
#endif
    socket.abort();
}

// Says the upload is in before any of it has come, then leaves as asked.
bool ConfirmEarly(QTcpSocket& socket, const QString& accepted, const PhoneSimOptions& options) {
    const QByteArray line = accepted.toLatin1() + (options.crLfReplies ? "\r\n" : "\n");
    // Sent twice: once as the acceptance and once as the confirmation that otherwise follows the
    // upload with the same text.
    Send(socket, line + line, options);
    switch (options.earlyConfirm) {
    case EarlyConfirm::Close:
        socket.disconnectFromHost();
        return false;
    case EarlyConfirm::Reset:
        ResetConnection(socket);
        return false;
    case EarlyConfirm::Idle:
    case EarlyConfirm::No:
        break;
    }
    // For Idle the connection stays open, and serve goes on reading without answering.
    return false;
}

bool ReadExactly(QTcpSocket& socket, qint64 size, QByteArray& out,
                 const std::atomic<bool>& stopping) {
    out.clear();
    out.reserve(size);
    // Buffered bytes are taken before the state is checked, so a client that sent everything and
    // left still gives a full read. A stop or an early end gives false.
    while (out.size() < size && !stopping) {
        if (socket.bytesAvailable() > 0) {
            out += socket.read(size - out.size());
            continue;
        }
        if (socket.state() != QAbstractSocket::ConnectedState)
            return false;
        socket.waitForReadyRead(POLL_MS);
    }
    return out.size() == size;
}

} // namespace

bool PhoneSim::handle(QTcpSocket& socket, const QString& command, const PhoneSimOptions& options,
                      int& chunkIndex) {
    // split gives at least one field even for an empty line, so at(0) is valid.
    const QStringList fields = command.split(QLatin1Char('|'));
    const QString step = fields.at(0);
    // Matched against the whole line, where the other steps go by the first field.
    if (command == QLatin1String(STEP_STATUS))
        return Reply(socket, step, QStringLiteral("OK"), options, stopping_);
    if (step == QLatin1String(STEP_SIZE))
        return Reply(socket, step, QStringLiteral("GetSms|%1").arg(options.document.size()),
                     options, stopping_);
    // Field 1 is the offset and field 2 the length; with fewer fields the command falls through to
    // the unknown reply.
    if (step == QLatin1String(STEP_CHUNK) && fields.size() >= 3) {
        // A chunk is raw bytes without a line end, so it bypasses Reply and needs these two checks
        // of its own.
        if (options.silentAt == step)
            return false;
        if (options.dripAt == step)
            return Drip(socket, options, stopping_);
        // mid clips at the document's end: of 100 bytes, offset 90 and length 20 give 10, and an
        // offset past the end gives none.
        const QByteArray chunk =
            options.document.mid(fields.at(1).toLongLong(), fields.at(2).toLongLong());
        // Counted from 0 over the connection: closeInChunk 2 breaks off the third chunk after half
        // its bytes, and a negative value breaks none.
        if (chunkIndex++ == options.closeInChunk) {
            Send(socket, chunk.left(chunk.size() / 2), options);
            socket.disconnectFromHost();
            return false;
        }
        return Send(socket, chunk + options.chunkExtra, options);
    }
    if (step == QLatin1String(STEP_ANNOUNCE) && fields.size() >= 2) {
        const QString accepted = QStringLiteral("SetSms|OK");
        QByteArray upload;
        if (options.earlyConfirm != EarlyConfirm::No)
            return ConfirmEarly(socket, accepted, options);
        // The acceptance goes out first; after it the socket carries the announced number of raw
        // bytes, which must not be read as lines.
        if (!Reply(socket, step, accepted, options, stopping_) ||
            !ReadExactly(socket, fields.at(1).toLongLong(), upload, stopping_))
            return false;
        // Kept before the reply, so whoever got the reply finds the upload.
        keepUpload(upload, options);
        // Looked up under STEP_UPLOADED, not the command's own step, so the options can name this
        // second reply.
        return Reply(socket, QLatin1String(STEP_UPLOADED), accepted, options, stopping_);
    }
    // "foo|1" is answered with "Unknown|foo", and the options for silence and other replies apply
    // to it too.
    return Reply(socket, step, QStringLiteral("Unknown|%1").arg(step), options, stopping_);
}

void PhoneSim::keepUpload(const QByteArray& bytes, const PhoneSimOptions& options) {
    QString path;
    if (!options.uploadDir.isEmpty()) {
        QDir().mkpath(options.uploadDir);
        // uploadCount takes mutex_ itself, so it is called before the lock below; locking a QMutex
        // twice on one thread would deadlock. The first upload becomes upload-1.xml.
        const int number = uploadCount() + 1;
        path = QDir(options.uploadDir).filePath(QStringLiteral("upload-%1.xml").arg(number));
        QSaveFile file(path);
        // QSaveFile puts the file in place at commit, so a failed write leaves no partial upload
        // under that name. The upload is still counted and kept in memory, but gets no entry in
        // uploadFiles_.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
            path.clear();
    }
    QMutexLocker lock(&mutex_);
    ++uploadCount_;
    lastUpload_ = bytes;
    if (!path.isEmpty())
        uploadFiles_ << path;
}

} // namespace trv::phonesim
