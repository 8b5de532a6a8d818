#pragma once

#include "CopyForAnyUser.h"
#include "MessageSeed.h"
#include "TempHome.h"
#include "app/Settings.h"
#include "store/Connection.h"
#include "store/SearchIndex.h"
#include "store/UDataBaseFun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

// Runs the real textrove-cli in a temporary home: HOME and the XDG folders
// of the child point there, so its working store, settings and data folder
// are the test's own.
namespace clitest {

using seed::Sms;

struct CliResult {
    int status = -1;
    QByteArray out;
    QString err;
};

class CliHome {
public:
    CliHome() { QDir().mkpath(dataDir()); }

    QString file(const QString& name) const { return home_.file(name); }
    // Writes text to the file name in the home and returns its path.
    QString writeFile(const QString& name, const QByteArray& text) const {
        QFile out(file(name));
        if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size())
            qFatal("cannot write the test file %s", qPrintable(out.fileName()));
        return out.fileName();
    }
    // Every file under the home (hidden ones included), relative, sorted.
    QStringList allFiles() const {
        QStringList files;
        QDirIterator it(home_.path(), QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(home_.path()).relativeFilePath(it.next());
        files.sort();
        return files;
    }
    QString dataDir() const { return home_.file(QStringLiteral(".local/share/TrvPhoneSync")); }
    QString workingStore() const { return dataDir() + QStringLiteral("/TrvData.mdb"); }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString root = home_.path();
        env.insert(QStringLiteral("HOME"), root);
        env.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("TMPDIR"), root + QStringLiteral("/tmp"));
        for (const char* name :
             {"ADB_SIM_DEVICES", "ADB_SIM_INSTALL", "ADB_SIM_START", "ADB_SIM_PHONE"})
            env.remove(QLatin1String(name));
        return env;
    }

    CliResult run(const QStringList& args, const QString& program = QStringLiteral(CLI_PATH),
                  const QProcessEnvironment& env = {},
                  const std::function<void()>& inChild = {}) const {
        QProcess cli;
        if (inChild)
            cli.setChildProcessModifier(inChild);
        // A stray relative file would land in the home, where tests look.
        cli.setWorkingDirectory(home_.path());
        cli.setProcessEnvironment(env.isEmpty() ? environment() : env);
        cli.start(program, args);
        CliResult result;
        if (!cli.waitForStarted(60000)) {
            // Said, so that a test never fails on an empty message.
            result.err =
                QStringLiteral("the test could not start %1: %2").arg(program, cli.errorString());
            return result;
        }
        if (!cli.waitForFinished(60000)) {
            cli.kill();
            cli.waitForFinished();
            return result;
        }
        result.out = cli.readAllStandardOutput();
        result.err = QString::fromUtf8(cli.readAllStandardError());
        result.status = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        return result;
    }

    // A store with both tables and these messages, under the password the
    // program reads from its settings.
    void makeStore(const QString& path, const std::vector<Sms>& messages) const {
        auto db = trv::Connection::Open(path, trv::StorePassword(), trv::Connection::Mode::Create);
        trv::PrepareTables(*db);
        seed::InsertSms(*db, messages);
        // Searched by its index, as every store the program fills is.
        while (!trv::BuildSearchIndexStep(*db, 1000).complete) {
        }
    }

private:
    TempHome home_;
};

// How a test runs the tool as a user whom permissions stop: as the test's
// own user, or, when the test runs as root (whom no permission stops), as
// the user nobody, from a copy of the tool that nobody can reach.
struct RestrictedTool {
    QString program = QStringLiteral(CLI_PATH);
    std::function<void()> inChild; // empty: as the test's own user
    QString skipReason;            // set when nobody cannot run the tool here
    std::shared_ptr<CopyForAnyUser> copy;
};

// Makes the store at path one the user may not write, in a folder anyone may
// write (as a shared folder is), and says how to run the tool as that user.
inline RestrictedTool MakeStoreUnwritable(const CliHome& home, const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    bool done = QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    done = QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)) && done;
    done = QFile::setPermissions(home.file(QString()), QFileDevice::Permissions(0x7755)) && done;
    if (!done)
        qFatal("the store's permissions could not be set");
    RestrictedTool tool;
    if (::geteuid() != 0)
        return tool;
    tool.copy = std::make_shared<CopyForAnyUser>(tool.program,
                                                 QStringList{QStringLiteral("TrvTempltData.xml")});
    tool.program = tool.copy->program();
    tool.skipReason = tool.copy->reason();
    tool.inChild = [] {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            ::_exit(99);
    };
    return tool;
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A failure: status 1, nothing on stdout, and on stderr after any progress
// lines exactly one line, the last, beginning "error: ".
inline bool IsFailure(const CliResult& result) {
    const QStringList lines = result.err.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const auto errors = std::count_if(lines.begin(), lines.end(), [](const QString& line) {
        return line.startsWith(QLatin1String("error: "));
    });
    return result.status == 1 && result.out.isEmpty() && errors == 1 &&
           lines.back().startsWith(QLatin1String("error: "));
}

} // namespace clitest
