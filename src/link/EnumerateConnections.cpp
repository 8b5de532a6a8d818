#include "link/EnumerateConnections.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace trv {
namespace {

constexpr char TCP_TABLE_PATH[] = "/proc/net/tcp";
constexpr char SOCKET_LINK_PREFIX[] = "socket:[";

// The kernel prints an IPv4 address as the hex of the 32-bit word that holds
// it in network byte order, so the value is taken as it stands.
bool ParseEndpoint(const QByteArray& text, quint32& address, quint32& rawPort) {
    const QList<QByteArray> parts = text.split(':');
    if (parts.size() != 2 || parts[0].size() != 8)
        return false;
    bool addressOk = false;
    bool portOk = false;
    address = parts[0].toUInt(&addressOk, 16);
    const quint32 port = parts[1].toUInt(&portOk, 16);
    if (!addressOk || !portOk || port > 0xFFFF)
        return false;
    rawPort = ((port & 0xFF) << 8) | (port >> 8);
    return true;
}

// "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout
// inode"
bool ParseRow(const QByteArray& line, const QHash<quint64, quint32>& owners, TConnection& row) {
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() < 10 || !fields[0].endsWith(':'))
        return false;
    bool stateOk = false;
    bool inodeOk = false;
    row.Protocol = QStringLiteral("TCP");
    row.ConnectionState = fields[3].toUInt(&stateOk, 16);
    const quint64 inode = fields[9].toULongLong(&inodeOk);
    if (!stateOk || !inodeOk || !ParseEndpoint(fields[1], row.LocalAddress, row.LocalRawPort) ||
        !ParseEndpoint(fields[2], row.RemoteAddress, row.RemoteRawPort))
        return false;
    row.ProcessID = inode == 0 ? 0 : owners.value(inode, 0);
    return true;
}

// The inode of a descriptor link such as "socket:[12345]"; 0 for others.
quint64 SocketInode(const char* link) {
    constexpr std::size_t prefixLength = sizeof SOCKET_LINK_PREFIX - 1;
    if (std::strncmp(link, SOCKET_LINK_PREFIX, prefixLength) != 0)
        return 0;
    char* end = nullptr;
    const unsigned long long inode = std::strtoull(link + prefixLength, &end, 10);
    return end && *end == ']' ? inode : 0;
}

void AddSocketsOf(quint32 pid, QHash<quint64, quint32>& owners) {
    const QByteArray folder = "/proc/" + QByteArray::number(pid) + "/fd";
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return; // gone meanwhile, or not ours to look at
    while (const dirent* entry = ::readdir(dir)) {
        char link[64];
        const QByteArray path = folder + '/' + entry->d_name;
        const ssize_t n = ::readlink(path.constData(), link, sizeof link - 1);
        if (n <= 0)
            continue;
        link[n] = '\0';
        if (const quint64 inode = SocketInode(link))
            owners.insert(inode, pid);
    }
    ::closedir(dir);
}

} // namespace

quint32 PortFromNetwork(quint32 raw) {
    return (raw >> 8) + (raw & 0xFF) * 256;
}

TConnectionArray ParseTcpTable(const QByteArray& table, const QHash<quint64, quint32>& owners) {
    TConnectionArray rows;
    const QList<QByteArray> lines = table.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) { // the first line is the heading
        TConnection row;
        if (ParseRow(lines[i], owners, row))
            rows.append(row);
    }
    return rows;
}

QHash<quint64, quint32> SocketOwners() {
    QHash<quint64, quint32> owners;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const quint32 pid = entry.toUInt(&numeric);
        if (numeric)
            AddSocketsOf(pid, owners);
    }
    return owners;
}

bool GetTcpConnections(TConnectionArray& rows) {
    QFile file{QLatin1String(TCP_TABLE_PATH)};
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Files under /proc report no size: read to the end.
    const QByteArray table = file.readAll();
    if (table.isEmpty())
        return false;
    rows.append(ParseTcpTable(table, SocketOwners()));
    return true;
}

} // namespace trv
