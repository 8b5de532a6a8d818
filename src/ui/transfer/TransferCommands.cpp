#include "ui/transfer/TransferCommands.h"

#include "app/Error.h"
#include "app/OpenInBrowser.h"
#include "app/WebConfig.h"
#include "import/ContactImport.h"
#include "import/ImportFlow.h"
#include "import/ImportFormat.h"
#include "link/Client.h"
#include "link/UsbMessages.h"
#include "store/MmsTables.h"
#include "store/Store.h"
#include "store/StoreError.h"
#include "store/StoreRestore.h"
#include "store/UDataBaseFun.h"
#include "transfer/TransferFlow.h"
#include "ui/CommandOutcome.h"
#include "ui/CommandState.h"
#include "ui/HandlerBoundary.h"
#include "ui/OutcomeText.h"
#include "ui/PhoneLabel.h"
#include "ui/TMainFrm.h"
#include "ui/WindowSettings.h"
#include "ui/browse/MessageBrowser.h"
#include "ui/connect/ConnectionCommands.h"
#include "ui/transfer/TransferStatus.h"

#include <QStatusBar>
#include <utility>

namespace trv {
namespace {

// The report after a load: how many the phone sent, then what became of them.
QString LoadReportText(const LoadReport& report) {
    QStringList lines{
        TransferCommands::tr("Loaded %L1 messages from the phone.").arg(report.phoneMessages)};
    lines << report.lines();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

TransferCommands::TransferCommands(TMainFrm& window)
    : window_(window), strip_(new TransferStatus(window.statusBar())),
      connection_(
          std::make_unique<ConnectionCommands>(window.phoneClient(), window.paths(), &window)) {
    connection_->setFaqOpener([] { OpenInBrowser(FaqPageUrl()); });
    connection_->setMessenger(
        [this](QWidget*, const QString& text) { window_.outcome().tell(text); });
    connection_->setDeviceChooser([this](QWidget* parent, const QList<AdbDevice>& choices) {
        UiPrompts& prompts = window_.Prompts();
        return prompts.chooseDevice ? prompts.chooseDevice(parent, choices) : QString();
    });
    flow_ = std::make_unique<TransferFlow>(window.store(), window.phoneClient(), window.paths(),
                                           [this] { connection_->reconnectByUsb(); });
    flow_->setUsbSession(&connection_->usbSession());
    window.statusBar()->addWidget(strip_, 1);
    showOnStrip(*flow_);
    connect(flow_.get(), &TransferFlow::loadDone, this, Guarded(this, &TransferCommands::loadDone));
    connect(flow_.get(), &TransferFlow::syncDone, this, [this] {
        window_.outcome().say(tr("Wrote the messages to the phone."));
        window_.outcome().tell(tr("Synchronization Finishes"));
    });
    connect(flow_.get(), &TransferFlow::loadStaged, this,
            Guarded(this, &TransferCommands::askAfterDownload));
    connect(flow_.get(), &TransferFlow::loadFailed, this,
            Guarded(this, &TransferCommands::loadFailed));
    connect(flow_.get(), &TransferFlow::syncFailed, this, [this](const QString& text) {
        window_.outcome().fail(tr("Writing to the phone failed."), text);
    });
    import_ = std::make_unique<ImportFlow>();
    showOnStrip(*import_);
    connect(import_.get(), &ImportFlow::finished, this,
            Guarded(this, &TransferCommands::importDone));
    connect(import_.get(), &ImportFlow::failed, this, [this](const QString& text) {
        window_.outcome().fail(tr("Nothing was imported; the messages kept here are unchanged."),
                               text);
    });
    CommandState& commands = window.commandState();
    for (const char* name : {"C1", "CheckDevices1"})
        commands.add(window.action(name), CommandState::Rule::NotWhileBusy);
    for (const char* name : {"LoadBtn", "ImportBtn", "ImportContacts1"})
        commands.add(window.action(name), CommandState::Rule::WritesStore);
    commands.add(window.action("SynctoPhone1"), CommandState::Rule::WritesStore,
                 CommandState::Need::Phone | CommandState::Need::StoredMessages);
    // A widget of its own beside the transfer strip and the notices.
    phone_ = new PhoneLabel(window.phoneClient(), connection_->usbSession(), commands,
                            window.paths(), window.statusBar());
    window.statusBar()->addPermanentWidget(phone_);
}

TransferCommands::~TransferCommands() {
    // The label reads the connection's session, which goes with this object.
    delete phone_;
    flow_.reset();
    import_.reset();
}

template <typename Flow> void TransferCommands::showOnStrip(Flow& flow) {
    connect(strip_, &TransferStatus::cancelRequested, &flow, &Flow::cancel);
    connect(&flow, &Flow::progress, strip_, &TransferStatus::setProgress);
    connect(&flow, &Flow::busyChanged, this, Guarded(this, &TransferCommands::busyChanged));
}

void TransferCommands::followOnStrip(TransferFlow& flow) {
    showOnStrip(flow);
}

void TransferCommands::busyChanged(bool busy) {
    window_.commandState().setBusy(busy);
    if (busy) {
        window_.outcome().say(QString());
        strip_->begin(QString());
    } else {
        strip_->end();
    }
}

void TransferCommands::C1Click() {
    connection_->connectByWifi();
    phone_->refresh();
    if (window_.phoneClient().isConnected())
        window_.outcome().say(tr("Connected to the phone by Wi-Fi."));
}

void TransferCommands::CheckDevices1Click() {
    // The store is closed while the phone is looked for; kept messages on
    // view are opened again afterwards, so the list, Backup and Sync keep
    // working without a new load.
    Store& store = window_.store();
    if (store.isOpen())
        store.close();
    connection_->connectByUsb();
    phone_->refresh();
    if (!window_.GuideShown()) {
        try {
            OpenDatabaseFile(store, window_.paths().dbFilePath, Store::Role::Working);
            window_.browser().selectSavedNode();
        } catch (const StoreError& error) {
            window_.outcome().warn(error.message());
        }
    }
    const CommandOutcome& outcome = window_.outcome();
    if (window_.phoneClient().isConnected())
        outcome.say(tr("Connected to the phone by USB."));
    else if (connection_->usbSession().direct)
        outcome.say(tr("Connected to the phone by USB; its messages are read directly."));
    else
        outcome.say(tr("Not connected to the phone."));
}

void TransferCommands::LoadBtnClick() {
    try {
        if (flow_->LoadFromPhone(window_.paths().dbFilePath) == TransferFlow::Start::NoPhone)
            window_.outcome().warn(TransferFlow::noPhoneText());
    } catch (const StoreError& error) {
        // No copy of the present messages, so no load.
        window_.outcome().fail(tr("Nothing was loaded."), error.message());
    }
}

void TransferCommands::loadDone() {
    window_.showKeptMessages();
    window_.outcome().say(tr("Loaded %1 from the phone.")
                              .arg(messagesText(MessageCount(window_.store().connection()))));
    window_.outcome().tell(LoadReportText(flow_->lastLoadReport()));
}

// The download is done and an Add would keep messages the phone lacks: the
// user chooses. Without a question to ask, the load adds, which loses nothing.
void TransferCommands::askAfterDownload(const LoadReport& report) {
    UiPrompts& prompts = window_.Prompts();
    const LoadChoice choice =
        prompts.chooseLoad ? prompts.chooseLoad(&window_, report) : LoadChoice::Add;
    declined_ = choice == LoadChoice::Cancel;
    flow_->answerStagedLoad(choice);
}

// Nothing was written: the list shows what it showed before the load
// (the store was opened again for it, which emptied the list).
void TransferCommands::loadFailed(const QString& text) {
    Store& store = window_.store();
    if (store.isOpen() && MessageCount(store.connection()) > 0)
        window_.showKeptMessages();
    if (std::exchange(declined_, false))
        window_.outcome().say(LoadReport::nothingLoadedText());
    else
        window_.outcome().fail(LoadReport::nothingLoadedText(), text);
}

void TransferCommands::importMessages() {
    if (flow_->isBusy() || import_->isBusy())
        return;
    const QString path =
        window_.Prompts().importFileName(&window_, tr("Import Messages"), ImportFileFilters(),
                                         WindowSettings::LastFolder(QStringLiteral("Import")));
    if (path.isEmpty())
        return;
    WindowSettings::SetLastFolder(QStringLiteral("Import"), path);
    Store& store = window_.store();
    import_->start(path, store.isOpen() ? store.filePath() : window_.paths().dbFilePath,
                   store.key());
}

void TransferCommands::importDone(const ImportReport& report) {
    Store& store = window_.store();
    if (!store.isOpen())
        OpenDatabaseFile(store, window_.paths().dbFilePath, Store::Role::Working);
    else
        store.buildSearchIndex(); // an import into a store without messages defers its index
    window_.showKeptMessages();
    QString said =
        tr("Imported %1 from %2.").arg(messagesText(report.added), shortPath(report.file));
    if (!report.snapshot.isEmpty())
        said += QLatin1Char(' ') +
                tr("The messages as they were before are kept: Undo Last Load puts them back.");
    window_.outcome().say(said);
    window_.outcome().tell(report.text());
}

// Names for the store's numbers from a contacts file. Such a file is small
// and read at once, so the window's thread reads it; a refused file (or a
// store that cannot take the names) writes nothing, and the user is told.
void TransferCommands::importContacts() {
    if (flow_->isBusy() || import_->isBusy())
        return;
    Store& store = window_.store();
    if (!store.isOpen()) {
        window_.outcome().say(
            tr("There are no numbers to name: load, import or restore messages first."));
        return;
    }
    const QString path = window_.Prompts().importFileName(
        &window_, tr("Import Contacts"),
        {tr("Contacts (*.vcf *.vcard *.VCF)"), tr("All files (*)")},
        WindowSettings::LastFolder(QStringLiteral("Contacts")));
    if (path.isEmpty())
        return;
    WindowSettings::SetLastFolder(QStringLiteral("Contacts"), path);
    ContactImportReport report;
    try {
        report = ImportContactsFile(path, store.filePath(), store.connectionKey());
    } catch (const Error& error) {
        window_.outcome().fail(tr("No names were imported; the names kept here are unchanged."),
                               error.message());
        return;
    }
    window_.browser().ReloadData();
    window_.outcome().say(tr("Named %1 numbers from %2.").arg(report.numbers).arg(shortPath(path)));
    window_.outcome().tell(report.text());
}

void TransferCommands::syncToPhone() {
    Store& store = window_.store();
    if (!store.isOpen()) {
        window_.outcome().say(tr("There are no messages to write: load or restore them first."));
        return;
    }
    // Asked before the question: the answer could not be acted on.
    if (connection_->usbSession().direct) {
        window_.outcome().warn(DirectSyncText());
        return;
    }
    const qint64 mms = mmsCount(store.connection());
    if (!window_.Prompts().confirmSync(&window_, MessageCount(store.connection()) - mms, mms))
        return;
    if (flow_->SyncToPhone() == TransferFlow::Start::NoPhone)
        window_.outcome().warn(TransferFlow::noPhoneText());
}

} // namespace trv
