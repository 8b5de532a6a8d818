/*
 * Makes up text messages and writes them as an XML document. message derives the fields from the
 * index and from hashes of seed and index, and keeps no state between calls, so a message can be
 * made alone and in any order. writeDocument streams messages to a device one by one, and document
 * collects the same output in memory.
 */
#include "PhoneGenerator.h"

#include <QBuffer>
#include <QXmlStreamWriter>

namespace trv::phonesim {
namespace {

constexpr qint64 FIRST_DATE_MS = 1'262'304'000'000; // 2010-01-01 00:00:00

const char16_t* const kBodies[] = {
    u"See you at 7?",
    u"Running late \U0001F605 be there in 10",
    u"Meeting moved to Tom's office & bring the \"Q3\" numbers",
    u"if x < 3 && y > 4 then <b>call</b> me",
    u"Line one\nLine two\n\nLine four after a blank",
    u"مرحبا، كيف حالك اليوم؟",
    u"שלום! נתראה מחר בבוקר",
    u"Привет! Как дела?",
    u"你好，明天见 \U0001F44B\U0001F3FD",
    u"Your code is 482913. Do not share it.",
    u"  leading and trailing spaces  ",
    u"Tabs\tin\tthe\tmiddle",
    u"Family: \U0001F468\u200D\U0001F469\u200D\U0001F467 and flags \U0001F1EF\U0001F1F5",
    u"'single' and \"double\" quotes; apostrophe's too",
    u"Mixed: hello مرحبا 123 world",
    u"Price: 5 € & 3 £ <total>",
};

} // namespace

// Multiplication binds tighter than ^, so the scrambled index is what meets seed and salt. Each
// use has its own salt, so that type and body, for example, do not follow one another. Unsigned
// overflow wraps and is part of the mixing.
quint64 PhoneGenerator::mix(qint64 index, quint64 salt) const {
    // splitmix64 over (seed, index, salt): cheap, stable, well spread.
    quint64 z = (quint64(seed_) << 40) ^ quint64(index) * 0x9E3779B97F4A7C15ull ^ salt;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

PhoneMessage PhoneGenerator::message(qint64 index) const {
    // r serves three fields: the conversation, the extra milliseconds of the date, and the read
    // flag from bit 20.
    const quint64 r = mix(index, 1);
    const int thread = int(r % quint64(threads_));
    // A remainder of 0 to 5 becomes a type from 1 to 6.
    const int type = 1 + int(mix(index, 2) % 6);
    const auto& body = kBodies[mix(index, 3) % std::size(kBodies)];
    // Positions follow FIELD_NAMES, from 0 for the address to 13 for the type, so a change of
    // order there has to be repeated here.
    PhoneMessage m;
    // The number depends on the thread alone, so a conversation keeps one address; threads 0, 17,
    // 34 and so on have none.
    m[0] = thread % 17 == 0 ? QString() : QStringLiteral("+4479%1").arg(10'000'000 + thread * 7919);
    m[1] =
        QString::fromUtf16(body) + (index % 5 == 0 ? QStringLiteral(" #%1").arg(index) : QString());
    // Messages lie 61,337 ms apart and the added 0 to 999 ms is less than that, so dates rise
    // strictly with the index.
    m[2] = QString::number(FIRST_DATE_MS + index * 61'337 + qint64(r % 1000));
    m[3] = type == 5 ? QStringLiteral("-1") : QStringLiteral("0");
    m[4] = QString::number(index + 1);
    m[5] = QStringLiteral("0");
    m[6] = thread % 3 == 0 ? QString() : QString::number(100 + thread);
    // Thread 4 gives "104", thread 3 an empty field.
    m[7] = type == 1 ? QStringLiteral("0") : QString();
    m[8] = QString::number(int(r >> 20) & 1);
    m[9] = type == 1 ? QStringLiteral("0") : QString();
    m[10] = QStringLiteral("1");
    m[11] = type == 5 ? QStringLiteral("64") : QStringLiteral("-1");
    m[12] = QString::number(thread + 1);
    m[13] = QString::number(type);
    return m;
}

QString PhoneGenerator::terminalId() const {
    // Messages are numbered from 0, so index -1 shares its hash input with none of them. Padding
    // to 13 digits after "35" keeps the length at 15.
    return QStringLiteral("35%1").arg(mix(-1, 4) % 10'000'000'000'000ull, 13, 10, QLatin1Char('0'));
}

void PhoneGenerator::writeDocument(QIODevice& device, qint64 count) const {
    QXmlStreamWriter writer(&device);
    writer.setAutoFormatting(true);
    writer.writeStartDocument(QStringLiteral("1.0"), true);
    writer.writeStartElement(QStringLiteral("smsData"));
    writer.writeStartElement(QStringLiteral("sms"));
    for (qint64 i = 0; i < count; ++i) {
        const PhoneMessage m = message(i);
        writer.writeStartElement(QStringLiteral("item"));
        for (int f = 0; f < FIELD_COUNT; ++f)
            writer.writeTextElement(QLatin1String(FIELD_NAMES[f]), m[f]);
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeTextElement(QStringLiteral("terminalId"), terminalId());
    writer.writeEndElement();
    writer.writeEndDocument();
}

QByteArray PhoneGenerator::document(qint64 count) const {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writeDocument(buffer, count);
    return bytes;
}

} // namespace trv::phonesim
