#include "import/BackupImport.h"

#include "app/Settings.h"
#include "import/ArchiveEntryDevice.h"
#include "import/ContentQueryImport.h"
#include "import/ImportError.h"
#include "import/ImportText.h"
#include "import/MessageDocumentReader.h"
#include "import/MessageMerger.h"
#include "import/NdjsonReader.h"
#include "import/SmsesReader.h"
#include "store/Connection.h"
#include "store/StoreError.h"
#include "store/StoreRestore.h"
#include "store/StoreSnapshots.h"
#include "store/TransferLock.h"
#include "store/UDataBaseFun.h"

#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QScopeGuard>

namespace trv {
namespace {

constexpr qint64 PROGRESS_EVERY = 4096; // messages between progress reports
constexpr qint64 SNIFF_BYTES = 4096;    // of a refused file, for what its encoding says

ReadTally ReadNdjsonZip(QIODevice& file, const ImportSink& sink) {
    ArchiveEntryDevice entry(&file);
    const auto damaged = [&] {
        return ImportError(
            ImportText::tr("The ZIP archive is damaged or cut short: %1").arg(entry.errorString()));
    };
    const QString name = QStringLiteral("messages.ndjson");
    if (!entry.findEntry(name)) {
        if (entry.failed())
            throw damaged();
        throw ImportError(ImportText::tr("The ZIP archive holds no %1.").arg(name));
    }
    ReadTally tally;
    try {
        tally = ReadNdjson(entry, sink);
    } catch (const ImportError&) {
        // A damaged archive ends its entry anywhere, inside a line too: that
        // is the fault to name.
        if (entry.failed())
            throw damaged();
        throw;
    }
    if (entry.failed())
        throw damaged();
    return tally;
}

class ImportRun {
public:
    ImportRun(QFile& file, const ImportControl& control) : file_(file), control_(control) {}

    ImportReport run(Connection& connection, const QByteArray& key, ImportFormat format) {
        Transaction transaction(connection);
        if (!TableNames(connection).contains(QStringLiteral("SmsTable"), Qt::CaseInsensitive))
            PrepareTables(connection);
        const qint64 before = MessageCount(connection);
        MessageMerger merger(connection, MmsPartCap());
        report_.format = format;
        const ImportSink sink{[&](const ImportedMessage& m) { take(merger, m); },
                              [&](const QString& reason) { ++report_.refused[reason]; }};
        report_.repaired = ReadBackup(file_, format, sink, MmsPartCap()).repairs;
        checkCancel();
        if (format == ImportFormat::NdjsonZip && merger.hasPendingFiles())
            readArchiveFiles(merger);
        merger.saveContactNames();
        report_.mmsCompleted = merger.completedMms();
        report_.attachmentsKept = merger.attachmentsKept();
        report_.attachmentsUnreadable = merger.attachmentsUnreadable();
        report_.refusedAttachments = merger.refusedAttachments();
        // The store as it was, for Undo Last Load, when the import changes
        // messages that were there. The write-ahead log keeps this
        // transaction's rows from the copy's own connection. No copy, no
        // import.
        if ((report_.added > 0 || report_.mmsCompleted > 0) && before > 0)
            report_.snapshot = StoreSnapshots::Beside(connection.path())
                                   .take(connection.path(), key, SnapshotReason::Import, before);
        try {
            transaction.commit();
        } catch (...) {
            if (!report_.snapshot.isEmpty())
                StoreSnapshots::remove(report_.snapshot);
            throw;
        }
        return report_;
    }

private:
    void take(MessageMerger& merger, const ImportedMessage& message) {
        // A backup of 10,000 messages gets here at 4096 and 8192. At byte 3,000,000 of 12,000,000
        // the report is 25; the size check avoids dividing by zero.
        if (++seen_ % PROGRESS_EVERY == 0) {
            checkCancel();
            if (control_.progress && file_.size() > 0)
                control_.progress(int(file_.pos() * 100 / file_.size()));
        }
        // A duplicate leaves before the MMS figures, so those describe added messages only.
        if (!merger.merge(message)) {
            ++report_.duplicates;
            return;
        }
        ++report_.added;
        if (message.mms) {
            ++report_.mms;
            report_.attachmentsLeftOut += message.attachmentsLeftOut;
        }
    }

    // The pictures an NDJSON archive holds under data/, read in a second
    // walk through it, each straight into the parts that name it.
    void readArchiveFiles(MessageMerger& merger) {
        if (!file_.seek(0))
            throw ImportError(ImportText::tr("The ZIP archive could not be read again: %1")
                                  .arg(file_.errorString()));
        ArchiveEntryDevice entry(&file_);
        QString name;
        qint64 size = -1;
        while (merger.hasPendingFiles() && entry.nextEntry(name, size)) {
            if (name.startsWith(QLatin1String("data/")) || name.contains(QLatin1String("/data/")))
                merger.fillFile(name, entry, size);
            checkCancel();
        }
        if (entry.failed())
            throw ImportError(ImportText::tr("The ZIP archive is damaged or cut short: %1")
                                  .arg(entry.errorString()));
    }

    void checkCancel() const {
        if (control_.cancel && control_.cancel->load())
            throw ImportError(ImportText::tr("The import was cancelled; nothing was imported."));
    }

    QFile& file_;
    const ImportControl& control_;
    ImportReport report_;
    qint64 seen_ = 0;
};

} // namespace

ReadTally ReadBackup(QIODevice& file, ImportFormat format, const ImportSink& sink, qint64 partCap) {
    switch (format) {
    case ImportFormat::SmsesXml:
        return ReadSmsesXml(file, sink, partCap);
    case ImportFormat::NdjsonZip:
        return ReadNdjsonZip(file, sink);
    case ImportFormat::Ndjson:
        return ReadNdjson(file, sink);
    case ImportFormat::MessageDocument:
        return ReadMessageDocument(file, sink);
    case ImportFormat::ContentQuery:
        return ReadContentQuery(file, sink);
    case ImportFormat::Unknown:
        break;
    }
    throw ImportError(ImportText::tr("The file is in no format this program reads."));
}

ImportReport ImportBackupFile(const QString& path, const QString& storePath, const QByteArray& key,
                              const ImportControl& control) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(
            ImportText::tr("\"%1\" could not be opened: %2").arg(path, file.errorString()));
    const ImportFormat format = DetectImportFormat(file);
    if (format == ImportFormat::Unknown)
        throw ImportError(UnknownFormatText(path, file.peek(SNIFF_BYTES)));

    // An import writes the store: never beside a load or a sync of it.
    const auto lock = LockStoreForTransfer(storePath);
    const bool made = !QFileInfo::exists(storePath);
    if (made && !CreateDatabaseFile(storePath, key))
        throw ImportError(ImportText::tr("The store \"%1\" could not be created.").arg(storePath));
    // A store made for an import that fails goes again.
    auto dropMade = qScopeGuard([&] {
        if (made)
            RemoveStoreFiles(storePath);
    });
    ImportReport report;
    {
        auto connection = Connection::Open(storePath, key);
        if (connection->readOnly())
            throw StoreError(Connection::ReadOnlyText(storePath));
        report = ImportRun(file, control).run(*connection, key, format);
    }
    dropMade.dismiss();
    report.file = path;
    if (control.progress)
        control.progress(100);
    return report;
}

} // namespace trv
