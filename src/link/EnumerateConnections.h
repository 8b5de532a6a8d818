#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

// The system's IPv4 TCP socket table with the process that owns each socket.
// Addresses and ports are kept the way the socket APIs hand them over: in
// network byte order, the port in the low 16 bits of its field.
namespace trv {

struct TConnection {
    QString Protocol;          // the table the row came from: "TCP"
    quint32 ConnectionState{}; // TCP state as the system numbers it
    quint32 LocalAddress{};
    quint32 LocalRawPort{};
    quint32 RemoteAddress{};
    quint32 RemoteRawPort{};
    quint32 ProcessID{}; // 0 when the owner is unknown (no socket, or not ours to see)
};

using TConnectionArray = QList<TConnection>;

// Appends one row per socket, in the system's order. False (and no rows)
// when the table cannot be read.
bool GetTcpConnections(TConnectionArray& rows);

// The port number of a raw port field: its two low bytes swapped
// (0xAD13 gives 5037).
quint32 PortFromNetwork(quint32 raw);

// The rows of a /proc/net/tcp listing; owners maps a socket's inode to the
// process holding it (an inode not in it gives ProcessID 0).
TConnectionArray ParseTcpTable(const QByteArray& table, const QHash<quint64, quint32>& owners);

// Socket inode -> process id, for every process whose descriptors this user
// may look at.
QHash<quint64, quint32> SocketOwners();

} // namespace trv
