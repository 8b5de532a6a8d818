#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

namespace trv {

// The bytes an upload sends for a document file: its text (UTF-8, a leading
// byte-order mark dropped) with CR LF after every line, the last included,
// as UTF-8 without a mark. A file already in that form (as BuildSmsFile
// writes it) is sent from the file in place, mapped rather than copied;
// any other is converted first. Raises TransferError when the file cannot
// be read.
class UploadPayload {
public:
    explicit UploadPayload(const QString& path);
    UploadPayload(const UploadPayload&) = delete;
    UploadPayload& operator=(const UploadPayload&) = delete;

    QByteArrayView bytes() const { return bytes_; }

    // True when the bytes are valid UTF-8 whose every line break is CR LF
    // and which end in one (or are empty).
    static bool InWireForm(QByteArrayView bytes);
    static QByteArray ToWireForm(QByteArrayView bytes);

private:
    QFile file_;
    QByteArray owned_; // the converted text, or the file read when it cannot be mapped
    QByteArrayView bytes_;
};

} // namespace trv
