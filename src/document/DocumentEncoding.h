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

// Replaces every UTF-16 surrogate without its partner by U+FFFD, as a
// decoder does for bytes that encode no character; returns how many.
qint64 RepairLoneSurrogates(QString& text);

} // namespace trv
