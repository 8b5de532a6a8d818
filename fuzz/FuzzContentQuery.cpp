// What "adb exec-out/shell content query" printed: read into message records
// as the direct load reads it (and as an import reads saved output, columns
// taken from the output), and into plain values as the MMS read reads its
// parts, in both line-end modes. The rows may come in
// pieces of any size, so the output is read once whole and once in small
// pieces (sizes taken from the input's first byte): both readings must give
// the same records, or the same kind of error.
#include "document/ContentQueryReader.h"
#include "document/SyncSmsObj.h"

#include <cstdint>
#include <optional>

namespace {

struct Reading {
    QStringList records;
    std::optional<trv::ContentQueryError::Kind> error;
};

// The columns of an MMS part query, its text last.
const QList<QLatin1StringView> PART_COLUMNS = {QLatin1StringView("_id"), QLatin1StringView("mid"),
                                               QLatin1StringView("seq"), QLatin1StringView("ct"),
                                               QLatin1StringView("text")};

trv::ContentQueryReader MakeReader(Reading& reading, trv::ContentQueryReader::LineEnds lineEnds,
                                   const QList<QLatin1StringView>* columns) {
    if (!columns)
        return trv::ContentQueryReader(
            [&](const QStringList& values) { reading.records << values.join(QChar(0)); },
            PART_COLUMNS, lineEnds);
    return trv::ContentQueryReader(
        [&](trv::SyncSmsObj& record) {
            reading.records << (QStringList{record.idStr, record.threadId, record.address,
                                            record.dateOrgStr, record.dateStr, record.typeTag,
                                            record.person, record.body})
                                   .join(QChar(0));
        },
        lineEnds, *columns);
}

// columns: none for the values of an MMS part query.
Reading Read(QByteArrayView output, trv::ContentQueryReader::LineEnds lineEnds, qsizetype piece,
             const QList<QLatin1StringView>* columns) {
    Reading reading;
    trv::ContentQueryReader reader = MakeReader(reading, lineEnds, columns);
    // Small limits, so that inputs of a few kilobytes meet them too.
    reader.setLimits({4096, 1024});
    try {
        for (qsizetype at = 0; at < output.size(); at += piece)
            reader.feed(output.sliced(at, qMin(piece, output.size() - at)));
        reader.finish();
    } catch (const trv::ContentQueryError& error) {
        reading.error = error.kind();
    }
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const qsizetype piece = 1 + data[0] % 7;
    const QByteArrayView output(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    const QList<QLatin1StringView> fixed = trv::ContentQueryReader::DefaultColumns();
    const QList<QLatin1StringView> printed = trv::ContentQueryReader::ReadColumnsFromOutput();
    for (const QList<QLatin1StringView>* columns :
         std::initializer_list<const QList<QLatin1StringView>*>{&fixed, &printed, nullptr})
        for (const auto lineEnds :
             {trv::ContentQueryReader::LineEnds::Lf, trv::ContentQueryReader::LineEnds::CrLf}) {
            const Reading whole =
                Read(output, lineEnds, qMax<qsizetype>(output.size(), 1), columns);
            const Reading pieces = Read(output, lineEnds, piece, columns);
            if (whole.error != pieces.error || (!whole.error && whole.records != pieces.records))
                __builtin_trap();
        }
    return 0;
}
