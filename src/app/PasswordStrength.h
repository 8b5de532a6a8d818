#pragma once

#include <QString>

// A rough strength estimate for a new store password, shown while it is
// typed. It counts the guesses a brute-force attack over the kinds of
// characters used would need, in bits, and gives little for what a guesser
// tries first: repeats, runs such as "abc" or "321", common words, and the
// built-in password every copy of the program knows.
namespace trv {

struct PasswordStrength {
    enum class Level { Weak, Fair, Strong, VeryStrong };
    int bits = 0;
    Level level = Level::Weak;
};

PasswordStrength EstimatePasswordStrength(const QString& password);

} // namespace trv
