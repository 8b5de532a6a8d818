// What "adb devices" (or an install or launch) printed: decoded as the
// program decodes command output, read into devices and judged, with and
// without a serial asked for; and judged as the output of any adb run.
#include "link/AdbDevices.h"
#include "link/AdbFun.h"
#include "link/AdbOutput.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = trv::DecodeCommandOutput(bytes);
    const QList<trv::AdbDevice> devices = trv::ParseAdbDevices(text);
    (void)trv::JudgeDevices(devices);
    if (!devices.isEmpty())
        (void)trv::JudgeDevices(devices, devices.back().serial);
    (void)trv::JudgeAdbRun({text, true, 0});
    (void)trv::JoinOutputLines(trv::SplitOutputLines(text));
    (void)trv::LastOutputLine(text);
    return 0;
}
