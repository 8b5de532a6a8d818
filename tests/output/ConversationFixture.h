/*
 * Builds conversation input for the HTML and PDF tests in memory, without a store: Message() makes
 * the rows and PageOf() wraps them with a person and a caption function.
 */
#pragma once

#include "output/ConversationHtml.h"
#include "store/MessageRow.h"

#include <QString>
#include <vector>

namespace outputtest {

inline trv::MessageRow Message(qint32 type, const char* date, const char* body,
                               const char* address = "+447700900123") {
    trv::MessageRow row;
    row.typeTag = type;
    // An empty date string makes the message undated, which the tests use for their "No date"
    // lines.
    row.dateStr = QString::fromLatin1(date);
    row.body = QString::fromUtf8(body);
    row.address = QString::fromLatin1(address);
    return row;
}

// A conversation with Ann, whose received messages are captioned with her
// number.
inline trv::ConversationPage PageOf(std::vector<trv::MessageRow> messages,
                                    const QString& person = QStringLiteral("Ann")) {
    trv::ConversationPage page;
    page.person = person;
    page.messages = std::move(messages);
    page.caption = [](const QString& address) { return QStringLiteral("Ann (%1)").arg(address); };
    return page;
}

} // namespace outputtest
