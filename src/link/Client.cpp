#include "link/Client.h"

#include "link/LinkText.h"
#include "link/ReplyLine.h"

#include <QHostAddress>
#include <QtEndian>
#include <chrono>
#include <cstring>

#ifdef Q_OS_WIN
#include <winsock2.h>
#include <ws2tcpip.h>
using socklen_t = int;
namespace {
constexpr qintptr kInvalid = qintptr(INVALID_SOCKET);
int LastError() {
    return WSAGetLastError();
}
void CloseSocket(qintptr s) {
    closesocket(SOCKET(s));
}
int PollOne(pollfd* fd, int timeoutMs) {
    return WSAPoll(fd, 1, timeoutMs);
}
void SetBlocking(qintptr s, bool blocking) {
    u_long nonBlocking = blocking ? 0 : 1;
    ioctlsocket(SOCKET(s), FIONBIO, &nonBlocking);
}
bool InProgress(int code) {
    return code == WSAEWOULDBLOCK;
}
constexpr int kSendFlags = 0;
QString SystemText(int code) {
    return QStringLiteral("socket error %1").arg(code);
}
bool Interrupted(int) {
    return false;
}
struct WinsockInit {
    WinsockInit() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
} winsockInit;
} // namespace
#else
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
namespace {
constexpr qintptr kInvalid = -1;
int LastError() {
    return errno;
}
void CloseSocket(qintptr s) {
    ::close(int(s));
}
int PollOne(pollfd* fd, int timeoutMs) {
    return ::poll(fd, 1, timeoutMs);
}
void SetBlocking(qintptr s, bool blocking) {
    const int flags = ::fcntl(int(s), F_GETFL);
    ::fcntl(int(s), F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK);
}
bool InProgress(int code) {
    return code == EINPROGRESS;
}
// A peer that closed must give an error, not end the process.
constexpr int kSendFlags = MSG_NOSIGNAL;
QString SystemText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}
bool Interrupted(int code) {
    return code == EINTR;
}
} // namespace
#endif

namespace trv {
namespace {

// A monotonic clock in ms: reply deadlines must not move with the wall clock.
qint64 NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Writes are gathered up to this size before they go to the system.
constexpr qsizetype OUT_BUFFER_LIMIT = 64 * 1024;

sockaddr_in ResolveIpv4(const QString& host, quint16 port) {
    QHostAddress address;
    // setAddress reads numeric addresses only and looks up no names, so "localhost" is mapped by
    // hand and other host names are refused.
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        address = QHostAddress(QHostAddress::LocalHost);
    else if (!address.setAddress(host) || address.protocol() != QAbstractSocket::IPv4Protocol)
        throw ClientError(LinkText::tr("\"%1\" is not an IPv4 address.").arg(host));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = qToBigEndian(port);
    addr.sin_addr.s_addr = qToBigEndian(address.toIPv4Address());
    return addr;
}

enum class Pending { Nothing, Data, Closed };

// What waits on the socket, without waiting for it.
Pending PeekSocket(qintptr socket) {
    pollfd fd{};
    fd.fd = decltype(fd.fd)(socket);
    fd.events = POLLIN;
    if (PollOne(&fd, 0) <= 0)
        return Pending::Nothing;
    // POLLHUP alone is not taken as closed: bytes sent before the peer hung up may still wait, and
    // the peek below finds them.
    if (fd.revents & (POLLERR | POLLNVAL))
        return Pending::Closed;
    // Readable with nothing to read means the peer has closed.
    char probe;
    // MSG_PEEK leaves the byte in the system's queue for the next real read. The decltype only
    // names the platform's socket type; no socket is created by it.
    const auto n = ::recv(decltype(::socket(0, 0, 0))(socket), &probe, 1, MSG_PEEK);
    return n > 0 ? Pending::Data : Pending::Closed;
}

} // namespace

Client::Client() = default;

Client::~Client() {
    disconnect();
}

void Client::connectTo(const QString& host, quint16 port, const std::atomic<bool>* cancel) {
    disconnect();
    host_.clear();
    const sockaddr_in addr = ResolveIpv4(host, port);
    const auto s = qintptr(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP));
    if (s == kInvalid)
        throw ClientError(SystemText(LastError()));
    // With a cancel flag the attempt is waited for in short steps, so the
    // user's Cancel ends it (the system may take minutes to give up).
    if (cancel)
        SetBlocking(s, false);
    int rc;
    do {
        rc = ::connect(decltype(::socket(0, 0, 0))(s), reinterpret_cast<const sockaddr*>(&addr),
                       sizeof addr);
    } while (rc != 0 && Interrupted(LastError()));
    if (rc != 0 && cancel && InProgress(LastError()))
        rc = awaitConnect(s, *cancel);
    if (cancel)
        SetBlocking(s, true);
    if (rc != 0) {
        const int error = rc > 0 ? rc : LastError();
        if (cancel && cancel->load()) {
            CloseSocket(s);
            throw ClientError(LinkText::tr("Connecting was cancelled."));
        }
        CloseSocket(s);
        throw ClientError(LinkText::tr("Cannot connect to %1 port %2: %3")
                              .arg(host)
                              .arg(port)
                              .arg(SystemText(error)));
    }
    socket_ = s;
    host_ = host;
}

