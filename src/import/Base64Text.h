#pragma once

#include <QByteArray>
#include <QStringView>

namespace trv {

// Decodes base64 text (line breaks and spaces between its characters
// allowed, padding optional) straight into out, which is cleared first and
// holds nothing more than the decoded bytes: the text is never copied.
// False, with out empty, when the text is not base64.
bool decodeBase64(QStringView text, QByteArray& out);

} // namespace trv
