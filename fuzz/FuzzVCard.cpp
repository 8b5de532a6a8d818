// The contacts-file reader: any bytes a user could pick as a vCard file. A
// refusal is an answer; a crash, a leak, undefined behaviour or a hang is a
// finding.
#include "import/ImportError.h"
#include "import/VCardReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        trv::ReadVCards(bytes, [](const trv::VCardContact&) {});
    } catch (const trv::ImportError&) {
    }
    return 0;
}
