#pragma once

#include <QList>
#include <QtGlobal>

// Every test program moves the phone link's ports (adb's server, the USB
// forward's local end, the companion's port) onto free loopback ports of its
// own before main() runs, through the variables that the program and adb
// read (link/LinkPorts.h). The programs a test starts inherit them. So tests
// running side by side, a second checkout's tests, the demo and a person's
// real adb server never meet on a port, and no test ends a server it did
// not start.

// count different loopback ports that were free a moment ago, all held
// open together while they are chosen.
QList<quint16> freeLoopbackPorts(int count);
inline quint16 freeLoopbackPort() {
    return freeLoopbackPorts(1).value(0);
}
