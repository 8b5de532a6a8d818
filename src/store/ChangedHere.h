#pragma once

#include <QSet>
#include <QString>

// Messages the user edited or deleted here, by their phone identity (the
// phone's _id and the content key of the message as it came), so that a
// later Add of a phone that still has them neither brings them back nor
// adds a second copy. A Replace forgets them (PrepareTables re-creates the
// table). Stores made by earlier builds get the table when opened writable.
namespace trv {

class Connection;

inline constexpr char CHANGED_HERE_TABLE[] = "ChangedHereTable";
inline constexpr char CREATE_CHANGED_HERE_TABLE[] =
    "create table if not exists ChangedHereTable (RecID INTEGER PRIMARY KEY AUTOINCREMENT, "
    "phoneId TEXT, contentKey TEXT)";

// Adds the table to a store that has messages but not it.
void EnsureChangedHereTable(Connection& connection);

// Remembers the stored row recId as it is now; nothing when there is none.
void RememberChangedHere(Connection& connection, qint64 recId);

// The remembered identities, read once for a merge.
class ChangedHere {
public:
    static ChangedHere Read(Connection& connection);

    // True when the content key was remembered with this phone id, or
    // either side has no id (a message that came from a backup file).
    bool contains(const QString& phoneId, const QString& contentKey) const;
    bool isEmpty() const { return keys_.isEmpty(); }

private:
    QSet<QString> keys_;      // content keys of every entry
    QSet<QString> withId_;    // phoneId + U+001F + content key
    QSet<QString> withoutId_; // content keys remembered without a phone id
};

} // namespace trv
