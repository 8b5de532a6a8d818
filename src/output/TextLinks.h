#pragma once

#include <QString>
#include <QUrl>
#include <vector>

namespace trv {

// A web address or a phone number found in a message's text, as a place in
// the text and the address it opens ("https://…", "tel:+44…").
struct TextLink {
    int start = 0;
    int length = 0;
    QUrl url;
};

// The links of text, in text order: web addresses (http, https, or starting
// with "www.") and phone numbers (7 to 15 digits, spaces and dashes between,
// a leading +). A trailing full stop, comma or bracket is left out of a web
// address, as it ends the sentence; a date or a time is no phone number.
std::vector<TextLink> LinksIn(const QString& text);

} // namespace trv
