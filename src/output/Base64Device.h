#pragma once

#include <QIODevice>

namespace trv {

// A write-only device that writes what it is given to target as base64, so
// a part's bytes can be copied into an XML attribute a chunk at a time.
// finish() writes the last group with its padding.
class Base64Device : public QIODevice {
public:
    explicit Base64Device(QIODevice& target);
    // Writes the bytes held back (fewer than three) and the padding; false
    // when target refused a write.
    bool finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool put(QByteArrayView bytes);

    QIODevice& target_;
    QByteArray held_;
};

} // namespace trv
