#pragma once

#include "store/Connection.h"

#include <QString>

// The full-text index of the messages: trigrams of address and body in the
// same encrypted file (table SmsSearch, its text read from SmsTable), and
// its state (SmsSearchState): the index holds every message up to RecID
// builtTo, and none above. Triggers keep it in step with each insert, edit
// and delete in the transaction of the change. A bulk load defers it: its
// inserts are not indexed one by one, and BuildSearchIndexStep catches up
// after the load's commit, a block of messages per transaction, so an
// interrupted build goes on where it stopped.
namespace trv {

struct SearchIndexState {
    bool present = false;  // the store has the index at all
    bool complete = false; // it holds every message: searches may use it
    qint64 builtTo = 0;
    qint64 lastRecId = 0; // the greatest RecID in the store

    // How far a deferred build is, 0 to 100.
    int percent() const;
    // Every message is in the index (also a deferred one with none to add).
    bool holdsAll() const { return complete || builtTo >= lastRecId; }
};

// Adds the index, deferred and empty, to a store that has messages and no
// index; does nothing else. Runs in a transaction of its own.
void EnsureSearchIndex(Connection& connection);

// Drops the index and makes it afresh, empty and deferred, for a bulk load
// into a re-created SmsTable. Runs in the caller's transaction.
void RecreateSearchIndex(Connection& connection);

SearchIndexState ReadSearchIndexState(Connection& connection);

// Indexes up to rows more messages in one transaction of its own; when it
// reaches the last message the index is complete and the triggers index
// every later insert. Returns the state after the step.
SearchIndexState BuildSearchIndexStep(Connection& connection, int rows);

// A build leaves the index in many small parts, each of which a search
// looks in. Merges them, writing about pages pages in one transaction of
// its own; true while there was work to do. Searches stay right meanwhile.
bool MergeSearchIndexStep(Connection& connection, int pages);

} // namespace trv
