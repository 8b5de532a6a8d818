#include "output/Base64Device.h"

namespace trv {

Base64Device::Base64Device(QIODevice& target) : target_(target) {
    open(QIODevice::WriteOnly);
}

bool Base64Device::put(QByteArrayView bytes) {
    const QByteArray text = bytes.toByteArray().toBase64();
    if (target_.write(text) == text.size())
        return true;
    setErrorString(target_.errorString());
    return false;
}

qint64 Base64Device::writeData(const char* data, qint64 size) {
    QByteArrayView rest(data, size);
    if (!held_.isEmpty()) {
        const qint64 take = std::min<qint64>(3 - held_.size(), rest.size());
        held_.append(rest.first(take));
        rest = rest.sliced(take);
        if (held_.size() < 3)
            return size;
        if (!put(held_))
            return -1;
        held_.clear();
    }
    const qint64 whole = rest.size() / 3 * 3;
    if (whole > 0 && !put(rest.first(whole)))
        return -1;
    held_.append(rest.sliced(whole));
    return size;
}

bool Base64Device::finish() {
    const bool ok = held_.isEmpty() || put(held_);
    held_.clear();
    return ok;
}

} // namespace trv
