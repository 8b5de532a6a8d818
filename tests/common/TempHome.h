#pragma once

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

// Points HOME and the XDG folders at a fresh temporary folder for the
// lifetime of the object, so tests never touch a person's files or
// settings. QStandardPaths reads the environment on every call.
class TempHome {
public:
    TempHome() : hadTmp_(qEnvironmentVariableIsSet("TMPDIR")), tmpBefore_(qgetenv("TMPDIR")) {
        const QByteArray root = QFile::encodeName(dir_.path());
        qputenv("HOME", root);
        qputenv("XDG_DATA_HOME", root + "/.local/share");
        qputenv("XDG_CONFIG_HOME", root + "/.config");
        qputenv("XDG_CACHE_HOME", root + "/.cache");
        qputenv("TMPDIR", root + "/tmp");
        QDir(dir_.path()).mkpath(QStringLiteral("tmp"));
        QDir(dir_.path()).mkpath(QStringLiteral(".config"));
    }
    // The next TempHome's folder is made where this one's was: under the
    // temporary folder of before, not under this one's, which is gone.
    ~TempHome() {
        if (hadTmp_)
            qputenv("TMPDIR", tmpBefore_);
        else
            qunsetenv("TMPDIR");
    }
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString path() const { return dir_.path(); }
    QString file(const QString& name) const { return dir_.filePath(name); }

private:
    bool hadTmp_;
    QByteArray tmpBefore_;
    QTemporaryDir dir_;
};
