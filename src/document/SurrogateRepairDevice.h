#pragma once

#include "document/DocumentEncoding.h"

#include <QByteArray>
#include <QIODevice>
#include <functional>

namespace trv {

// A read-only device in front of an XML file that mends how Android's own XML
// writer spells characters outside the Basic Multilingual Plane: as two
// numeric references to the halves of a UTF-16 surrogate pair
// ("&#55357;&#56832;"), which strict XML readers refuse. A high half followed
// at once by a low half becomes one reference to the whole character
// ("&#128512;"); a half on its own becomes U+FFFD. Every mended character is
// counted. All other bytes pass unchanged, so well-formed files read exactly
// as before.
//
// The references are found in the bytes, so the file must be in an encoding
// that writes ASCII as ASCII (UTF-8, the Latin encodings); a file whose first
// bytes say UTF-16 or UTF-32 (SniffDocumentEncoding) passes untouched. The source is not
// owned, must be open for reading, and is read in slices: memory stays flat.
//
// On the way it watches two things its readers cannot see in time. A run
// of more than MAX_VALUE_BYTES without a "<" (an attribute, a text or a tag
// longer than any message) ends the reading there: overLimit() turns true
// and the XML reader meets a document cut short, before it has buffered the
// whole value. And the first byte that is not UTF-8 is remembered
// (firstBadUtf8()), so a reader that fails can say where the encoding went
// wrong instead of only that the XML did not parse.
class SurrogateRepairDevice : public QIODevice {
public:
    explicit SurrogateRepairDevice(QIODevice* source);

    // Characters mended so far.
    qint64 repairs() const { return repairs_; }
    // A value longer than MAX_VALUE_BYTES ended the reading.
    bool overLimit() const { return overLimit_; }
    // The offset in the source of the first byte that begins no valid UTF-8
    // sequence, and that byte; -1 while every byte so far is UTF-8 (and
    // always for a UTF-16 source). firstBadByte() is valid only then.
    qint64 firstBadUtf8() const { return utf8_.firstBad(); }
    quint8 firstBadByte() const { return utf8_.badByte(); }

    // Why a reader of this device failed, when the device knows better than
    // the XML reader: the value over the limit, or the first byte that is
    // not UTF-8 in a document that declares no other encoding (as the XML
    // reader tells it, empty when none). Empty when the device saw neither.
    QString readingFault(QStringView declaredEncoding) const;
    // For a source that is itself a filter: how its offsets map to the
    // file's, so a fault names the file's offset.
    void setSourceOffsets(std::function<qint64(qint64)> map) { sourceOffsets_ = std::move(map); }

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    // Reads the next slice of the source and mends it into out_; false at the
    // source's end with nothing more to give.
    bool fill();
    void mend(bool sourceDone);
    // Counts the run since the last "<" and checks the UTF-8 of a slice;
    // false when the run passes the limit.
    bool watch(const QByteArray& slice, bool sourceDone);
    void watchWide(const QByteArray& slice);

    QIODevice* source_;
    QByteArray in_;  // source bytes not yet mended (a reference cut by a slice)
    QByteArray out_; // mended bytes not yet read
    qsizetype outPos_ = 0;
    qint64 repairs_ = 0;
    bool started_ = false;
    bool passThrough_ = false; // a wide encoding: nothing to mend here
    bool bigEndian_ = false;   // of a wide encoding
    bool overLimit_ = false;
    qint64 run_ = 0; // bytes since the last "<"
    Utf8Check utf8_;
    int pendingByte_ = -1; // a wide encoding's unit cut by a slice
    std::function<qint64(qint64)> sourceOffsets_;
};

} // namespace trv
