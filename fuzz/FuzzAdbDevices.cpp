// What "adb devices" (or an install or launch) printed: decoded as the
// program decodes command output, split into lines and judged.
#include "link/AdbOutput.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = trv::DecodeCommandOutput(bytes);
    const QStringList lines = trv::SplitOutputLines(text);
    volatile bool verdict = trv::DevicesOutputReady(text);
    verdict = trv::AdbOutputOk(text);
    (void)verdict;
    (void)trv::JoinOutputLines(lines);
    return 0;
}
