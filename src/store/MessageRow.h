#pragma once

#include <QString>
#include <optional>

namespace trv {

// One SmsTable row as the browser, the editor, the exports and the report
// read it. typeTag is empty when the stored value is NULL.
struct MessageRow {
    qint64 recId = 0;
    qint32 modifyTag = 0;
    QString address;
    QString body;
    QString dateStr;
    QString dateOrgStr;
    QString errorCode; // error__code
    QString idStr;
    QString locked;
    QString person;
    QString protocol;
    QString read;             // [read]
    QString replyPathPresent; // reply__path__present
    QString seen;
    QString status;
    QString threadId;
    std::optional<qint32> typeTag;
};

// The column list that FillMessageRow reads, in its order.
inline constexpr char MESSAGE_ROW_COLUMNS[] =
    "RecID, ModifyTag, address, body, dateStr, dateOrgStr, error__code, idStr, locked, person, "
    "protocol, [read], reply__path__present, seen, status, threadId, typeTag";

} // namespace trv
