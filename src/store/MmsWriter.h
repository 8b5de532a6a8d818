#pragma once

#include "store/MmsMessage.h"
#include "store/Statement.h"

class QIODevice;

namespace trv {

class Connection;

// Writes an MMS's header, addresses and parts beside its SmsTable row,
// inside the caller's transaction (the MMS tables must exist). A part's
// bytes are copied from a device in chunks straight into the stored blob,
// so a large picture is never whole in memory.
class MmsWriter {
public:
    // partCap: the largest part accepted, in bytes.
    MmsWriter(Connection& connection, qint64 partCap);

    void writeHeader(qint64 recId, const MmsHeader& header);
    void writeAddresses(qint64 recId, const std::vector<MmsAddress>& addresses);
    // Stores part for the row; with bytes, exactly part.size bytes are read
    // from it (a device that ends sooner raises StoreError). A part over the
    // cap raises StoreError naming it, and nothing of it is written.
    // Returns the part's id.
    qint64 writePart(qint64 recId, const MmsPart& part, QIODevice* bytes = nullptr);
    // Gives a part kept empty (unreadable) its bytes, and counts it readable
    // in its message's header. Raises StoreError as writePart() does.
    void fillPart(qint64 partId, const QString& displayName, QIODevice& bytes, qint64 size);
    // Drops the row's parts and counts none unreadable, for a copy that
    // replaces them.
    void removeParts(qint64 recId);

    qint64 partCap() const { return partCap_; }

private:
    void copyBytes(qint64 partId, const QString& displayName, qint64 size, QIODevice& bytes);

    Connection& connection_;
    qint64 partCap_;
    Statement header_;
    Statement address_;
    Statement part_;
};

// The text that refuses a part over the cap, naming it.
QString partTooLargeText(const QString& partName, qint64 cap);
// The name a part is shown by: its file name, else its name, else its
// content id, else "part N".
QString partDisplayName(const MmsPart& part);

} // namespace trv
