#include "OwnLinkPorts.h"

#include "link/LinkPorts.h"

#include <QByteArray>
#include <arpa/inet.h>
#include <cstdio>
#include <cstdlib>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

QList<quint16> freeLoopbackPorts(int count) {
    QList<int> sockets;
    QList<quint16> ports;
    for (int i = 0; i < count; ++i) {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            std::perror("a free loopback port for the test");
            std::abort(); // a test on a borrowed port could end someone's server
        }
        sockets << fd;
        ports << ntohs(address.sin_port);
    }
    for (const int fd : sockets)
        ::close(fd);
    return ports;
}

namespace {

// Runs before main(), so before the test starts any thread or program.
[[maybe_unused]] const bool ownPortsChosen = [] {
    const QList<quint16> ports = freeLoopbackPorts(3);
    qputenv(trv::ADB_SERVER_PORT_ENV, QByteArray::number(ports[0]));
    qputenv(trv::USB_LOCAL_PORT_ENV, QByteArray::number(ports[1]));
    qputenv(trv::COMPANION_PORT_ENV, QByteArray::number(ports[2]));
    return true;
}();

} // namespace
