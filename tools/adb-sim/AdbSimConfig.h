#pragma once

#include <QString>
#include <QtGlobal>

// How the stand-in behaves. Read from "adb-sim.ini" beside the executable,
// then from the environment, which wins:
//   devices  ADB_SIM_DEVICES  none | ready | unauthorized | offline | several |
//                             mixed (a ready phone and an unauthorized emulator) |
//                             noperm | noperm-old | authorizing | recovery |
//                             sideload | bootloader | noserver (the server never starts)
//   install  ADB_SIM_INSTALL  success | failure | restricted (refused on the phone, status 0) |
//                             other-key (a copy signed by another key, until "uninstall")
//   start    ADB_SIM_START    success | failure
//   phone    ADB_SIM_PHONE    host:port the forwards lead to (the phone stand-in)
// The phone's messages, for "content query":
//   sms      ADB_SIM_SMS      how many generated messages (the phone stand-in's, seed 1)
//   smsfile  ADB_SIM_SMS_FILE a message document whose records are the messages instead
//   content  ADB_SIM_CONTENT  ok | denied (the phone's shell may not read messages)
//   execout  ADB_SIM_EXEC_OUT yes | no (an adb too old for "exec-out")
//   pause    ADB_SIM_PAUSE_MS a pause after every 100 rows, for slow phones
//   nul      ADB_SIM_NUL      yes: a body's U+2400 (the symbol for NUL) is sent as a NUL byte
// The phone's MMS (see AdbSimMms.h):
//   mmsfile  ADB_SIM_MMS_FILE an "<smses>" backup whose <mms> are the phone's MMS, or
//                             "demo": a few pictures and a group conversation of three
//   mmscontent ADB_SIM_MMS_CONTENT ok | denied (the shell may read SMS but not MMS) |
//                             error (on standard error, status 0) | short | endless
//   partfail ADB_SIM_PART_FAIL part ids, comma-separated, whose "content read" fails on
//                             standard error, status 0 ("<id>:out": told on standard output)
// How a query ends: "read" for the one asking for bodies, "count" for "_id" alone:
//   read     ADB_SIM_READ     ok | endless (rows without end) | endless-row (after a third
//   count    ADB_SIM_COUNT    of the rows, one whose body never ends, no line break) |
//                             short (a third of the rows, status 0) | killed (a third,
//                             then SIGKILL) | stall (a third, then silence until ended)
// What "track-devices" reports (without it, the command is unknown, as in
// an old adb):
//   track    ADB_SIM_TRACK    devices settings, comma-separated, one a step
//   trackms  ADB_SIM_TRACK_MS the time between steps (default 400 ms)
//   trackstay ADB_SIM_TRACK_STAY_MS how long it stays after the last (20 s)
struct AdbSimConfig {
    QString devices = QStringLiteral("ready");
    QString install = QStringLiteral("success");
    QString start = QStringLiteral("success");
    QString phoneHost = QStringLiteral("127.0.0.1");
    quint16 phonePort = 10086;
    qint64 sms = 0;
    QString smsFile;
    QString content = QStringLiteral("ok");
    QString execOut = QStringLiteral("yes");
    int pauseMs = 0;
    bool nulBytes = false;
    QString mmsFile;
    QString mmsContent = QStringLiteral("ok");
    QString partFail;
    QString read = QStringLiteral("ok");
    QString count = QStringLiteral("ok");
    QString track;
    int trackMs = 400;
    int trackStayMs = 20000;

    static AdbSimConfig Load();
};
