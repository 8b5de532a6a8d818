#include "document/CrLfDevice.h"

namespace trv {

qint64 CrLfDevice::writeData(const char* data, qint64 size) {
    QByteArray out;
    out.reserve(size + size / 16 + 2);
    for (qint64 i = 0; i < size; ++i) {
        const char c = data[i];
        if (pendingCr_) {
            pendingCr_ = false;
            out.append("\r\n", 2);
            if (c == '\n')
                continue;
        }
        if (c == '\r') {
            pendingCr_ = true;
        } else if (c == '\n') {
            out.append("\r\n", 2);
        } else {
            out.append(c);
        }
    }
    if (size > 0)
        atLineStart_ = pendingCr_ || data[size - 1] == '\n';
    return pass(out) ? size : -1;
}

bool CrLfDevice::pass(const QByteArray& bytes) {
    if (!failed_ && !bytes.isEmpty() && target_->write(bytes) != bytes.size())
        failed_ = true;
    return !failed_;
}

bool CrLfDevice::finish() {
    if (pendingCr_ || !atLineStart_)
        pass(QByteArrayLiteral("\r\n"));
    pendingCr_ = false;
    atLineStart_ = true;
    return !failed_;
}

} // namespace trv
