#include "transfer/SyncSmsObj.h"

#include "app/DateText.h"
#include "store/Statement.h"

namespace trv {
namespace {

// The phone's dates are plain decimal milliseconds; those are converted
// without the locale look-up that general number text needs (the value is
// the same either way).
QString DateTextOf(const QString& millisText) {
    bool ok = false;
    const qint64 millis = millisText.toLongLong(&ok, 10);
    if (ok && millisText.size() <= 15 && !millisText.startsWith(QLatin1Char('+')))
        return MillisToDateText(double(millis));
    return MillisTextToDateText(millisText);
}

} // namespace

bool SyncSmsObj::SetField(int fieldIndex, const QString& text) {
    switch (fieldIndex) {
    case int(SmsField::Address):
        address = text;
        return true;
    case int(SmsField::Body):
        body = text;
        return true;
    case int(SmsField::Date):
        dateStr = DateTextOf(text);
        dateOrgStr = text;
        return true;
    case int(SmsField::ErrorCode):
        errorCode = text;
        return true;
    case int(SmsField::Id):
        idStr = text;
        return true;
    case int(SmsField::Locked):
        locked = text;
        return true;
    case int(SmsField::Person):
        person = text;
        return true;
    case int(SmsField::Protocol):
        protocol = text;
        return true;
    case int(SmsField::Read):
        read = text;
        return true;
    case int(SmsField::ReplyPathPresent):
        replyPathPresent = text;
        return true;
    case int(SmsField::Seen):
        seen = text;
        return true;
    case int(SmsField::Status):
        status = text;
        return true;
    case int(SmsField::ThreadId):
        threadId = text;
        return true;
    case int(SmsField::Type):
        typeTag = text;
        return true;
    default:
        return false;
    }
}

QString SyncSmsObj::GetInsertStr() {
    return QStringLiteral(
        "insert into SmsTable (ModifyTag, address, body, dateStr, dateOrgStr, error__code, idStr, "
        "locked, person, protocol, [read], reply__path__present, seen, status, threadId, typeTag) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

void SyncSmsObj::BindInsert(Statement& insert) const {
    insert.bind(1, qint64(ModifyTag));
    // Parameter 1 is ModifyTag, the fourteen texts take 2 to 15, and index leaves the loop at 16
    // for typeTag.
    int index = 2;
    for (const QString* value :
         {&address, &body, &dateStr, &dateOrgStr, &errorCode, &idStr, &locked, &person, &protocol,
          &read, &replyPathPresent, &seen, &status, &threadId})
        insert.bind(index++, *value);
    if (const std::optional<qint32> type = TypeNumber())
        insert.bind(index, qint64(*type));
    else
        insert.bindNull(index);
}

std::optional<qint32> SyncSmsObj::TypeNumber() const {
    bool ok = false;
    // " 2 " gives 2, while "", "2.5" and "3000000000" give no number, so BindInsert writes null.
    const int value = QStringView(typeTag).trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace trv
