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

// How many messages the phone holds and the shell that answered: a query of
// "_id" alone, through exec-out, else through shell. count is -1 when
// neither gave rows. Raises TransferError when the phone refuses to be read.
struct PhoneMessageCount {
    qint64 count = -1;
    PhoneShell shell = PhoneShell::ExecOut;
};
PhoneMessageCount CountPhoneMessages(const Paths& paths, const QString& serial,
                                     const CancelToken& cancel);

// Called with the share of the messages read so far, 0 to 100, or -1 once
// when the total is unknown.
using DirectProgressFn = std::function<void(int percent)>;

// Replaces the store's messages with the phone's: counts them, re-creates
// the tables and inserts every row as it is read, all in one transaction
// that is committed only once adb has ended well and every row was read.
// Any failure (adb failing, the phone's refusal, a malformed row, cancel)
// raises TransferError and rolls back: the store keeps its messages.
// Returns the number of messages loaded.
qint64 LoadPhoneDirectly(const Paths& paths, const QString& serial, Connection& connection,
                         const DirectProgressFn& progress = {},
                         const CancelToken& cancel = NeverCancelled());

} // namespace trv
