#include "app/PasswordStrength.h"

#include "app/Settings.h"

#include <QStringList>
#include <cmath>

namespace trv {
namespace {

// Bits at which each level begins.
constexpr int FAIR_BITS = 40;
constexpr int STRONG_BITS = 60;
constexpr int VERY_STRONG_BITS = 80;
// What a predictable character (a repeat or the next of a run) is worth.
constexpr double PREDICTABLE_BITS = 1.0;

// The first words a guesser tries.
const QStringList& CommonWords() {
    static const QStringList words{
        QStringLiteral("password"), QStringLiteral("passwort"), QStringLiteral("qwerty"),
        QStringLiteral("qwertz"),   QStringLiteral("letmein"),  QStringLiteral("welcome"),
        QStringLiteral("admin"),    QStringLiteral("iloveyou"), QStringLiteral("monkey"),
        QStringLiteral("dragon"),   QStringLiteral("secret"),   QStringLiteral("geheim"),
    };
    return words;
}

// How many different characters a guesser must try at each place.
int PoolSize(const QList<uint>& chars) {
    bool lower = false, upper = false, digit = false, symbol = false, other = false;
    for (const uint c : chars) {
        if (c >= 'a' && c <= 'z')
            lower = true;
        else if (c >= 'A' && c <= 'Z')
            upper = true;
        else if (c >= '0' && c <= '9')
            digit = true;
        else if (c < 0x80)
            symbol = true;
        else
            other = true;
    }
    return (lower ? 26 : 0) + (upper ? 26 : 0) + (digit ? 10 : 0) + (symbol ? 33 : 0) +
           (other ? 100 : 0);
}

// The characters that a common word covers count as predictable.
QList<bool> InCommonWords(const QString& password) {
    const QString folded = password.toCaseFolded();
    QList<bool> covered(password.size(), false);
    for (const QString& word : CommonWords()) {
        for (qsizetype at = folded.indexOf(word); at >= 0; at = folded.indexOf(word, at + 1))
            for (qsizetype i = at; i < at + word.size() && i < covered.size(); ++i)
                covered[i] = true;
    }
    return covered;
}

PasswordStrength::Level LevelOf(int bits) {
    if (bits >= VERY_STRONG_BITS)
        return PasswordStrength::Level::VeryStrong;
    if (bits >= STRONG_BITS)
        return PasswordStrength::Level::Strong;
    if (bits >= FAIR_BITS)
        return PasswordStrength::Level::Fair;
    return PasswordStrength::Level::Weak;
}

} // namespace

PasswordStrength EstimatePasswordStrength(const QString& password) {
    if (password.isEmpty() || password.toUtf8() == DEFAULT_STORE_PASSWORD)
        return {};
    // Word coverage is found on UTF-16 units; the common words are ASCII,
    // so a covered unit is always a whole character.
    const QList<bool> inWord = InCommonWords(password);
    QList<uint> chars;
    QList<bool> covered;
    for (qsizetype i = 0; i < password.size(); ++i) {
        const bool pair = password.at(i).isHighSurrogate() && i + 1 < password.size();
        chars.append(pair ? QChar::surrogateToUcs4(password.at(i), password.at(i + 1))
                          : password.at(i).unicode());
        covered.append(inWord.at(i));
        if (pair)
            ++i;
    }
    const double perChar = std::log2(double(PoolSize(chars)));
    double bits = 0;
    for (qsizetype i = 0; i < chars.size(); ++i) {
        const bool predictable =
            covered.at(i) ||
            (i > 0 && std::abs(qint64(chars.at(i)) - qint64(chars.at(i - 1))) <= 1);
        bits += predictable ? PREDICTABLE_BITS : perChar;
    }
    PasswordStrength strength;
    strength.bits = int(bits);
    strength.level = LevelOf(strength.bits);
    return strength;
}

} // namespace trv
