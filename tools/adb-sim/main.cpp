// adb-sim: a stand-in for the adb tool, so the program's USB route runs on one
// machine against the phone stand-in. See AdbSimCommands.h for what it
// answers and AdbSimConfig.h for how it is set up.
#include "AdbSimCommands.h"
#include "AdbSimConfig.h"
#include "AdbSimServer.h"

#include <QCoreApplication>
#include <csignal>

namespace {

// "fork-server server": the background server that the commands start.
int RunServer(QCoreApplication& app) {
    // A forwarded connection may close under a write; that must not end
    // the server.
    std::signal(SIGPIPE, SIG_IGN);
    AdbSimServer server;
    if (!server.start())
        return 1;
    return app.exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.value(0) == QLatin1String("fork-server"))
        return RunServer(app);
    return RunAdbSimCommand(arguments, AdbSimConfig::Load());
}
