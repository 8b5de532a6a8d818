#pragma once

#include "store/MmsMessage.h"
#include "store/Statement.h"

#include <QByteArray>
#include <optional>

class QIODevice;

namespace trv {

class Connection;

// Reads what a store keeps of its MMS, one message at a time, for the
// window, the exports and the merge. A store without the MMS tables (a
// backup from an earlier build) reads as one without MMS. A part's bytes are
// never read with its description: copyBytes() streams them in chunks.
class MmsReader {
public:
    explicit MmsReader(Connection& connection);

    // The header of the row's MMS; none when the row is an SMS.
    std::optional<MmsHeader> header(qint64 recId);
    // The row's parts in their order, without their bytes.
    std::vector<MmsPart> parts(qint64 recId);
    std::vector<MmsAddress> addresses(qint64 recId);
    // How many attachments (parts neither text nor layout) the row's MMS
    // holds; none when the row is an SMS. One indexed look-up, for a list
    // that marks each row it shows.
    std::optional<qint32> attachmentsOf(qint64 recId);

    // Writes the part's bytes to out; raises StoreError when the store
    // cannot read them or out refuses them.
    void copyBytes(qint64 partId, QIODevice& out);
    // The part's bytes whole, for a small part (a picture to decode).
    QByteArray bytes(qint64 partId);

private:
    Connection& connection_;
    bool present_;
    std::optional<Statement> header_;
    std::optional<Statement> parts_;
    std::optional<Statement> addresses_;
    std::optional<Statement> attachments_;
};

} // namespace trv