// 0 once connected, else the system's error; the flag ends the wait.
int Client::awaitConnect(qintptr s, const std::atomic<bool>& cancel) {
    for (;;) {
        if (cancel.load())
            return -1;
        pollfd fd{};
        fd.fd = decltype(fd.fd)(s);
        fd.events = POLLOUT;
        const int ready = PollOne(&fd, CONNECT_STEP_MS);
        if (ready < 0 && !Interrupted(LastError()))
            return LastError();
        if (ready <= 0)
            continue;
        int error = 0;
        socklen_t size = sizeof error;
        ::getsockopt(decltype(::socket(0, 0, 0))(s), SOL_SOCKET, SO_ERROR,
                     reinterpret_cast<char*>(&error), &size);
        return error;
    }
}

void Client::disconnect() {
    if (socket_ != kInvalid)
        CloseSocket(socket_);
    socket_ = kInvalid;
    in_.clear();
    inStart_ = 0;
    out_.clear();
}

bool Client::isConnected() const {
    if (socket_ == kInvalid)
        return false;
    if (in_.size() > inStart_)
        return true; // unread data: still usable
    return PeekSocket(socket_) != Pending::Closed;
}

void Client::requireOpen() const {
    if (socket_ == kInvalid)
        throw ClientError(LinkText::tr("Not connected to the phone."));
}

void Client::writeLine(const QString& line) {
    QByteArray bytes;
    bytes.reserve(line.size() + 2);
    for (QChar c : line)
        bytes.append(c.unicode() < 0x80 ? char(c.unicode()) : '?');
    bytes.append("\r\n");
    write(bytes.constData(), bytes.size());
    flush();
}

void Client::write(const char* data, qint64 size) {
    requireOpen();
    out_.append(data, qsizetype(size));
    if (out_.size() >= OUT_BUFFER_LIMIT)
        flush();
}

void Client::flush() {
    if (out_.isEmpty())
        return;
    const QByteArray pending = std::exchange(out_, QByteArray());
    sendAll(pending.constData(), pending.size());
}

