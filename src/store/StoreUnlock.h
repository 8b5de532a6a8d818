#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Finds the password a store opens with: the passwords the program already
// knows are tried first, in order, then the user is asked. Trying a password
// only reads the file; a wrong one never writes to it.
namespace trv {

// Where the password that opened a store came from.
enum class PasswordSource {
    Keyring, // the desktop keyring's entry for the store
    BuiltIn, // the program's setting: the built-in password unless changed
    Typed,   // asked for and typed in
};

struct PasswordCandidate {
    QByteArray password;
    PasswordSource source;
};

struct UnlockedPassword {
    QByteArray password;
    PasswordSource source;
};

// Opens the store with password, or raises WrongPasswordError when it does
// not fit (any other StoreError passes through unchanged).
using StoreOpener = std::function<void(const QByteArray& password)>;

// Asks the user for the password. attempt counts from 1; message says what
// is asked and, after a wrong answer, that it was wrong. Returns nothing when
// the user cancels.
using PasswordAsker = std::function<std::optional<QByteArray>(int attempt, const QString& message)>;

inline constexpr int PASSWORD_TRIES = 3;

// Tries each candidate (empty ones are skipped), then, while the password
// is wrong, asks up to PASSWORD_TRIES times; without an asker it does not
// ask. Returns the password that opened the store and where it came from.
// Raises WrongPasswordError when none fits (after the last try, with a
// message that says so), StoreError when the user cancels, and any other
// StoreError of open at once. storeName names the store in the messages
// (see messageStoreCaption()).
UnlockedPassword UnlockStore(const QString& storeName, const QList<PasswordCandidate>& candidates,
                             const StoreOpener& open, const PasswordAsker& ask);

// What the password questions call a store: "the message store
// …/textrove/TrvData.mdb", its file and the folder it is in, so the user
// sees which file asks (a backup: "the backup …/Backups/old.mdb").
QString messageStoreCaption(const QString& path);
QString backupCaption(const QString& path);

} // namespace trv
