#pragma once

#include <QLatin1StringView>
#include <QStringView>
#include <array>

namespace trv {

// The field elements of a message record, in the order the program writes
// them. The doubled underscores are part of the phone's names.
enum class SmsField {
    Address,
    Body,
    Date,
    ErrorCode,
    Id,
    Locked,
    Person,
    Protocol,
    Read,
    ReplyPathPresent,
    Seen,
    Status,
    ThreadId,
    Type,
};

inline constexpr int SMS_FIELD_COUNT = 14;

inline constexpr std::array<QLatin1StringView, SMS_FIELD_COUNT> SMS_FIELD_ELEMENTS = {
    QLatin1StringView("address"),  QLatin1StringView("body"),
    QLatin1StringView("date"),     QLatin1StringView("error__code"),
    QLatin1StringView("id"),       QLatin1StringView("locked"),
    QLatin1StringView("person"),   QLatin1StringView("protocol"),
    QLatin1StringView("read"),     QLatin1StringView("reply__path__present"),
    QLatin1StringView("seen"),     QLatin1StringView("status"),
    QLatin1StringView("threadId"), QLatin1StringView("type"),
};

// The document's element names besides the fields.
inline constexpr QLatin1StringView SMS_LIST_ELEMENT("sms");
inline constexpr QLatin1StringView SMS_RECORD_ELEMENT("item");
inline constexpr QLatin1StringView TERMINAL_ID_ELEMENT("terminalId");
inline constexpr QLatin1StringView VIEW_ELEMENT("view");

// The field an element name picks, compared exactly (case and any prefix
// included); -1 when the name is not a field's. Records list their fields in
// table order as a rule, so the search starts at the field after the last.
inline int SmsFieldIndex(QStringView elementName, int expected = 0) {
    for (int n = 0; n < SMS_FIELD_COUNT; ++n) {
        const int i = (expected + n) % SMS_FIELD_COUNT;
        if (elementName.size() == SMS_FIELD_ELEMENTS[i].size() &&
            elementName == SMS_FIELD_ELEMENTS[i])
            return i;
    }
    return -1;
}

} // namespace trv
