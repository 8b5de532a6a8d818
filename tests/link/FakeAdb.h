#pragma once

#include "app/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// A scripted adb in a program folder whose name has a blank: it logs each
// call's arguments (one bracketed item each) and prints the output the test
// set for that command. Its paths name it as adb and a package beside it.
class FakeAdb {
public:
    FakeAdb() {
        const QString source = dir_.path() + "/App Dir/AdbSource";
        QDir().mkpath(source);
        log_ = dir_.path() + "/calls.log";
        QFile script(source + "/adb");
        script.open(QIODevice::WriteOnly);
        script.write(
            "#!/bin/sh\n"
            "for a in \"$@\"; do printf '[%s]' \"$a\" >> \"$FAKE_ADB_LOG\"; done\n"
            "echo >> \"$FAKE_ADB_LOG\"\n"
            "[ \"$1\" = -s ] && shift 2\n"
            "case \"$1\" in\n"
            "  devices) printf '%b' \"$FAKE_ADB_DEVICES\";;\n"
            "  install) [ -n \"$FAKE_ADB_INSTALL_WAIT\" ] && sleep \"$FAKE_ADB_INSTALL_WAIT\"\n"
            "    printf '%b' \"$FAKE_ADB_INSTALL\";;\n"
            "  shell) printf '%b' \"$FAKE_ADB_START\";;\n"
            "  forward) printf '%b' \"$FAKE_ADB_FORWARD\";;\n"
            "esac\n");
        script.close();
        script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                              QFileDevice::ExeOwner);
        qputenv("FAKE_ADB_LOG", QFile::encodeName(log_));
        setOutputs(ReadyDevices(), "Success\\n", "Starting: Intent\\n");
        paths.adbExePath = source + "/adb";
        paths.apkPath = source + "/trvCompanion.apk";
        QFile apk(paths.apkPath);
        apk.open(QIODevice::WriteOnly);
    }
    ~FakeAdb() {
        for (const char* name : {"FAKE_ADB_LOG", "FAKE_ADB_DEVICES", "FAKE_ADB_INSTALL",
                                 "FAKE_ADB_START", "FAKE_ADB_INSTALL_WAIT"})
            qunsetenv(name);
    }

    static QByteArray ReadyDevices() { return "List of devices attached\\nSIM01\\tdevice\\n\\n"; }

    // Outputs in printf %b form ("\\n" for a line break).
    void setOutputs(const QByteArray& devices, const QByteArray& install, const QByteArray& start) {
        qputenv("FAKE_ADB_DEVICES", devices);
        qputenv("FAKE_ADB_INSTALL", install);
        qputenv("FAKE_ADB_START", start);
    }

    QStringList calls() const {
        QFile file(log_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    trv::Paths paths;

private:
    QTemporaryDir dir_;
    QString log_;
};
