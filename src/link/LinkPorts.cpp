#include "link/LinkPorts.h"

namespace trv {
namespace {

quint16 portFromEnvironment(const char* variable, quint16 fallback) {
    return portFromText(qgetenv(variable), fallback);
}

} // namespace

quint16 portFromText(const QByteArray& text, quint16 fallback) {
    if (text.isEmpty())
        return fallback;
    for (const char c : text)
        if (c < '0' || c > '9')
            return fallback;
    bool ok = false;
    const uint port = text.toUInt(&ok, 10);
    return ok && port >= 1 && port <= 0xFFFF ? quint16(port) : fallback;
}

quint16 companionPort() {
    return portFromEnvironment(COMPANION_PORT_ENV, COMPANION_PORT);
}

quint16 usbLocalPort() {
    return portFromEnvironment(USB_LOCAL_PORT_ENV, USB_LOCAL_PORT);
}

quint16 adbServerPort() {
    return portFromEnvironment(ADB_SERVER_PORT_ENV, ADB_SERVER_PORT);
}

} // namespace trv
