#pragma once

#include "app/Settings.h"
#include "import/ImportFormat.h"
#include "import/ImportReport.h"
#include "import/ImportedMessage.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>

class QIODevice;

// Importing a backup file into a store: the readers of import/ behind one
// call, shared by the window and the command-line tool.
namespace trv {

// Reads a whole backup of the given format from file (open for reading) into
// the sink. Raises ImportError (or DocumentError for a message document) when
// the file as a whole cannot be read. partCap: the most bytes an MMS part
// the file carries inline may have.
ReadTally ReadBackup(QIODevice& file, ImportFormat format, const ImportSink& sink,
                     qint64 partCap = DEFAULT_MMS_PART_CAP_MB << 20);

struct ImportControl {
    // Percent of the file read, now and then, on the importing thread.
    std::function<void(int percent)> progress;
    // Raised from any thread: the import stops and keeps nothing.
    const std::atomic<bool>* cancel = nullptr;
};

// Merges the messages of the backup at path into the store at storePath
// (made, under key, when no file is there), in one transaction: duplicates are
// skipped, conversations matched by address (see MessageMerger). A file in no
// accepted format, a damaged or cut-short one, a cancel or a store error
// raises and writes nothing (a store made for the import is removed again).
//
// Like a load, the import holds the store's transfer lock (StoreBusyError
// while a load, sync or other import has it), refuses a read-only store
// (StoreError), and, when it adds messages to a store that held some, keeps
// a snapshot of the store as it was beside it (StoreSnapshots), so Undo Last
// Load can put it back.
ImportReport ImportBackupFile(const QString& path, const QString& storePath, const QByteArray& key,
                              const ImportControl& control = {});

} // namespace trv
