#include "app/AppPaths.h"
#include "app/Error.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "link/AdbDeviceTracker.h"
#include "link/Client.h"
#include "link/PhoneWatch.h"
#include "link/UsbConnection.h"
#include "store/Store.h"
#include "transfer/TransferFlow.h"

#include <QCoreApplication>
#include <QEventLoop>

namespace trv::cli {
namespace {

QString Named(const WatchEvent& event) {
    return event.model.isEmpty() ? event.serial
                                 : QStringLiteral("%1 (%2)").arg(event.serial, event.model);
}

// Follows adb and runs an Add over adb each time the phone comes ready; the
// lines on out tell what happens. Runs until the tool is ended.
class Watcher {
public:
    Watcher(const Paths& paths, const QString& serial, const QString& storePath,
            const QByteArray& key, CliStreams io)
        : io_(io), storePath_(storePath), store_(nullptr, key), flow_(store_, client_, paths, {}),
          tracker_(paths), watch_(serial) {
        flow_.setUsbSession(&session_);
        QObject::connect(&tracker_, &AdbDeviceTracker::devicesListed, &flow_,
                         [this](const QList<AdbDevice>& devices) {
                             for (const WatchEvent& event : watch_.update(devices))
                                 take(event);
                         });
        QObject::connect(&tracker_, &AdbDeviceTracker::pollingStarted, &flow_, [this] {
            say(CliText::tr("adb cannot track devices here; listing them every %1 seconds")
                    .arg(AdbDeviceTracker::POLL_MS / 1000));
        });
        QObject::connect(&flow_, &TransferFlow::loadDone, &flow_, [this] {
            PrintLoadReport(flow_.lastLoadReport(), io_);
            io_.out.flush(); // a service's log reads it as it comes
        });
        QObject::connect(&flow_, &TransferFlow::loadFailed, &flow_,
                         [this](const QString& message) { say(message); });
    }

    void run() {
        say(CliText::tr("Watching for the phone; stop with Ctrl+C"));
        tracker_.start();
        QEventLoop().exec();
    }

private:
    void say(const QString& line) {
        io_.out << line << "\n";
        io_.out.flush();
    }

    void take(const WatchEvent& event) {
        switch (event.kind) {
        case WatchEvent::Kind::Ready:
            load(event);
            break;
        case WatchEvent::Kind::Blocked:
            say(CliText::tr("Phone %1 is %2: unlock it and allow USB debugging; it is loaded "
                            "once it is ready")
                    .arg(Named(event), event.state));
            break;
        case WatchEvent::Kind::Gone:
            say(CliText::tr("Phone %1 is gone").arg(event.serial));
            break;
        }
    }

    // One load at a time, and none beside another transfer of the store
    // (its lock): a phone that comes meanwhile waits for its next connection.
    void load(const WatchEvent& event) {
        if (flow_.isBusy()) {
            say(CliText::tr("Phone %1 is ready, but a load is running: not loaded this time")
                    .arg(Named(event)));
            return;
        }
        say(CliText::tr("Phone %1 is ready: adding its new messages").arg(Named(event)));
        session_ = {event.serial, true, event.model};
        try {
            if (flow_.LoadFromPhone(storePath_, LoadMode::Add) != TransferFlow::Start::Started)
                say(CliText::tr("The store \"%1\" cannot be opened").arg(storePath_));
        } catch (const std::exception& error) {
            say(ErrorText(error));
        }
    }

    CliStreams io_;
    const QString storePath_;
    Store store_;
    Client client_;
    UsbSession session_;
    TransferFlow flow_;
    AdbDeviceTracker tracker_;
    PhoneWatch watch_;
};

} // namespace

int WatchCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const bool given = args.has(QStringLiteral("serial"));
    const QString serial = args.value(QStringLiteral("serial"));
    if (given && serial.isEmpty())
        throw UsageError(CliText::tr("--serial needs a serial number"));
    const QString storePath = StorePathOption(args, paths);
    Watcher(paths, serial, storePath, StorePasswordFor(args, storePath, io.err), io).run();
    return 0;
}

} // namespace trv::cli
