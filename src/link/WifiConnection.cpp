#include "link/WifiConnection.h"

#include "link/Client.h"
#include "link/LinkPorts.h"

#include <QRegularExpression>

namespace trv {

QString TrimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Text made up only of blanks stops at first == last and gives an empty string.
    while (first < last && text[first].unicode() <= ' ')
        ++first;
    while (last > first && text[last - 1].unicode() <= ' ')
        --last;
    return text.mid(first, last - first);
}

bool IsValidIp(const QString& text) {
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("([1-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])"
                       "(\\.(0|[1-9]|[1-9][0-9]|1[0-9][0-9]|2[0-4][0-9]|25[0-5])){3}")));
    return pattern.match(text).hasMatch();
}

bool ConnectViaWifi(Client& client, const QString& address, const std::atomic<bool>* cancel) {
    if (client.isConnected())
        client.disconnect();
    try {
        client.connectTo(address, companionPort(), cancel);
    } catch (const ClientError&) {
        // The caller tells the user that the phone was not detected.
    }
    return client.isConnected();
}

} // namespace trv
