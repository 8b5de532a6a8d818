#include "import/ContentQueryImport.h"

#include "document/ContentQueryReader.h"
#include "import/ImportError.h"
#include "import/ImportText.h"
#include "import/MessageDocumentReader.h"

#include <QIODevice>
#include <cctype>

namespace trv {
namespace {

constexpr qint64 READ_BYTES = 64 * 1024;
constexpr QByteArrayView FIRST_ROW("Row: 0 ");
constexpr QByteArrayView NO_RESULT("No result found.");

ContentQueryReader::LineEnds LineEndsOf(QIODevice& device) {
    // peek() leaves the bytes in the device for the real read. The first newline decides for the
    // whole file: "Row: 0 _id=1\r\n" gives CrLf, and a head without a newline gives Lf.
    const QByteArray head = device.peek(READ_BYTES);
    const qsizetype end = head.indexOf('\n');
    return end > 0 && head[end - 1] == '\r' ? ContentQueryReader::LineEnds::CrLf
                                            : ContentQueryReader::LineEnds::Lf;
}

} // namespace

bool LooksLikeContentQuery(QByteArrayView text) {
    // A query that found nothing is still accepted as this format.
    if (text.startsWith(NO_RESULT))
        return true;
    if (!text.startsWith(FIRST_ROW))
        return false;
    // A column name, then "=".
    qsizetype at = FIRST_ROW.size();
    // The uchar cast matters because std::isalnum is undefined for negative values. "Row: 0 _id=1"
    // stops at "=" and passes; "Row: 0 =1" has no column name and fails.
    while (at < text.size() && (std::isalnum(uchar(text[at])) || text[at] == '_'))
        ++at;
    return at > FIRST_ROW.size() && at < text.size() && text[at] == '=';
}

ReadTally ReadContentQuery(QIODevice& device, const ImportSink& sink) {
    ImportedMessage message;
    ContentQueryReader reader([&](SyncSmsObj& record) { HandOnRecord(record, message, sink); },
                              LineEndsOf(device), ContentQueryReader::ReadColumnsFromOutput());
    // Starts as a newline so that an empty file does not count as cut short.
    char last = '\n';
    try {
        QByteArray piece;
        while (!device.atEnd()) {
            piece = device.read(READ_BYTES);
            // Nothing read before the end means an error; without this check the loop could go on
            // forever.
            if (piece.isEmpty())
                throw ImportError(
                    ImportText::tr("The file could not be read: %1").arg(device.errorString()));
            last = piece.back();
            reader.feed(piece);
        }
        // The tool ends every line: a file that stops inside one was cut
        // short, and its last message may be too.
        if (last != '\n')
            throw ImportError(ImportText::tr(
                "The saved query output ends inside a line: the file is cut short."));
        reader.finish();
    } catch (const ContentQueryError& error) {
        throw ImportError(
            ImportText::tr("The saved query output could not be read: %1").arg(error.message()));
    }
    return {};
}

} // namespace trv
