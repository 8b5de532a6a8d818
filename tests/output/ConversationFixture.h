#pragma once

#include "output/ConversationHtml.h"
#include "store/MessageRow.h"

#include <QIODevice>
#include <QString>
#include <map>
#include <memory>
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

// An MMS's attachments as the store would give them: parts by RecID and
// each part's bytes by its id.
struct FakeParts {
    std::map<qint64, std::vector<trv::MmsPart>> byMessage;
    std::map<qint64, QByteArray> bytes;
    int reads = 0; // how often a part's bytes were asked for

    // Adds a part with these bytes to the message; returns it.
    trv::MmsPart add(qint64 recId, const QString& contentType, const QString& name,
                     const QByteArray& data) {
        trv::MmsPart part;
        part.partId = qint64(bytes.size()) + 1;
        part.seq = int(byMessage[recId].size());
        part.contentType = contentType;
        part.fileName = name;
        part.size = data.size();
        bytes[part.partId] = data;
        byMessage[recId].push_back(part);
        return part;
    }
};

// The page reads its attachments from parts, which it shares.
inline void GiveParts(trv::ConversationPage& page, const std::shared_ptr<FakeParts>& parts) {
    page.attachments = [parts](qint64 recId) {
        const auto found = parts->byMessage.find(recId);
        return found == parts->byMessage.end() ? std::vector<trv::MmsPart>() : found->second;
    };
    page.copyPart = [parts](qint64 partId, QIODevice& out) {
        ++parts->reads;
        out.write(parts->bytes.at(partId));
    };
}

// A received message with a RecID, for a page with attachments.
inline trv::MessageRow MessageWithId(qint64 recId, qint32 type, const char* body) {
    trv::MessageRow row = Message(type, "2024-03-01 09:15:00", body);
    row.recId = recId;
    return row;
}

} // namespace outputtest
