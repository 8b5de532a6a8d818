#pragma once

#include <QByteArray>
#include <QIODevice>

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
class SurrogateRepairDevice : public QIODevice {
public:
    explicit SurrogateRepairDevice(QIODevice* source);

    // Characters mended so far.
    qint64 repairs() const { return repairs_; }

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

    QIODevice* source_;
    QByteArray in_;  // source bytes not yet mended (a reference cut by a slice)
    QByteArray out_; // mended bytes not yet read
    qsizetype outPos_ = 0;
    qint64 repairs_ = 0;
    bool started_ = false;
    bool passThrough_ = false; // a wide encoding: nothing to mend here
};

} // namespace trv
