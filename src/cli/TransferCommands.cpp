#include "app/AppPaths.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "cli/CliStore.h"
#include "link/AdbFun.h"
#include "link/Client.h"
#include "link/LinkMessages.h"
#include "link/LinkPorts.h"
#include "link/UsbConnection.h"
#include "link/UsbMessages.h"
#include "link/WifiConnection.h"
#include "store/MmsTables.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/UDataBaseFun.h"
#include "transfer/TransferError.h"
#include "transfer/TransferFlow.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

namespace trv::cli {
namespace {

// Where the phone is, as the options say.
struct PhoneRoute {
    bool usb = false;
    QString address;
    quint16 port = 0;
    QString serial;      // --serial: the phone among several
    bool direct = false; // --direct: read over adb even with the companion package there
};

// Reads the route options, raising UsageError before anything is touched.
PhoneRoute ReadRoute(const CliArguments& args) {
    const QString route = args.exactlyOne({QStringLiteral("usb"), QStringLiteral("wifi")});
    if (route == QLatin1String("usb")) {
        if (args.has(QStringLiteral("port")))
            throw UsageError(CliText::tr("--port goes with --wifi"));
        if (args.has(QStringLiteral("serial")) && args.value(QStringLiteral("serial")).isEmpty())
            throw UsageError(CliText::tr("--serial needs a serial number"));
        return {true,
                {},
                companionPort(),
                args.value(QStringLiteral("serial")),
                args.has(QStringLiteral("direct"))};
    }
    for (const char* usbOnly : {"serial", "direct"})
        if (args.has(QLatin1String(usbOnly)))
            throw UsageError(CliText::tr("--%1 goes with --usb").arg(QLatin1String(usbOnly)));
    const QString address = args.value(QStringLiteral("wifi"));
    if (!IsValidIp(address))
        throw UsageError(CliText::tr("\"%1\" is not a valid IPv4 address").arg(address));
    const int port = args.number(QStringLiteral("port"), 1, 65535, companionPort());
    return {false, address, quint16(port), {}, false};
}

// Connects the client over the route, or raises what went wrong. A phone
// to be read directly gives a direct session.
UsbSession ConnectPhone(const PhoneRoute& route, const Paths& paths, Client& client) {
    if (!route.usb) {
        client.connectTo(route.address, route.port);
        return {};
    }
    const UsbConnectOutcome outcome =
        ConnectByUsb(paths, client, {route.serial, route.direct, true});
    switch (outcome.result) {
    case UsbConnectResult::Detected:
        return {outcome.serial, false, outcome.model};
    case UsbConnectResult::Direct:
        return {outcome.serial, true, outcome.model};
    case UsbConnectResult::ChooseDevice:
        throw TransferError(outcome.message + QLatin1Char(' ') +
                            CliText::tr("Give it with --serial."));
    case UsbConnectResult::OtherKey:
        throw TransferError(outcome.message + QLatin1Char(' ') +
                            CliText::tr("Remove that copy first (adb uninstall %1; the phone's "
                                        "messages stay) or use the window's Connect by USB, "
                                        "which offers to.")
                                .arg(QLatin1String(COMPANION_PACKAGE)));
    case UsbConnectResult::DeviceNotReady:
    case UsbConnectResult::Cancelled: // the tool gives no cancel
    case UsbConnectResult::NotDetected:
        break;
    }
    throw TransferError(outcome.message);
}

// Runs the flow's event loop until the transfer has ended; returns the
// failure message, empty on success.
QString WaitForTransfer(TransferFlow& flow, CliStreams io) {
    // The loop is also the context object of each connection below, so they are all dropped when
    // it goes out of scope, and no later signal can reach failure or io through them.
    QEventLoop loop;
    QString failure;
    QObject::connect(&flow, &TransferFlow::progress, &loop, [&io](int percent) {
        io.err << "progress " << percent << "%\n";
        io.err.flush();
    });
    // The end signals of both directions are connected, which lets load and sync share this wait.
    QObject::connect(&flow, &TransferFlow::loadDone, &loop, &QEventLoop::quit);
    QObject::connect(&flow, &TransferFlow::syncDone, &loop, &QEventLoop::quit);
    auto fail = [&](const QString& message) {
        // Callers tell failure from success by whether this text is empty, so it is stored before
        // the loop is told to quit.
        failure = message;
        loop.quit();
    };
    QObject::connect(&flow, &TransferFlow::loadFailed, &loop, fail);
    QObject::connect(&flow, &TransferFlow::syncFailed, &loop, fail);
    // quit() acts only on a running loop, so the end signal has to be delivered from within
    // exec(), not while the flow is being started.
    loop.exec();
    return failure;
}

void RequireStarted(TransferFlow::Start start, const QString& storePath) {
    switch (start) {
    case TransferFlow::Start::Started:
        return;
    case TransferFlow::Start::StoreClosed:
        throw StoreError(CliText::tr("cannot open the store \"%1\"").arg(storePath));
    case TransferFlow::Start::NoPhone:
        throw TransferError(TransferFlow::noPhoneText());
    case TransferFlow::Start::Busy:
        throw TransferError(CliText::tr("another transfer is running"));
    case TransferFlow::Start::NeedsCompanion:
        throw TransferError(DirectSyncText());
    }
}

LoadMode ReadLoadMode(const CliArguments& args) {
    const bool add = args.has(QStringLiteral("add"));
    const bool replace = args.has(QStringLiteral("replace"));
    if (add && replace)
        throw UsageError(CliText::tr("give --add or --replace, not both"));
    return add ? LoadMode::Add : replace ? LoadMode::Replace : LoadMode::Ask;
}

} // namespace

void PrintLoadReport(const LoadReport& report, CliStreams io) {
    io.out << CliText::tr("Loaded %1 messages").arg(report.phoneMessages) << "\n";
    for (const QString& line : report.lines())
        io.out << line << "\n";
}

int LoadCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const PhoneRoute route = ReadRoute(args);
    const LoadMode mode = ReadLoadMode(args);
    Client client;
    const QString storePath = StorePathOption(args, paths);
    Store store(nullptr, StorePasswordFor(args, storePath, io.err));
    const UsbSession session = ConnectPhone(route, paths, client);
    TransferFlow flow(store, client, paths, {});
    flow.setUsbSession(&session);
    // A plain load adds, unless that keeps messages the phone lacks: then
    // the user says which, and nothing changes meanwhile.
    QString refusal;
    QObject::connect(&flow, &TransferFlow::loadStaged, &flow, [&](const LoadReport& wouldAdd) {
        refusal = CliText::tr("the store holds %1 messages that the phone does not have; give "
                              "--add to keep them and add the phone's new messages, or --replace "
                              "to put the phone's messages in their place")
                      .arg(wouldAdd.keptNotOnPhone);
        flow.answerStagedLoad(LoadChoice::Cancel);
    });
    RequireStarted(flow.LoadFromPhone(storePath, mode), storePath);
    if (const QString failure = WaitForTransfer(flow, io); !failure.isEmpty())
        throw TransferError(refusal.isEmpty() ? failure : refusal);
    NoteKeptLegacyCopy(storePath, store.keptLegacyCopy(), io);
    PrintLoadReport(flow.lastLoadReport(), io);
    io.out.flush();
    // The index the load left to be built is built before the tool ends,
    // here rather than on the store's worker, which would stop at the exit.
    store.searchIndexBuilder().stop();
    if (!BuildIndexesForCommand(store.connection(), io))
        return INTERRUPTED_STATUS;
    return 0;
}

int SyncCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const PhoneRoute route = ReadRoute(args);
    Client client;
    const QString storePath = StorePathOption(args, paths);
    if (!QFileInfo(storePath).isFile())
        throw StoreError(CliText::tr("there is no store at \"%1\"").arg(storePath));
    Store store(nullptr, StorePasswordFor(args, storePath, io.err));
    const UsbSession session = ConnectPhone(route, paths, client);
    OpenDatabaseFile(store, storePath,
                     IsWorkingStore(storePath, paths) ? Store::Role::Working : Store::Role::Other);
    NoteKeptLegacyCopy(storePath, store.keptLegacyCopy(), io);
    TransferFlow flow(store, client, paths, {});
    flow.setUsbSession(&session);
    RequireStarted(flow.SyncToPhone(), storePath);
    if (const QString failure = WaitForTransfer(flow, io); !failure.isEmpty())
        throw TransferError(failure);
    io.out << CliText::tr("Synchronization Finishes") << "\n";
    if (const qint64 mms = mmsCount(store.connection()); mms > 0)
        io.out << TransferFlow::mmsStayText(mms) << "\n";
    return 0;
}

} // namespace trv::cli
