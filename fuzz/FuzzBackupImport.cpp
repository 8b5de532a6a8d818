// The backup readers of an import: any bytes a user could pick as a backup
// file, told apart by content (an <smses> XML backup, NDJSON, NDJSON in a
// ZIP, the message document, saved "content query" output). A refusal is an
// answer; a crash, a leak, undefined behaviour or a hang is a finding.
#include "document/DocumentError.h"
#include "import/BackupImport.h"
#include "import/ImportError.h"
#include "import/ImportFormat.h"

#include <QBuffer>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const trv::ImportSink sink{[](const trv::ImportedMessage&) {}, [](const QString&) {}};
    try {
        const trv::ImportFormat format = trv::DetectImportFormat(file);
        if (format != trv::ImportFormat::Unknown)
            trv::ReadBackup(file, format, sink);
    } catch (const trv::ImportError&) {
    } catch (const trv::DocumentError&) {
    }
    return 0;
}
