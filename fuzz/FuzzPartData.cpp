// The filter that takes MMS parts' base64 out of an <smses> stream: whatever
// the bytes, the XML reader behind it must see the same document as one
// reading the bytes themselves (each part's data giving the same bytes, or
// the same refusal), however the source cuts its reads (the sizes taken from
// the input's first byte). A difference, a crash, a leak, undefined
// behaviour or a hang is a finding.
#include "document/SurrogateRepairDevice.h"
#include "import/Base64Text.h"
#include "import/PartDataFilter.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

namespace {

// The input handed out a few bytes a read.
class PieceDevice : public QIODevice {
public:
    PieceDevice(QByteArrayView bytes, qint64 piece) : bytes_(bytes), piece_(piece) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return pos_ >= bytes_.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 n = std::min({maxSize, piece_, qint64(bytes_.size()) - pos_});
        std::memcpy(data, bytes_.data() + pos_, size_t(n));
        pos_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArrayView bytes_;
    qint64 piece_;
    qint64 pos_ = 0;
};

QString Outcome(QStringView value, trv::PartDataFilter* filter) {
    std::optional<trv::PartDataFilter::Data> taken;
    if (filter) {
        taken = filter->take(value);
        if (!taken && !filter->passedUntouched())
            return QStringLiteral("untaken");
    }
    if (!taken) {
        if (value.isEmpty() || value == u"null")
            return QStringLiteral("none");
        QByteArray bytes;
        const bool base64 = trv::decodeBase64(value, bytes);
        taken = trv::PartDataFilter::Data{trv::PartBytes(bytes), base64};
    }
    if (taken->none)
        return QStringLiteral("none");
    return taken->base64 ? QString::fromLatin1(taken->bytes.readAll().toHex())
                         : QStringLiteral("bad");
}

// The document as its reader sees it; nullopt when it declares entities
// (which the backup's reader refuses, and the filter does not expand).
std::optional<QStringList> Document(QIODevice& device, trv::PartDataFilter* filter) {
    QXmlStreamReader reader(&device);
    reader.setNamespaceProcessing(false);
    QStringList seen;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isDTD() && !reader.entityDeclarations().isEmpty())
            return std::nullopt;
        if (reader.isStartElement()) {
            QString element = reader.qualifiedName().toString();
            for (const QXmlStreamAttribute& a : reader.attributes()) {
                const bool data = reader.qualifiedName() == u"part" && a.qualifiedName() == u"data";
                element += QLatin1Char(' ') + a.qualifiedName().toString() + QLatin1Char('=') +
                           (data ? Outcome(a.value(), filter) : a.value().toString());
            }
            seen << element;
        } else if (reader.isCharacters() || reader.isComment()) {
            seen << QLatin1Char('\'') + reader.text().toString();
        }
    }
    if (reader.hasError())
        seen << QStringLiteral("error");
    return seen;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    const qint64 piece = data[0] % 16 + 1;
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data) + 1, qsizetype(size - 1));
    // Both behind the device the backup's reader puts before its XML reader,
    // which mends references to surrogate halves.
    QBuffer plain;
    plain.setData(bytes);
    plain.open(QIODevice::ReadOnly);
    trv::SurrogateRepairDevice plainMended(&plain);
    const std::optional<QStringList> expected = Document(plainMended, nullptr);
    if (!expected)
        return 0;
    PieceDevice source(bytes, piece);
    trv::PartDataFilter filter(&source, 1 << 20);
    trv::SurrogateRepairDevice filteredMended(&filter);
    const std::optional<QStringList> filtered = Document(filteredMended, &filter);
    // A broken document is refused whole: both must find it broken, not
    // necessarily at the same place (a reader given all bytes at once may
    // see the fault before it hands out what came before).
    const auto broken = [](const std::optional<QStringList>& document) {
        return document && !document->isEmpty() && document->last() == u"error";
    };
    const bool same = broken(expected) || broken(filtered) ? broken(expected) == broken(filtered)
                                                           : filtered == expected;
    if (!same) {
        // Both readings, to see where they part.
        std::fprintf(stderr, "plain:\n%s\nfiltered:\n%s\n",
                     qPrintable(expected->join(QLatin1Char('\n'))),
                     filtered ? qPrintable(filtered->join(QLatin1Char('\n'))) : "(entities)");
        std::abort();
    }
    return 0;
}
