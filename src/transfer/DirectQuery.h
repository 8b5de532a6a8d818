#pragma once

#include "app/AppPaths.h"
#include "document/ContentQueryReader.h"
#include "link/RunCommand.h"
#include "transfer/CancelToken.h"
#include "transfer/DirectLoad.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// The steps every read of the phone's providers over adb shares: the
// command line, the run with its bounds, and how its end is judged.
namespace trv {

// "adb -s serial exec-out|shell content query --uri uri --projection p
// [--where w]", an argument list: nothing is pasted into a command line.
QStringList contentQueryArguments(const QString& serial, PhoneShell shell, const QString& uri,
                                  const QString& projection, const QString& where = {});

ContentQueryReader::LineEnds lineEndsOf(PhoneShell shell);

// One query through shell, feeding reader under limits.query. The reader's
// errors pass through; standard error is kept in errors.
StreamResult runContentQuery(const Paths& paths, const QString& serial, PhoneShell shell,
                             const QString& uri, const QString& projection, const QString& where,
                             ContentQueryReader& reader, const CancelToken& cancel,
                             const DirectReadLimits& limits, QByteArray& errors);

// A cancelled or silent run ends the read whatever it printed: raises
// TransferError.
void stopIfCancelledOrQuiet(const StreamResult& end, const CancelToken& cancel,
                            const DirectReadLimits& limits);

// Raises TransferError telling that the phone refuses to be read, with its
// reason.
[[noreturn]] void refusedByPhone(const QString& reason);
// A denial goes to standard error when the shell keeps the two apart.
void raiseDenialIn(const QByteArray& errors);
// The first line of errors that is a denial, empty when none is.
QString denialIn(const QByteArray& errors);
// Raises TransferError for the reader's error (a denial as refusedByPhone).
[[noreturn]] void readerFailed(const ContentQueryError& error);
[[noreturn]] void readCancelled();

// How adb ended and what it said: its last line of standard error, the exit
// status or the signal that ended it.
QString endReason(const StreamResult& end, const QByteArray& errors);

} // namespace trv
