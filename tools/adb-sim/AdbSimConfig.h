#pragma once

#include <QString>
#include <QtGlobal>

// How the stand-in behaves. Read from "adb-sim.ini" beside the executable,
// then from the environment, which wins:
//   devices  ADB_SIM_DEVICES  none | ready | unauthorized | offline | several
//   install  ADB_SIM_INSTALL  success | failure
//   start    ADB_SIM_START    success | failure
//   phone    ADB_SIM_PHONE    host:port the forwards lead to (the phone stand-in)
struct AdbSimConfig {
    QString devices = QStringLiteral("ready");
    QString install = QStringLiteral("success");
    QString start = QStringLiteral("success");
    QString phoneHost = QStringLiteral("127.0.0.1");
    quint16 phonePort = 10086;

    static AdbSimConfig Load();
};
