#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

class QIODevice;

// The backup formats an import reads, told apart by the file's content, never
// by its name.
namespace trv {

enum class ImportFormat {
    Unknown,
    SmsesXml,        // <smses> XML backup
    NdjsonZip,       // a ZIP holding messages.ndjson
    Ndjson,          // messages.ndjson on its own
    MessageDocument, // this program's own message document
    ContentQuery,    // saved "content query" output
};

// Looks at the first bytes of an open, readable device (peeked, not
// consumed): "PK" is a ZIP; a first "{" (after a byte-order mark and white
// space) NDJSON; XML whose root is "smses" the backup, and XML whose root
// holds an "sms" or "terminalId" element the message document; "Row: 0 name="
// or "No result found." saved "content query" output. XML in UTF-16 is
// told apart the same way; XML that the XML reader gives up on before its
// root (a byte that is not UTF-8) by the first element's name.
ImportFormat DetectImportFormat(QIODevice& device);

// The format's name as the user reads it ("an <smses> XML backup").
QString ImportFormatName(ImportFormat format);

// Every format an import accepts, for a refusal and for a file dialog's text.
QStringList AcceptedFormatNames();

// The file dialog's filters: every format at once, one per format, then all
// files.
QStringList ImportFileFilters();

// The refusal of a file in no accepted format; head, the file's first bytes,
// adds what is wrong with its encoding when that is why.
QString UnknownFormatText(const QString& path, QByteArrayView head = {});

} // namespace trv
