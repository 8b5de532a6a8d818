#pragma once

#include "app/AppPaths.h"
#include "link/AdbServerRelease.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// A program folder (its name has a blank) with the adb stand-in as
// AdbSource/adb and a companion package beside it, named by its paths. The stand-in is set up
// through its environment: devices, install and start results, and the phone address. Every adb
// server left behind is ended on the way out.
class AdbSimFolder {
public:
    AdbSimFolder() {
        const QString source = dir_.path() + "/App Dir/AdbSource";
        QDir().mkpath(source);
        paths.adbExePath = source + "/adb";
        paths.apkPath = source + "/trvCompanion.apk";
        QFile::copy(ADB_SIM_PATH, paths.adbExePath);
        QFile apk(paths.apkPath);
        apk.open(QIODevice::WriteOnly);
        apk.write("companion package");
    }
    ~AdbSimFolder() {
        trv::ReleaseAdbPort(paths);
        for (const char* name :
             {"ADB_SIM_DEVICES", "ADB_SIM_INSTALL", "ADB_SIM_START", "ADB_SIM_PHONE", "ADB_SIM_SMS",
              "ADB_SIM_SMS_FILE", "ADB_SIM_CONTENT", "ADB_SIM_EXEC_OUT", "ADB_SIM_PAUSE_MS",
              "ADB_SIM_NUL", "ADB_SIM_READ", "ADB_SIM_COUNT", "ADB_SIM_MMS_FILE",
              "ADB_SIM_MMS_CONTENT", "ADB_SIM_PART_FAIL"})
            qunsetenv(name);
    }

    static void set(const char* name, const QByteArray& value) { qputenv(name, value); }
    static void setPhone(quint16 port) {
        set("ADB_SIM_PHONE", "127.0.0.1:" + QByteArray::number(port));
    }

    trv::Paths paths;

private:
    QTemporaryDir dir_;
};
