#include "import/BackupImport.h"

#include "import/ArchiveEntryDevice.h"
#include "import/ImportError.h"
#include "import/MessageDocumentReader.h"
#include "import/MessageMerger.h"
#include "import/NdjsonReader.h"
#include "import/SmsesReader.h"
#include "store/Connection.h"
#include "store/SmsRowCount.h"
#include "store/UDataBaseFun.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace trv {
namespace {

constexpr qint64 PROGRESS_EVERY = 4096; // messages between progress reports

QString Tr(const char* text) {
    return QCoreApplication::translate("Import", text);
}

ReadTally ReadNdjsonZip(QIODevice& file, const ImportSink& sink) {
    ArchiveEntryDevice entry(&file);
    const QString name = QStringLiteral("messages.ndjson");
    if (!entry.findEntry(name)) {
        if (entry.failed())
            throw ImportError(
                Tr("The ZIP archive is damaged or cut short: %1").arg(entry.errorString()));
        throw ImportError(Tr("The ZIP archive holds no %1.").arg(name));
    }
    const ReadTally tally = ReadNdjson(entry, sink);
    if (entry.failed())
        throw ImportError(
            Tr("The ZIP archive is damaged or cut short: %1").arg(entry.errorString()));
    return tally;
}

// Drops a store file made for an import that failed.
class MadeStore {
public:
    explicit MadeStore(const QString& path) : path_(path) {}
    ~MadeStore() {
        if (!kept_ && !path_.isEmpty()) {
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                QFile::remove(path_ + QLatin1String(suffix));
        }
    }
    void keep() { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

class ImportRun {
public:
    ImportRun(QFile& file, const ImportControl& control) : file_(file), control_(control) {}

    ImportReport run(Connection& connection, ImportFormat format) {
        Transaction transaction(connection);
        if (!TableNames(connection).contains(QStringLiteral("SmsTable"), Qt::CaseInsensitive))
            PrepareTables(connection);
        MessageMerger merger(connection);
        report_.format = format;
        const ImportSink sink{[&](const ImportedMessage& m) { take(merger, m); },
                              [&](const QString& reason) { ++report_.refused[reason]; }};
        report_.repaired = ReadBackup(file_, format, sink).repairs;
        checkCancel();
        merger.saveContactNames();
        transaction.commit();
        return report_;
    }

private:
    void take(MessageMerger& merger, const ImportedMessage& message) {
        if (++seen_ % PROGRESS_EVERY == 0) {
            checkCancel();
            if (control_.progress && file_.size() > 0)
                control_.progress(int(file_.pos() * 100 / file_.size()));
        }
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

    void checkCancel() const {
        if (control_.cancel && control_.cancel->load())
            throw ImportError(Tr("The import was cancelled; nothing was imported."));
    }

    QFile& file_;
    const ImportControl& control_;
    ImportReport report_;
    qint64 seen_ = 0;
};

} // namespace

ReadTally ReadBackup(QIODevice& file, ImportFormat format, const ImportSink& sink) {
    switch (format) {
    case ImportFormat::SmsesXml:
        return ReadSmsesXml(file, sink);
    case ImportFormat::NdjsonZip:
        return ReadNdjsonZip(file, sink);
    case ImportFormat::Ndjson:
        return ReadNdjson(file, sink);
    case ImportFormat::MessageDocument:
        return ReadMessageDocument(file, sink);
    case ImportFormat::Unknown:
        break;
    }
    throw ImportError(Tr("The file is in no format this program reads."));
}

ImportReport ImportBackupFile(const QString& path, const QString& storePath, const QByteArray& key,
                              const ImportControl& control) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ImportError(Tr("\"%1\" could not be opened: %2").arg(path, file.errorString()));
    const ImportFormat format = DetectImportFormat(file);
    if (format == ImportFormat::Unknown)
        throw ImportError(UnknownFormatText(path));

    MadeStore made(QFileInfo::exists(storePath) ? QString() : storePath);
    if (!QFileInfo::exists(storePath) && !CreateDatabaseFile(storePath, key))
        throw ImportError(Tr("The store \"%1\" could not be created.").arg(storePath));
    ImportReport report;
    {
        auto connection = Connection::Open(storePath, key);
        report = ImportRun(file, control).run(*connection, format);
    }
    made.keep();
    if (control.progress)
        control.progress(100);
    return report;
}

} // namespace trv
