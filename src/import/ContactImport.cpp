#include "import/ContactImport.h"

#include "import/ImportError.h"
#include "import/ImportText.h"
#include "import/VCardReader.h"
#include "store/Connection.h"
#include "store/ContactNames.h"
#include "store/StoreError.h"
#include "store/TransferLock.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>

namespace trv {
namespace {

QByteArray ReadWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(
            ImportText::tr("\"%1\" could not be opened: %2").arg(path, file.errorString()));
    QByteArray bytes = file.readAll();
    // readAll() returns whatever it got even when reading fails, so the error state is what tells
    // a cut-off read from a complete one.
    if (file.error() != QFileDevice::NoError)
        throw ImportError(
            ImportText::tr("\"%1\" could not be read: %2").arg(path, file.errorString()));
    return bytes;
}

// The file's numbers with their names, one entry per number key (the later
// card wins), in the order first met.
class NameCollector {
public:
    explicit NameCollector(PhoneKeys& keys) : keys_(keys) {}

    void take(const VCardContact& card) {
        for (const QString& number : card.numbers) {
            const QString& key = keys_.keyOf(number);
            const auto found = index_.constFind(key);
            if (found == index_.cend()) {
                index_.insert(key, named_.size());
                named_.emplace_back(number, card.name);
            } else {
                // The slot keeps its place but takes the later card's spelling of the number as
                // well as its name. If "Ann" holds slot 0 and "Bea" has the same number, slot 0
                // becomes Bea's and the size stays 1.
                named_[size_t(*found)] = {number, card.name};
            }
        }
    }
    const std::vector<NamedAddress>& named() const { return named_; }

private:
    PhoneKeys& keys_;
    // Maps a number key to its position in named_. Entries are replaced but not removed, so the
    // positions stay valid.
    QHash<QString, qsizetype> index_;
    std::vector<NamedAddress> named_;
};

// The names that differ from the store's, counted into the report.
std::vector<NamedAddress> NewNames(Connection& connection, const std::vector<NamedAddress>& named,
                                   PhoneKeys& keys, ContactImportReport& report) {
    ContactNameBook book(connection, keys);
    std::vector<NamedAddress> changes;
    for (const NamedAddress& entry : named) {
        const QString before = book.nameOf(entry.first);
        if (before == entry.second)
            continue;
        // An empty stored name means the number had none. No name to "Ann" counts as added, "Ann"
        // to "Bea" as changed, and "Ann" to "Ann" was passed over above.
        ++(before.isEmpty() ? report.added : report.changed);
        changes.push_back(entry);
    }
    return changes;
}

// Holds the store's transfer lock and refuses a store the user cannot write.
std::unique_ptr<QLockFile> LockForNames(Connection& connection) {
    // The caller must keep the returned lock in a variable until its writing is done, since
    // destroying it releases the store.
    auto lock = LockStoreForTransfer(connection.path());
    if (connection.readOnly())
        throw StoreError(Connection::ReadOnlyText(connection.path()));
    return lock;
}

} // namespace

void SetContactName(Connection& connection, const QString& address, const QString& name) {
    // Declared before the transaction, so it is released only after the transaction has ended.
    const auto lock = LockForNames(connection);
    PhoneKeys keys;
    Transaction transaction(connection);
    SaveContactNames(connection, {{address, name}}, keys);
    transaction.commit();
}

QString ContactImportReport::text() const {
    QStringList lines;
    lines << ImportText::tr("Named %1 numbers").arg(numbers);
    lines << ImportText::tr("Contact cards read: %1").arg(cards);
    lines << ImportText::tr("Names added: %1").arg(added);
    lines << ImportText::tr("Names changed: %1").arg(changed);
    lines << ImportText::tr("Contact cards left out: %1 (no number: %2; no name: %3)")
                 .arg(skipped())
                 .arg(noNumber)
                 .arg(noName);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

ContactImportReport ImportContactsFile(const QString& path, const QString& storePath,
                                       const QByteArray& key,
                                       const std::function<void(int percent)>& progress) {
    const QByteArray bytes = ReadWhole(path);
    PhoneKeys keys;
    NameCollector collector(keys);
    const auto readBytes = [&](qint64 done) {
        // An empty file would divide by zero. Otherwise 512 of 2048 bytes gives 25.
        if (progress && !bytes.isEmpty())
            progress(int(done * 100 / bytes.size()));
    };
    const VCardTally tally = ReadVCards(
        bytes, [&](const VCardContact& card) { collector.take(card); }, readBytes);

    ContactImportReport report;
    report.file = path;
    report.cards = tally.cards;
    report.noNumber = tally.withoutNumber;
    report.noName = tally.withoutName;
    // Counted before the comparison with the store, so it includes numbers whose name turns out to
    // be unchanged.
    report.numbers = qint64(collector.named().size());

    // isFile() also refuses a folder. An import of names does not make a store, unlike one of
    // messages.
    if (!QFileInfo(storePath).isFile())
        throw ImportError(ImportText::tr("The store \"%1\" does not exist.").arg(storePath));
    auto connection = Connection::Open(storePath, key, Connection::Mode::Existing);
    const auto lock = LockForNames(*connection);
    Transaction transaction(*connection);
    // NewNames runs first, as an argument, so it compares with the names as they were before this
    // save and fills the report's counts.
    SaveContactNames(*connection, NewNames(*connection, collector.named(), keys, report), keys);
    transaction.commit();
    if (progress)
        progress(100);
    return report;
}

} // namespace trv
