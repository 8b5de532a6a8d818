#pragma once

#include "import/ImportedMessage.h"
#include "import/LoadReport.h"

#include <memory>

namespace trv {

class Connection;
class MessageMerger;
class SyncSmsObj;

// An Add of the phone's records to the store, fed one record at a time as
// they are staged, so the comparison with the store runs while the phone
// still sends; inside the caller's transaction on store. The store's side of
// the comparison (MessageMerger's index of it) is read when the first record
// comes, not before: a load that starts the download first has it read while
// the phone pauses between chunks.
class StagedAdd {
public:
    explicit StagedAdd(Connection& store);
    ~StagedAdd();
    StagedAdd(const StagedAdd&) = delete;
    StagedAdd& operator=(const StagedAdd&) = delete;

    // Adds the record unless the store holds it already (or it was edited
    // or deleted here); counts it in the report either way.
    void take(const SyncSmsObj& record);
    // The same for a message read whole, an MMS with its parts.
    void take(const ImportedMessage& message);
    // The report of the whole Add: what take() counted and the stored
    // messages no record matched. Copies the phone's id of itself from the
    // staging store.
    LoadReport finish(Connection& staging);

private:
    MessageMerger& merger();

    Connection& store_;
    std::unique_ptr<MessageMerger> merger_;
    ImportedMessage message_;
    const qint64 now_;
    LoadReport report_;
};

// The phone's record as the merge takes it: every field, a date that is no
// number kept as its text.
void ToLoadMessage(const SyncSmsObj& record, ImportedMessage& message);

// Counts the message as future-dated or undated when it is, now being the
// load's time.
void CountLoadDate(const ImportedMessage& message, qint64 now, LoadReport& report);

// The phone's id of itself, which the companion sends with the document,
// from the staging store into the store.
void CopyStagedTerminalId(Connection& staging, Connection& store);

} // namespace trv
