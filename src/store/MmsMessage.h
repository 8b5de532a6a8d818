#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

// What the store keeps of an MMS beside its SmsTable row (see MmsSchema.h).
namespace trv {

// An address's role in an MMS, as the phone numbers them.
inline constexpr qint32 MMS_ROLE_FROM = 137;
inline constexpr qint32 MMS_ROLE_TO = 151;
inline constexpr qint32 MMS_ROLE_CC = 130;
inline constexpr qint32 MMS_ROLE_BCC = 129;

struct MmsAddress {
    QString address;
    qint32 role = MMS_ROLE_TO;
    bool operator==(const MmsAddress&) const = default;
};

// One part, without its bytes: those are read as a stream (MmsReader).
struct MmsPart {
    qint64 partId = 0; // the store's id; 0 until stored
    qint32 seq = 0;
    QString contentType;
    QString name;
    QString fileName;
    QString charset;
    QString contentId;
    QString contentLocation;
    QString text;    // a text part's text; empty for a part with bytes
    qint64 size = 0; // bytes held
    // The bytes could not be read (or were over the cap): kept empty.
    bool unreadable = false;
};

struct MmsHeader {
    QString mId; // the phone's message id (m_id), empty when it has none
    QString subject;
    QString messageType; // m_type: 128 sent, 132 received
    qint32 unreadableParts = 0;
};

// True for the parts whose text the message's body shows.
bool isTextPart(const MmsPart& part);
// True for the layout part, which says how the phone arranges the others.
bool isLayoutPart(const MmsPart& part);
// True for a part the window may draw as a picture: a readable image with
// bytes, and never a drawing that can carry scripts (SVG), which is shown by
// its name alone as every other attachment is.
bool isPicturePart(const MmsPart& part);
// The parts the user sees as attachments: neither text nor layout.
qint32 attachmentCount(const std::vector<MmsPart>& parts);

} // namespace trv
