/*
 * Finds links in one pass with a single pattern whose two groups tell web addresses from phone
 * numbers. A web address takes everything up to a space, quote or angle bracket, so digits inside
 * it are not found again as a number.
 */
#include "output/TextLinks.h"

#include <QRegularExpression>

namespace trv {
namespace {

const QRegularExpression& LinkPattern() {
    // Group 1 a web address, group 2 a phone number.
    static const QRegularExpression pattern(QStringLiteral(
        R"((\b(?:https?://|www\.)[^\s<>"]+)|((?<![\w+])\+?\d(?:[ \-]?\d){6,14}(?!\w)))"));
    return pattern;
}

int DigitCount(const QString& text) {
    int digits = 0;
    for (const QChar c : text)
        digits += c.isDigit();
    return digits;
}

bool IsDate(const QString& text) {
    static const QRegularExpression date(QStringLiteral(R"(^\d{4}-\d{2}-\d{2}$)"));
    return date.match(text).hasMatch();
}

} // namespace

std::vector<TextLink> LinksIn(const QString& text) {
    std::vector<TextLink> links;
    for (auto it = LinkPattern().globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        if (match.capturedLength(1) > 0) {
            QString address = match.captured(1);
            // Characters are cut one at a time, so an ending such as ")." loses both.
            while (!address.isEmpty() && QStringLiteral(".,;:!?)]'").contains(address.back()))
                address.chop(1);
            const QString full = address.startsWith(QLatin1String("www."))
                                     ? QStringLiteral("https://") + address
                                     : address;
            links.push_back({int(match.capturedStart(1)), int(address.size()), QUrl(full)});
            continue;
        }
        const QString number = match.captured(2);
        // A date such as 2024-05-17 has eight digits joined by dashes and would otherwise pass as
        // a number.
        if (IsDate(number) || DigitCount(number) < 7)
            continue;
        QString dialled = number;
        dialled.remove(QLatin1Char(' ')).remove(QLatin1Char('-'));
        // The length covers the number as written: "555 010-0100" takes 12 characters, while its
        // link holds only the 10 digits.
        links.push_back({int(match.capturedStart(2)), int(number.size()),
                         QUrl(QStringLiteral("tel:") + dialled)});
    }
    return links;
}

} // namespace trv
