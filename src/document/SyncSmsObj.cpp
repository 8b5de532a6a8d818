#include "document/SyncSmsObj.h"

#include "document/DateTextCache.h"
#include "store/Statement.h"

namespace trv {
namespace {

QString DateTextOf(const QString& millisText) {
    thread_local DateTextCache cache;
    return cache.DateText(millisText);
}

} // namespace

QString* SyncSmsObj::FieldText(int fieldIndex) {
    switch (fieldIndex) {
    case int(SmsField::Address):
        return &address;
    case int(SmsField::Body):
        return &body;
    case int(SmsField::Date):
        return &dateOrgStr;
    case int(SmsField::ErrorCode):
        return &errorCode;
    case int(SmsField::Id):
        return &idStr;
    case int(SmsField::Locked):
        return &locked;
    case int(SmsField::Person):
        return &person;
    case int(SmsField::Protocol):
        return &protocol;
    case int(SmsField::Read):
        return &read;
    case int(SmsField::ReplyPathPresent):
        return &replyPathPresent;
    case int(SmsField::Seen):
        return &seen;
    case int(SmsField::Status):
        return &status;
    case int(SmsField::ThreadId):
        return &threadId;
    case int(SmsField::Type):
        return &typeTag;
    default:
        return nullptr;
    }
}

bool SyncSmsObj::SetField(int fieldIndex, const QString& text) {
    QString copy = text;
    return TakeField(fieldIndex, copy);
}

bool SyncSmsObj::TakeField(int fieldIndex, QString& text) {
    QString* field = FieldText(fieldIndex);
    if (!field)
        return false;
    std::swap(*field, text);
    text.resize(0);
    if (fieldIndex == int(SmsField::Date))
        dateStr = DateTextOf(dateOrgStr);
    return true;
}

void SyncSmsObj::Reset() {
    RecID = 0;
    ModifyTag = 0;
    for (QString* text :
         {&address, &body, &dateStr, &dateOrgStr, &errorCode, &idStr, &locked, &person, &protocol,
          &read, &replyPathPresent, &seen, &status, &threadId, &typeTag})
        text->resize(0);
}

QString SyncSmsObj::GetInsertStr() {
    return QStringLiteral(
        "insert into SmsTable (ModifyTag, address, body, dateStr, dateOrgStr, error__code, idStr, "
        "locked, person, protocol, [read], reply__path__present, seen, status, threadId, typeTag) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

void SyncSmsObj::BindInsert(Statement& insert) const {
    insert.bind(1, qint64(ModifyTag));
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
    const int value = QStringView(typeTag).trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace trv
