#include "ui/browse/ThumbnailCache.h"

#include <QBuffer>
#include <QImageReader>
#include <QThread>
#include <exception>

namespace trv {
namespace {

// The decoded pictures kept, in kilobytes: a few screens of thumbnails.
constexpr int BUDGET_KB = 64 * 1024;

} // namespace

ThumbnailCache::ThumbnailCache(QObject* parent) : QObject(parent), images_(BUDGET_KB) {
    // Leaves a core to the window and to the other programs.
    pool_.setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 4));
}

ThumbnailCache::~ThumbnailCache() {
    pool_.clear();
    pool_.waitForDone();
}

void ThumbnailCache::setReader(ReadBytes read) {
    read_ = std::move(read);
    ++generation_;
    pool_.clear();
    images_.clear();
    pending_.clear();
    failed_.clear();
}

ThumbnailCache::Key ThumbnailCache::keyOf(qint64 partId, QSize box) {
    return {partId, (quint64(quint32(box.width())) << 32) | quint32(box.height())};
}

bool ThumbnailCache::failed(qint64 partId, QSize box) const {
    return failed_.contains(keyOf(partId, box));
}

QImage ThumbnailCache::thumbnail(qint64 partId, QSize box) {
    const Key key = keyOf(partId, box);
    if (const QImage* known = images_.object(key))
        return *known;
    if (!read_ || pending_.contains(key) || failed_.contains(key))
        return {};
    QByteArray bytes;
    try {
        bytes = read_(partId);
    } catch (const std::exception&) {
        // Drawn as a part that cannot be shown; the store says why elsewhere.
        failed_.insert(key);
        return {};
    }
    pending_.insert(key);
    const quint64 generation = generation_;
    pool_.start([this, key, partId, box, generation, bytes = std::move(bytes)] {
        const QImage image = decode(bytes, box);
        // Runs while this object lives: its destructor waits for the pool.
        QMetaObject::invokeMethod(
            this,
            [this, key, partId, image, generation] { deliver(key, partId, image, generation); },
            Qt::QueuedConnection);
    });
    return {};
}

void ThumbnailCache::deliver(Key key, qint64 partId, const QImage& image, quint64 generation) {
    if (generation != generation_)
        return;
    pending_.remove(key);
    if (image.isNull())
        failed_.insert(key);
    else
        images_.insert(key, new QImage(image), qMax<qsizetype>(1, image.sizeInBytes() / 1024));
    Q_EMIT ready(partId);
}

QImage ThumbnailCache::decode(const QByteArray& bytes, QSize box) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The bytes say what they are, not the part's content type; a drawing
    // format that can hold scripts or links is never drawn.
    const QByteArray format = reader.format().toLower();
    if (format.isEmpty() || format.startsWith("svg"))
        return {};
    const QSize size = reader.size();
    if (size.isValid() && !box.isEmpty())
        reader.setScaledSize(size.scaled(box, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    reader.setAutoTransform(true);
    QImage image = reader.read();
    if (image.isNull() || box.isEmpty())
        return image;
    // A reader that cannot scale while it reads gave the whole picture.
    if (image.width() > box.width() || image.height() > box.height())
        image = image.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace trv
