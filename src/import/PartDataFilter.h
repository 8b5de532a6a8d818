#pragma once

#include "import/PartBytes.h"

#include <QByteArray>
#include <QHash>
#include <QIODevice>
#include <optional>
#include <vector>

namespace trv {

// A read-only device in front of an <smses> backup that takes the base64
// "data" of every <part> element out of the stream as it passes: the
// characters are decoded on the way into PartBytes (memory, or a temporary
// file for a large one), and the XML reader behind meets the attribute with
// a short token ("#7") in their place, which take() turns back into the
// bytes. So a picture's text is never held, not even by the XML reader,
// and memory stays flat however large the backup's pictures are.
//
// The device reads the markup only as far as it must: comments, CDATA
// sections and processing instructions pass whole, a <part> tag's
// attributes are read one by one (either quote, in any order, ">" inside a
// value), and every other byte passes unchanged, so the reader behind sees
// the same document otherwise. In a data value, references to white space
// ("&#10;") are skipped as the line breaks they stand for and a reference
// to another ASCII character is decoded as that character; a reference to
// any other character makes the value no base64 (the part unreadable). What
// would break the document there (a "<", an "&" that begins no reference,
// an entity none declared, the file's end) is passed on after the token, so
// the reader behind still refuses it.
//
// The bytes are found as bytes, so the file must write ASCII as ASCII; a
// file whose first bytes say UTF-16 or UTF-32, or whose XML declaration
// names another encoding than UTF-8, ASCII or a Latin set, passes untouched
// (its reader then decodes the values itself). The source is not owned and must be open
// for reading.
class PartDataFilter : public QIODevice {
public:
    // partCap: the most bytes a part may have; the bytes of a larger one
    // are counted, not kept.
    PartDataFilter(QIODevice* source, qint64 partCap);
    ~PartDataFilter() override;

    struct Data {
        PartBytes bytes;
        bool base64 = true; // false: the value was not base64
        bool none = false;  // the value was empty or "null"
    };
    // The data a token stands for, handed over once; nullopt when the value
    // is no token of this device (a file it passed untouched). The data of
    // the tokens before it that were not taken are let go.
    std::optional<Data> take(QStringView value);
    qint64 partCap() const { return partCap_; }
    // The file's first bytes said UTF-16 or UTF-32: nothing is taken out.
    bool passedUntouched() const { return passThrough_; }
    // Where in the source the byte at offset in this device's output came
    // from (inside a value taken out: near its start).
    qint64 sourceOffset(qint64 offset) const;

    bool isSequential() const override { return true; }
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    enum class State {
        Text,
        Markup,
        Comment,
        CData,
        Instruction,
        PartTag,
        AttributeName,
        AttributeEquals,
        Value,
        Data
    };

    // Makes at least n unread source bytes available; false when the source
    // ends before.
    bool need(qsizetype n);
    qsizetype available() const { return in_.size() - pos_; }
    const char* here() const { return in_.constData() + pos_; }
    void pass(qsizetype n);
    void give(QByteArrayView bytes);
    // Notes where output and source stand, as a value is taken out.
    void noteShift();
    // One step of the state machine; false when the source has nothing more.
    bool step();
    void stepText();
    void stepUntil(QByteArrayView end);
    void stepPartTag();
    void stepAttributeName();
    void stepAttributeEquals();
    void stepValue();
    void stepData();
    void takeReference();
    void beginData();
    void endData();

    QIODevice* source_;
    qint64 partCap_;
    QByteArray in_;
    qsizetype pos_ = 0;
    bool sourceDone_ = false;
    bool started_ = false;
    bool passThrough_ = false;
    QByteArray out_;
    qsizetype outPos_ = 0;

    State state_ = State::Text;
    QByteArray attributeName_;
    char quote_ = '"';
    qint64 nextToken_ = 0;
    qint64 oldestToken_ = 1; // the first token that may still be taken
    struct Decoding;
    std::unique_ptr<Decoding> decoding_;
    QHash<qint64, Data> decoded_;
    qint64 sourceRead_ = 0;
    qint64 emitted_ = 0;
    struct Shift {
        qint64 output;
        qint64 source;
    };
    std::vector<Shift> shifts_;
    qint64 decodedInMemory_ = 0;
};

} // namespace trv
