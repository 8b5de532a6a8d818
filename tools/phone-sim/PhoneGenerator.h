#pragma once

#include <QByteArray>
#include <QString>
#include <array>

class QIODevice;

namespace trv::phonesim {

// The field elements of one message, in the order a phone writes them.
inline constexpr int FIELD_COUNT = 14;
inline constexpr std::array<const char*, FIELD_COUNT> FIELD_NAMES = {
    "address", "body",   "date",     "error__code", "id",
    "locked",  "person", "protocol", "read",        "reply__path__present",
    "seen",    "status", "threadId", "type"};

// One message as the phone's document carries it: text for every field.
using PhoneMessage = std::array<QString, FIELD_COUNT>;

// A made-up phone with realistic content: many conversations, all six
// message types, several scripts (emoji and right-to-left text among them),
// multi-line bodies, quotes, ampersands and angle brackets, empty fields.
// The same seed and index always give the same message.
class PhoneGenerator {
public:
    static constexpr int DEFAULT_THREADS = 240;

    // threads: how many conversations the messages spread over (at least 1).
    explicit PhoneGenerator(quint32 seed = 1, int threads = DEFAULT_THREADS)
        : seed_(seed), threads_(threads < 1 ? 1 : threads) {}

    PhoneMessage message(qint64 index) const;
    QString terminalId() const;

    // The whole document, as a phone sends it (UTF-8, LF line ends).
    void writeDocument(QIODevice& device, qint64 count) const;
    QByteArray document(qint64 count) const;

private:
    quint64 mix(qint64 index, quint64 salt) const;

    quint32 seed_;
    int threads_;
};

} // namespace trv::phonesim
