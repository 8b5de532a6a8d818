/*
 * Sorts the words of one command into named values, bare flags and positional words, and answers
 * questions about them. The constructor does all the sorting in one pass, against the two sets of
 * names it is given, and throws UsageError at the first word that does not fit. The other methods
 * only read the result, so they can be called in any order.
 */
#include "cli/CliArguments.h"

namespace trv::cli {

CliArguments::CliArguments(const QStringList& words, const QSet<QString>& valueOptions,
                           const QSet<QString>& flags) {
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        // Only a leading "--" makes an option, so "-x" is positional. A lone "--" is positional
        // too and does not end the options: "--usb" after it is still a flag.
        if (!word.startsWith(QLatin1String("--")) || word == QLatin1String("--")) {
            positional_ << word;
            continue;
        }
        QString name = word.mid(2);
        QString inlineValue;
        const bool hasInline = name.contains(QLatin1Char('='));
        if (hasInline) {
            // Only the first "=" splits: "keyword=a=b" gives the name "keyword" and the value
            // "a=b".
            inlineValue = name.section(QLatin1Char('='), 1);
            name = name.section(QLatin1Char('='), 0, 0);
        }
        // A flag written with a value, as in "--usb=1", is not taken here and ends as an unknown
        // option unless valueOptions has the name too.
        if (flags.contains(name) && !hasInline) {
            flags_.insert(name);
        } else if (valueOptions.contains(name)) {
            if (values_.contains(name))
                throw UsageError(CliText::tr("--%1 is given twice").arg(name));
            if (!hasInline && i + 1 >= words.size())
                throw UsageError(CliText::tr("--%1 needs a value").arg(name));
            // ++i steps over the word used as the value, so the loop does not read it again.
            values_.insert(name, hasInline ? inlineValue : words[++i]);
        } else {
            throw UsageError(CliText::tr("unknown option --%1").arg(name));
        }
    }
}

bool CliArguments::has(const QString& name) const {
    return flags_.contains(name) || values_.contains(name);
}

QString CliArguments::value(const QString& name) const {
    return values_.value(name);
}

QString CliArguments::exactlyOne(const QStringList& names) const {
    QStringList given;
    for (const QString& name : names) {
        if (has(name))
            given << name;
    }
    if (given.size() != 1)
        throw UsageError(
            CliText::tr("give exactly one of --%1").arg(names.join(QLatin1String(", --"))));
    return given.front();
}

void CliArguments::atMostOne(const QStringList& names) const {
    int count = 0;
    for (const QString& name : names)
        count += has(name) ? 1 : 0;
    if (count > 1)
        throw UsageError(
            CliText::tr("give at most one of --%1").arg(names.join(QLatin1String(", --"))));
}

int CliArguments::number(const QString& name, int low, int high, int fallback) const {
    if (!has(name))
        return fallback;
    // Plain decimal digits as written: no sign, no spaces, no leading zero,
    // so " 1", "+1", "-0" and "01" are refused alike.
    const QString text = value(name);
    bool ok = !text.isEmpty() && !(text.size() > 1 && text.front() == QLatin1Char('0'));
    for (const QChar c : text)
        ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    // toInt clears ok when the digits do not fit an int, so "99999999999" is refused and does not
    // wrap around into the range.
    const int n = ok ? text.toInt(&ok) : 0;
    if (!ok || n < low || n > high)
        throw UsageError(
            CliText::tr("--%1 takes a whole number from %2 to %3").arg(name).arg(low).arg(high));
    return n;
}

} // namespace trv::cli
