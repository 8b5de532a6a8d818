#pragma once

#include <QByteArrayView>
#include <QString>

namespace trv {

// The encodings the message document's first bytes can announce. The phone
// writes UTF-8; UTF-16 (with or without its byte-order mark) is read too.
enum class DocumentEncoding { Utf8, Utf16, Utf32 };

// What the first four bytes say: a byte-order mark, or the zero bytes that
// the document's opening "<" (or white space) carries in 16- and 32-bit forms.
DocumentEncoding SniffDocumentEncoding(QByteArrayView head);

// Why a document of these first bytes and this size cannot be well-formed
// whatever follows: UTF-32 is not taken, and UTF-16 comes in whole pairs of
// bytes. Empty when nothing is wrong so far.
QString EncodingRefusal(QByteArrayView head, qint64 size);

// Finds the first byte that begins no valid UTF-8 sequence in bytes fed
// piece by piece (a sequence may be cut between pieces). Overlong forms,
// surrogates and code points past U+10FFFF count as invalid, as they do for
// Qt's decoder.
class Utf8Check {
public:
    void feed(QByteArrayView bytes);
    // The bytes have ended: an open sequence is cut off.
    void finish();

    // The offset of the first invalid sequence's first byte, -1 when none.
    qint64 firstBad() const { return bad_; }
    // That first byte (valid only when firstBad() >= 0).
    quint8 badByte() const { return leadByte_; }

private:
    qint64 fed_ = 0;
    qint64 bad_ = -1;
    qint64 lead_ = 0;
    quint8 leadByte_ = 0;
    int due_ = 0; // continuation bytes still due
    quint8 low_ = 0x80;
    quint8 high_ = 0xBF;
};

// Replaces every UTF-16 surrogate without its partner by U+FFFD, as a
// decoder does for bytes that encode no character; returns how many.
qint64 RepairLoneSurrogates(QString& text);

} // namespace trv
