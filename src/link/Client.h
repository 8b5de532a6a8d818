#pragma once

#include "app/Error.h"

#include <QByteArray>
#include <QString>

namespace trv {

inline constexpr int DEFAULT_READ_TIMEOUT_MS = 5000;  // silence bound of every read
inline constexpr int MAX_LINE_LENGTH = 16384;         // bytes of a reply line before its LF
inline constexpr int CLIENT_RECV_BUFFER_SIZE = 32768; // the client's receive buffer size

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

    // Disconnects first. Blocks until connected or the system gives up.
    void Connect(const QString& host, quint16 port);
    void Disconnect();
    // Open, and the peer has not closed it.
    bool Connected() const;

    int ReadTimeout() const { return readTimeoutMs_; }
    void SetReadTimeout(int ms) { readTimeoutMs_ = ms; }
    int RecvBufferSize() const { return CLIENT_RECV_BUFFER_SIZE; }

    // The line as 7-bit ASCII ('?' for anything else) and CR LF, sent at once.
    void WriteLn(const QString& line);
    // Buffered: many small writes cost few system calls.
    void Write(const char* data, qint64 size);
    void Flush();

    // The bytes up to the next LF; one CR before it is dropped and bytes of
    // 0x80 or more read as '?'. Raises on silence longer than ReadTimeout,
    // on a closed connection and on a line over MAX_LINE_LENGTH.
    QString ReadLn();
    // Exactly size raw bytes; raises as ReadLn does.
    void ReadBytes(char* out, qint64 size);

private:
    void fill(); // waits for more bytes (bounded by the time-out)
    void sendAll(const char* data, qint64 size);
    void requireOpen() const;

    qintptr socket_ = -1;
    int readTimeoutMs_ = DEFAULT_READ_TIMEOUT_MS;
    QByteArray in_; // received, not yet consumed
    qsizetype inStart_ = 0;
    QByteArray out_; // written, not yet sent
};

} // namespace trv
