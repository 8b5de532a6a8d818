#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Giving the store's numbers names from a contacts file (vCard): every number
// of a card gets the card's name, in the store's name table (ContactNames),
// shared by the window and the command-line tool.
namespace trv {

struct ContactImportReport {
    QString file;
    qint64 cards = 0;
    qint64 numbers = 0;  // distinct numbers (by PhoneNumberKey) named by the file
    qint64 added = 0;    // of those, numbers that had no name
    qint64 changed = 0;  // numbers whose name the file changed
    qint64 noNumber = 0; // cards passed over: no number
    qint64 noName = 0;   // cards passed over: no name
    qint64 skipped() const { return noNumber + noName; }

    // "Named N numbers" on the first line, then one line for each figure.
    QString text() const;
};

// Reads the contacts file at path and writes its names into the store at
// storePath (which must exist) in one transaction. The file is read whole
// before anything is written: a file that is not a contacts file, or a
// broken one, raises ImportError and changes nothing. Of two cards naming
// one number, the later wins. Holds the store's transfer lock (StoreBusyError
// while a load, sync or import has it) and refuses a read-only store
// (StoreError). progress gets the percent of the file read.
ContactImportReport ImportContactsFile(const QString& path, const QString& storePath,
                                       const QByteArray& key,
                                       const std::function<void(int percent)>& progress = {});

class Connection;

// Gives one number a name (an empty name takes it away) on the connection,
// with the same lock and read-only refusal as the import.
void SetContactName(Connection& connection, const QString& address, const QString& name);

} // namespace trv
