#pragma once

#include "app/Error.h"

#include <QByteArray>
#include <QString>
#include <atomic>

namespace trv {

inline constexpr int DEFAULT_READ_TIMEOUT_MS = 5000;    // silence bound of every read
inline constexpr int DEFAULT_REPLY_DEADLINE_MS = 10000; // whole-reply bound of every read
inline constexpr int MAX_LINE_LENGTH = 16384;           // bytes of a reply line before its LF
inline constexpr int CLIENT_RECV_BUFFER_SIZE = 32768;   // the client's receive buffer size

// Raised by the client with the reason (the system's text where there is one).
class ClientError : public Error {
public:
    using Error::Error;
};

// One blocking TCP connection to the companion app (IPv4). It is used by one
// thread at a time: the window's thread connects it, a worker may then run an
// exchange on it, never both at once. Not a QObject, so it has no thread
// affinity to move.
class Client {
public:
    Client();
    ~Client();
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // Disconnects first. Blocks until connected or the system gives up, or
    // until cancel (when given) is raised, which raises ClientError.
    void connectTo(const QString& host, quint16 port, const std::atomic<bool>* cancel = nullptr);
    void disconnect();
    // Open, and the peer has not closed it.
    bool isConnected() const;
    // The host the last connectTo reached; empty when it failed.
    const QString& host() const { return host_; }

    int readTimeout() const { return readTimeoutMs_; }
    void setReadTimeout(int ms) { readTimeoutMs_ = ms; }
    // However the bytes come, one readLine or readBytes ends within this: a
    // peer that drip-feeds a byte now and then never trips the silence
    // bound, and would otherwise hold the read for ever.
    int replyDeadline() const { return replyDeadlineMs_; }
    void setReplyDeadline(int ms) { replyDeadlineMs_ = ms; }
    int recvBufferSize() const { return CLIENT_RECV_BUFFER_SIZE; }

    // The line as 7-bit ASCII ('?' for anything else) and CR LF, sent at once.
    void writeLine(const QString& line);
    // Buffered: many small writes cost few system calls.
    void write(const char* data, qint64 size);
    void flush();

    // The bytes up to the next LF; one CR before it is dropped and bytes of
    // 0x80 or more read as '?'. Raises on silence longer than readTimeout,
    // on a closed connection and on a line over MAX_LINE_LENGTH.
    QString readLine();
    // Exactly size raw bytes; raises as readLine does.
    void readBytes(char* out, qint64 size);
    // Bytes have come that no read has taken yet, whether buffered here or
    // waiting in the system. The peer only ever answers, so after a reply
    // has been read whole this means it sent more than was asked for.
    bool hasUnreadBytes() const;

private:
    // Waits for more bytes: bounded by the silence time-out and by the
    // deadline (steady-clock ms) of the reply being read.
    void fill(qint64 deadlineAt);
    static constexpr int CONNECT_STEP_MS = 50; // how often a cancel is looked for
    static int awaitConnect(qintptr socket, const std::atomic<bool>& cancel);
    qint64 replyDeadlineAt() const;
    void sendAll(const char* data, qint64 size);
    void requireOpen() const;

    qintptr socket_ = -1;
    QString host_;
    int readTimeoutMs_ = DEFAULT_READ_TIMEOUT_MS;
    int replyDeadlineMs_ = DEFAULT_REPLY_DEADLINE_MS;
    QByteArray in_; // received, not yet consumed
    qsizetype inStart_ = 0;
    QByteArray out_; // written, not yet sent
};

} // namespace trv
