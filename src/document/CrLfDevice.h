#pragma once

#include <QByteArray>
#include <QIODevice>

namespace trv {

// A write-only device in front of another that ends every line with CR LF:
// each CR LF pair, lone CR and lone LF written to it reaches the target as
// CR LF. finish() ends a last line that has no break yet, so the target ends
// in exactly one CR LF. The target is not owned and must outlive this.
class CrLfDevice : public QIODevice {
public:
    explicit CrLfDevice(QIODevice* target) : target_(target) {}

    // Ends the last line and passes everything on; false when the target
    // refused a write.
    bool finish();

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool pass(const QByteArray& bytes);

    QIODevice* target_;
    bool pendingCr_ = false; // a CR whose LF may come with the next write
    bool atLineStart_ = true;
    bool failed_ = false;
};

} // namespace trv
