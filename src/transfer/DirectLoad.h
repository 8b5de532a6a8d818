#pragma once

#include "app/AppPaths.h"
#include "document/ContentQueryReader.h"
#include "transfer/CancelToken.h"

#include <QString>
#include <functional>

// Loading the phone's messages straight over adb, with no app on the phone:
// its shell may read the message provider ("content query"), which prints
// rows that ContentQueryReader turns into the message document's records.
namespace trv {

class Connection;

// How commands reach the phone's shell: "exec-out" passes bytes as they are;
// "shell" (for an adb without exec-out) goes through a terminal: CR LF.
enum class PhoneShell { ExecOut, Shell };

// How far a read of the phone may go before it counts as failed.
struct DirectReadLimits {
    // The longest adb may print nothing: a phone's provider answers a query
    // of a few hundred thousand messages within seconds and never pauses
    // this long between rows, yet a user is not left waiting on a phone
    // that stopped answering.
    int quietMs = 30000;
    // The most messages a count may give: far beyond what any phone's store
    // holds (a few hundred thousand), yet a count that never ends is
    // stopped within some 250 MB of output.
    qint64 maxMessages = 10000000;
    ContentQueryLimits query;
};

// How many messages the phone holds and the shell that answered: a query of
// "_id" alone, through exec-out, else through shell. Raises TransferError
// when the phone refuses to be read, when neither shell gave a count (with
// the last one's reason), and when limits are passed.
struct PhoneMessageCount {
    qint64 count = 0;
    PhoneShell shell = PhoneShell::ExecOut;
};
PhoneMessageCount CountPhoneMessages(const Paths& paths, const QString& serial,
                                     const CancelToken& cancel,
                                     const DirectReadLimits& limits = {});

// Called with the share of the messages read so far, 0 to 100.
using DirectProgressFn = std::function<void(int percent)>;

// Replaces the store's messages with the phone's: counts them, re-creates
// the tables and inserts every row as it is read, all in one transaction
// that is committed only once adb has ended well and exactly the counted
// rows were read. Any failure (adb failing, falling silent or ended by a
// signal, the phone's refusal, a malformed or oversized row, fewer or more
// rows than counted, cancel) raises TransferError and rolls back: the store
// keeps its messages. The count bounds the rows inserted, so an answer that
// never ends cannot grow the store.
// The tool prints a NULL body as it prints the text "NULL": the phone is
// asked which bodies are NULL ("--where"), and every other "NULL" stays the
// message's text (when the phone does not answer that, all of them do).
// Returns the number of messages loaded; shellUsed, when given, learns the
// shell that answered (the MMS read goes through the same).
qint64 LoadPhoneDirectly(const Paths& paths, const QString& serial, Connection& connection,
                         const DirectProgressFn& progress = {},
                         const CancelToken& cancel = NeverCancelled(),
                         const DirectReadLimits& limits = {}, PhoneShell* shellUsed = nullptr);

} // namespace trv
