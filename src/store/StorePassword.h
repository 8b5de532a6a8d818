#pragma once

#include "app/Keyring.h"
#include "store/StoreUnlock.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The user's own password for the working store: where it is looked up, how
// a store is opened under it, and how it is changed.
namespace trv {

class Store;

// The passwords known for the store at path, in the order they are tried:
// the keyring's entry (when keyring is given and holds one), then the
// program's setting (the built-in password unless changed).
QList<PasswordCandidate> KnownPasswords(const QString& path, Keyring* keyring);

// True when password is the built-in one every copy of the program knows.
bool IsBuiltInPassword(const QByteArray& password);

// Opens the store file at path in store (a missing file leaves it closed)
// with the first password that fits: the known ones, then up to three asked
// for. store's key becomes that password; on failure the store stays closed
// with its key as it was, and UnlockStore's errors are raised.
UnlockedPassword OpenStoreUnlocked(Store& store, const QString& path, Keyring* keyring,
                                   const PasswordAsker& ask);

// What to do with the keyring's entry when the password changes.
enum class RememberPassword {
    Yes,          // write the new password into it
    No,           // remove it
    IfRemembered, // replace it when there is one, else leave the keyring be
};

struct PasswordChange {
    bool remembered = false; // the keyring now holds the new password
    // Why the keyring was not updated as asked; empty when it was.
    QString keyringProblem;
};

// Gives the working store at path a new password in one step (it is opened,
// or made empty when missing, under store's key first), removes the plain
// text StorePassword setting, then updates the keyring's entry as asked.
// Raises StoreError when the store keeps its old password. A keyring that
// fails does not undo the change: the outcome says so.
PasswordChange ChangeWorkingStorePassword(Store& store, const QString& path,
                                          const QByteArray& newPassword, Keyring* keyring,
                                          RememberPassword remember);

// The keyring part of a change: updates the entry of the store at path
// after its password became newPassword.
PasswordChange RememberNewPassword(Keyring* keyring, const QString& path,
                                   const QByteArray& newPassword, RememberPassword remember);

} // namespace trv
