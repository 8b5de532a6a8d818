#pragma once

#include <QString>

namespace trv {

// Which of the phone's messages the companion app could read, as its
// document says in a "view" element: Android shows every folder only to the
// default SMS app, and received and sent messages to anyone else.
enum class PhoneView {
    NotSaid,      // no "view" element, or a word we do not know
    All,          // "all": the six folders
    ReceivedSent, // "received-sent": received and sent only
};

inline PhoneView PhoneViewFromText(QStringView text) {
    if (text == QLatin1StringView("all"))
        return PhoneView::All;
    if (text == QLatin1StringView("received-sent"))
        return PhoneView::ReceivedSent;
    return PhoneView::NotSaid;
}

} // namespace trv
