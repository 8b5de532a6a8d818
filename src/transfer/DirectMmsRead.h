#pragma once

#include "app/AppPaths.h"
#include "transfer/CancelToken.h"
#include "transfer/DirectLoad.h"

#include <QString>
#include <QStringList>

// Reading the phone's MMS straight over adb: the message rows
// ("content://mms"), their parts ("content://mms/part"), each one's
// addresses ("content://mms/<id>/addr") and each part's bytes ("exec-out
// content read --uri content://mms/part/<id>", which passes them as they
// are; "shell" would turn every LF into CR LF).
namespace trv {

class Connection;

// What a read of the phone's MMS found.
struct DirectMmsFigures {
    qint64 mms = 0;        // messages read
    qint64 unreadable = 0; // parts whose bytes could not be read: kept named and empty
    QStringList refused;   // the names of the parts over the cap, kept empty too
    QString refusal;       // the phone's reason when it does not let adb read its MMS
};

// The most addresses one MMS may list: far beyond any group's size, yet an
// answer that never ends is stopped soon.
inline constexpr qint64 MAX_MMS_ADDRESSES = 4096;

// Writes the phone's MMS into connection (a staging store whose tables
// exist) in one transaction, committed once every query has ended well and
// exactly the counted messages were read: each message's row (its text
// parts joined, as the backup readers join them), its header, addresses and
// parts; a part's bytes are kept in memory once, at most partCap of them.
//
// A part whose read fails (the tool tells so on standard error and still
// ends with status 0; or, through "shell", bytes cannot pass unharmed) is
// kept as a named, empty part and counted; one over partCap is refused by
// name and kept so too. A phone that refuses the MMS query leaves the SMS
// read as it is: nothing is written and its reason is returned. Any other
// failure (adb failing or falling silent, a malformed answer, an id that is
// no whole number, fewer or more rows than counted, cancel) raises
// TransferError and writes nothing.
DirectMmsFigures loadPhoneMmsDirectly(const Paths& paths, const QString& serial,
                                      Connection& connection, PhoneShell shell, qint64 partCap,
                                      const CancelToken& cancel = NeverCancelled(),
                                      const DirectReadLimits& limits = {});

} // namespace trv