void Client::sendAll(const char* data, qint64 size) {
    requireOpen();
    while (size > 0) {
        pollfd fd{};
        fd.fd = decltype(fd.fd)(socket_);
        fd.events = POLLOUT;
        // The read time-out also bounds each wait for room to send. It starts anew after every
        // piece, so a long transfer has no limit as a whole.
        const int ready = PollOne(&fd, readTimeoutMs_);
        if (ready == 0)
            throw ClientError(LinkText::tr("The phone stopped taking data."));
        if (ready < 0 && Interrupted(LastError()))
            continue;
        // send may take fewer bytes than offered, so the loop moves on by what it reports. The cap
        // of 1 MiB keeps the length within an int.
        const auto sent = ::send(decltype(::socket(0, 0, 0))(socket_), data,
                                 int(std::min<qint64>(size, 1 << 20)), kSendFlags);
        if (sent < 0) {
            if (Interrupted(LastError()))
                continue;
            throw ClientError(
                LinkText::tr("Sending to the phone failed: %1").arg(SystemText(LastError())));
        }
        data += sent;
        size -= sent;
    }
}

bool Client::hasUnreadBytes() const {
    if (in_.size() > inStart_)
        return true;
    return socket_ != kInvalid && PeekSocket(socket_) == Pending::Data;
}

void Client::fill(qint64 deadlineAt) {
    requireOpen();
    flush(); // a request still in the buffer would never be answered
    if (inStart_ > 0 && inStart_ == in_.size()) {
        in_.clear();
        inStart_ = 0;
    } else if (inStart_ > CLIENT_RECV_BUFFER_SIZE) {
        in_.remove(0, inStart_);
        inStart_ = 0;
    }
    for (;;) {
        const qint64 left = deadlineAt - NowMs();
        if (left <= 0)
            throw ClientError(LinkText::tr("The phone took longer than %1 ms to send one reply.")
                                  .arg(replyDeadlineMs_));
        pollfd fd{};
        fd.fd = decltype(fd.fd)(socket_);
        fd.events = POLLIN;
        const int ready = PollOne(&fd, int(std::min<qint64>(readTimeoutMs_, left)));
        if (ready == 0 && left <= readTimeoutMs_)
            continue; // the deadline has come: said above
        if (ready == 0)
            throw ClientError(
                LinkText::tr("The phone did not answer within %1 ms.").arg(readTimeoutMs_));
        if (ready < 0) {
            if (Interrupted(LastError()))
                continue;
            throw ClientError(SystemText(LastError()));
        }
        const qsizetype old = in_.size();
        in_.resize(old + CLIENT_RECV_BUFFER_SIZE);
        const auto n = ::recv(decltype(::socket(0, 0, 0))(socket_), in_.data() + old,
                              CLIENT_RECV_BUFFER_SIZE, 0);
        if (n < 0 && Interrupted(LastError())) {
            in_.resize(old);
            continue;
        }
        in_.resize(old + std::max<qsizetype>(n, 0));
        if (n == 0)
            throw ClientError(LinkText::tr("The phone closed the connection."));
        if (n < 0)
            throw ClientError(
                LinkText::tr("Reading from the phone failed: %1").arg(SystemText(LastError())));
        return;
    }
}

// Taken once at the start of a read and passed to each fill, so bytes that trickle in do not push
// the deadline back.
qint64 Client::replyDeadlineAt() const {
    return NowMs() + replyDeadlineMs_;
}

QString Client::readLine() {
    const qint64 deadlineAt = replyDeadlineAt();
    qsizetype scanned = 0; // bytes after inStart_ already searched for LF
    QString line;
    for (;;) {
        const QByteArrayView pending = QByteArrayView(in_).sliced(inStart_);
        const qsizetype taken = TakeReplyLine(pending, scanned, line);
        if (taken >= 0) {
            inStart_ += taken;
            return line;
        }
        scanned = pending.size();
        fill(deadlineAt); // may move the pending bytes, never reorders them
    }
}

void Client::readBytes(char* out, qint64 size) {
    const qint64 deadlineAt = replyDeadlineAt();
    while (size > 0) {
        if (in_.size() == inStart_)
            fill(deadlineAt);
        const qint64 take = std::min<qint64>(size, in_.size() - inStart_);
        std::memcpy(out, in_.constData() + inStart_, size_t(take));
        inStart_ += take;
        out += take;
        size -= take;
    }
}

} // namespace trv
