#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

// The desktop keyring's entries for store passwords: one entry a store,
// named by the store's absolute path, under the program's service name.
// Every call waits for its answer. A keyring that is missing or cannot be
// reached is a state the caller is told of (Unavailable), never a crash; the
// password goes only to the keyring, never to a log or a message.
namespace trv {

inline constexpr char KEYRING_SERVICE[] = "com.norvane.textrove";

class Keyring {
public:
    enum class Status {
        Done,        // read, written or removed
        NotFound,    // the keyring holds no entry for the store
        Unavailable, // there is no keyring to ask (none installed or running)
        Failed,      // the keyring refused or failed; reason says why
    };
    struct Reply {
        Status status = Status::Failed;
        QByteArray password; // read() only, when Done
        QString reason;      // Unavailable or Failed: the keyring's own words
    };

    virtual ~Keyring() = default;
    virtual Reply read(const QString& storePath) = 0;
    virtual Reply write(const QString& storePath, const QByteArray& password) = 0;
    // Removing an entry that does not exist is Done.
    virtual Reply remove(const QString& storePath) = 0;
};

// The name of a store's entry: its absolute path, so the window and the
// command-line tool find the same entry from any working folder.
QString KeyringEntryName(const QString& storePath);

// The desktop's keyring (the Secret Service on Linux, the system keychain
// elsewhere). Needs a running QCoreApplication, on whose thread it is used.
std::unique_ptr<Keyring> DesktopKeyring();

} // namespace trv
