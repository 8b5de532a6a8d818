#include "import/Base64Text.h"

#include <array>

namespace trv {
namespace {

constexpr qint8 SKIP = -2;
constexpr qint8 BAD = -1;

constexpr std::array<qint8, 128> MakeTable() {
    std::array<qint8, 128> table{};
    for (auto& value : table)
        value = BAD;
    for (int i = 0; i < 26; ++i) {
        table[size_t('A' + i)] = qint8(i);
        table[size_t('a' + i)] = qint8(26 + i);
    }
    for (int i = 0; i < 10; ++i)
        table[size_t('0' + i)] = qint8(52 + i);
    table['+'] = 62;
    table['/'] = 63;
    for (char c : {' ', '\t', '\n', '\r'})
        table[size_t(c)] = SKIP;
    return table;
}

constexpr std::array<qint8, 128> TABLE = MakeTable();

} // namespace

bool decodeBase64(QStringView text, QByteArray& out) {
    out.clear();
    out.reserve(text.size() / 4 * 3 + 3);
    quint32 bits = 0;
    int held = 0;
    qsizetype padding = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'=') {
            ++padding;
            continue;
        }
        const qint8 value = u < 128 ? TABLE[u] : BAD;
        if (value == SKIP)
            continue;
        // Nothing but padding and spaces may follow padding.
        if (value == BAD || padding > 0) {
            out.clear();
            out.squeeze();
            return false;
        }
        bits = (bits << 6) | quint32(value);
        if (++held == 4) {
            out.append(char(bits >> 16)).append(char(bits >> 8)).append(char(bits));
            held = 0;
            bits = 0;
        }
    }
    // Two or three characters left give one or two bytes; one is no byte.
    const bool fits = held != 1 && padding <= 2 && (padding == 0 || (held + padding) % 4 == 0);
    if (!fits) {
        out.clear();
        out.squeeze();
        return false;
    }
    if (held == 2)
        out.append(char(bits >> 4));
    else if (held == 3)
        out.append(char(bits >> 10)).append(char(bits >> 2));
    return true;
}

} // namespace trv
