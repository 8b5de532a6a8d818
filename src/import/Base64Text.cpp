#include "import/Base64Text.h"

namespace trv {
namespace {

constexpr std::array<qint8, 128> MakeTable(qint8 skip, qint8 bad) {
    std::array<qint8, 128> table{};
    for (auto& value : table)
        value = bad;
    for (int i = 0; i < 26; ++i) {
        table[size_t('A' + i)] = qint8(i);
        table[size_t('a' + i)] = qint8(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        table[size_t('0' + i)] = qint8(52 + i);
    table['+'] = 62;
    table['/'] = 63;
    for (char c : {' ', '\t', '\n', '\r'})
        table[size_t(c)] = skip;
    return table;
}

} // namespace

const std::array<qint8, 128> Base64Decoder::TABLE = MakeTable(SKIP, BAD);

bool Base64Decoder::finish(QByteArray& out) {
    // Two or three characters left give one or two bytes; one is no byte.
    const bool fits =
        !failed_ && held_ != 1 && padding_ <= 2 && (padding_ == 0 || (held_ + padding_) % 4 == 0);
    if (!fits) {
        failed_ = true;
        return false;
    }
    if (held_ == 2)
        out.append(char(bits_ >> 4));
    else if (held_ == 3)
        out.append(char(bits_ >> 10)).append(char(bits_ >> 2));
    held_ = 0;
    bits_ = 0;
    return true;
}

bool decodeBase64(QStringView text, QByteArray& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    Base64Decoder decoder;
    decoder.feed(text.utf16(), text.size(), out);
    if (!decoder.finish(out)) {
        out.clear();
        out.squeeze();
        return false;
    }
    return true;
}

} // namespace trv
