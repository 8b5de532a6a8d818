#include "import/PartBytes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>

namespace trv {

PartBytes::PartBytes(QByteArray bytes) : memory_(std::move(bytes)), size_(memory_.size()) {}

std::unique_ptr<QIODevice> PartBytes::open() const {
    if (withheld_)
        return nullptr;
    if (file_) {
        // A device of its own, so two readers never share a position.
        auto device = std::make_unique<QFile>(file_->fileName());
        if (!device->open(QIODevice::ReadOnly))
            return nullptr;
        return device;
    }
    auto device = std::make_unique<QBuffer>();
    device->setData(memory_);
    device->open(QIODevice::ReadOnly);
    return device;
}

QByteArray PartBytes::readAll() const {
    if (!file_)
        return memory_;
    const std::unique_ptr<QIODevice> device = open();
    return device ? device->readAll() : QByteArray();
}

PartBytes::Builder::Builder(qint64 cap, qint64 memoryLimit)
    : cap_(cap), memoryLimit_(std::min(memoryLimit, cap)) {}

PartBytes::Builder::~Builder() = default;

void PartBytes::Builder::append(const char* data, qint64 size) {
    size_ += size;
    if (size_ > cap_) {
        // Over the cap: counted, no longer kept.
        memory_.clear();
        memory_.squeeze();
        file_.reset();
        return;
    }
    if (file_) {
        if (ok_ && file_->write(data, size) != size)
            ok_ = false;
        return;
    }
    memory_.append(data, size);
    if (memory_.size() > memoryLimit_)
        spill();
}

void PartBytes::Builder::spill() {
    // Owner-only and removed with its last holder; the backup it comes from
    // holds the same bytes in the clear.
    file_ = std::make_shared<QTemporaryFile>(QDir::tempPath() +
                                             QStringLiteral("/textrove-part-XXXXXX"));
    if (!file_->open() || file_->write(memory_) != memory_.size())
        ok_ = false;
    memory_.clear();
    memory_.squeeze();
}

PartBytes PartBytes::Builder::finish() {
    PartBytes bytes;
    bytes.size_ = size_;
    if (size_ > cap_ || !ok_) {
        bytes.withheld_ = true;
        return bytes;
    }
    if (file_) {
        if (!file_->flush()) {
            bytes.withheld_ = true;
            return bytes;
        }
        bytes.file_ = std::move(file_);
    } else {
        bytes.memory_ = std::move(memory_);
    }
    return bytes;
}

} // namespace trv
