#pragma once

#include <QByteArray>
#include <QCache>
#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QThreadPool>
#include <functional>

namespace trv {

// Scaled pictures of MMS parts for the conversation's bubbles. A picture
// asked for and not yet known has its bytes read on the caller's thread
// (the store's connection is never used from two threads), then is decoded
// and scaled on a thread of its own pool; ready() tells when it can be
// drawn. Decoded pictures are kept by part and size, up to a memory budget,
// so scrolling back draws them at once.
class ThumbnailCache : public QObject {
    Q_OBJECT
public:
    // The part's bytes; raises when the store cannot give them.
    using ReadBytes = std::function<QByteArray(qint64 partId)>;

    explicit ThumbnailCache(QObject* parent = nullptr);
    // Waits for the decodes running: they report to this object.
    ~ThumbnailCache() override;

    // Where the bytes come from; none (another store, or none open)
    // forgets every picture and drops what is being decoded.
    void setReader(ReadBytes read);

    // The picture scaled to fit within box, its aspect kept; a null image
    // while it is decoded (asked here) or when it cannot be decoded.
    QImage thumbnail(qint64 partId, QSize box);
    // The part's bytes are no picture this program draws.
    bool failed(qint64 partId, QSize box) const;
    // Decodes not yet reported, for a test or a benchmark to wait on.
    int pending() const { return int(pending_.size()); }

    // Decodes bytes as a picture fitting box; null when they are none (or
    // are a drawing that could carry scripts). Thread-safe.
    static QImage decode(const QByteArray& bytes, QSize box);

Q_SIGNALS:
    // The picture of the part was decoded (or failed): draw it again.
    void ready(qint64 partId);

private:
    using Key = QPair<qint64, quint64>;
    static Key keyOf(qint64 partId, QSize box);
    void deliver(Key key, qint64 partId, const QImage& image, quint64 generation);

    ReadBytes read_;
    QCache<Key, QImage> images_;
    QSet<Key> pending_;
    QSet<Key> failed_;
    QThreadPool pool_;
    quint64 generation_ = 0; // a new reader's results never mix with the old's
};

} // namespace trv
