#include "document/ValueLimit.h"
#include "import/ImportError.h"
#include "import/VCardReader.h"

#include <QTest>

using trv::MAX_VALUE_BYTES;
using trv::ReadVCards;
using trv::VCardContact;
using trv::VCardTally;

namespace {

// The cards read, one "name|number,number" each, then the tally as
// "cards N, no number N, no name N".
QStringList Read(const QByteArray& file) {
    QStringList got;
    // A card that lacks a number or a name does not reach the callback; it shows up in the tally
    // alone.
    const VCardTally tally = ReadVCards(file, [&](const VCardContact& card) {
        got << card.name + QLatin1Char('|') + card.numbers.join(QLatin1Char(','));
    });
    got << QStringLiteral("cards %1, no number %2, no name %3")
               .arg(tally.cards)
               .arg(tally.withoutNumber)
               .arg(tally.withoutName);
    return got;
}

} // namespace

class TestVCardReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsNamesAndNumbers_data();
    void readsNamesAndNumbers();
    void refusesBrokenFiles_data();
    void refusesBrokenFiles();
};

void TestVCardReader::readsNamesAndNumbers_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("2.1 with a quoted-printable name over a soft line break")
        << QByteArray("BEGIN:VCARD\r\nVERSION:2.1\r\n"
                      "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=BCller;J=C3=\r\n"
                      "=BCrgen;;;\r\n"
                      "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:J=C3=BCrgen M=C3=BC=\r\n"
                      "ller\r\n"
                      "TEL;CELL;PREF:+49 170 1234567\r\nEND:VCARD\r\n")
        << QStringList{"Jürgen Müller|+49 170 1234567", "cards 1, no number 0, no name 0"};
    QTest::newRow("2.1 bare QUOTED-PRINTABLE in Latin-1, N only")
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\n"
                      "N;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:Garc=EDa;Jos=E9;;Dr.;\n"
                      "TEL;HOME:0611 22 33 44\nEND:VCARD\n")
        << QStringList{"Dr. José García|0611 22 33 44", "cards 1, no number 0, no name 0"};
    QTest::newRow("3.0 with folded lines and escapes, several numbers")
        << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n"
                      "FN:Smith\\, Anne\\; \r\n and Co\r\n"
                      "N:Smith;Anne;;;\r\n"
                      "item1.TEL;TYPE=CELL:+44 7700 \r\n 900123\r\n"
                      "TEL;TYPE=WORK,VOICE:020 7946 0000\r\n"
                      "TEL;TYPE=HOME:+44 7700 900123\r\n"
                      "PHOTO;ENCODING=b;TYPE=JPEG:/9j/4AAQSkZJRgABAQ\r\n  AAAQABAAD\r\n"
                      "END:VCARD\r\n")
        << QStringList{"Smith, Anne; and Co|+44 7700 900123,020 7946 0000",
                       "cards 1, no number 0, no name 0"};
    QTest::newRow("4.0 with tel: URIs and a quoted parameter")
        << QByteArray("BEGIN:VCARD\nVERSION:4.0\nFN:Ана Петрова\n"
                      "TEL;VALUE=uri;TYPE=\"voice,cell\";PREF=1:tel:+7-912-345-67-89\n"
                      "TEL;VALUE=uri:tel:+1-555-010-0100;ext=12\n"
                      "NOTE:line one\\nline two\nEND:VCARD\n")
        << QStringList{"Ана Петрова|+7-912-345-67-89,+1-555-010-0100",
                       "cards 1, no number 0, no name 0"};
    QTest::newRow("empty FN falls back to N; cards without number or name are counted")
        << QByteArray("\xEF\xBB\xBF"
                      "BEGIN:VCARD\nVERSION:3.0\nFN:\nN:Doe;John;;;\nTEL:555 0101\nEND:VCARD\n\n"
                      "BEGIN:VCARD\nVERSION:3.0\nFN:No Number\nEMAIL:a@b.example\nEND:VCARD\n"
                      "begin:vcard\nversion:3.0\ntel:555 0102\nend:vcard\n")
        << QStringList{"John Doe|555 0101", "cards 3, no number 1, no name 1"};
    QTest::newRow("2.1 photo in unindented base64 lines is passed over")
        << QByteArray("BEGIN:VCARD\nVERSION:2.1\nFN:Pic\nPHOTO;ENCODING=BASE64;JPEG:/9j/4AAQ\n"
                      "SkZJRgABAQAAAQABAAD\n\nTEL:5550123\nEND:VCARD\n")
        << QStringList{"Pic|5550123", "cards 1, no number 0, no name 0"};
    // A value is decoded as a whole: a last byte that could begin a UTF-8
    // sequence makes the value Latin-1, not a letter cut off.
    QTest::newRow("Latin-1 without CHARSET ending in an accented letter")
        << QByteArray("BEGIN:VCARD\nFN:Jos\xe9\nTEL:5550123\nEND:VCARD\n"
                      "BEGIN:VCARD\nFN:Jos\xe9 M\nTEL:5550124\nEND:VCARD\n")
        << QStringList{"José|5550123", "José M|5550124", "cards 2, no number 0, no name 0"};
    QTest::newRow("UTF-8 under a declared Latin-1 is read as UTF-8")
        << QByteArray("BEGIN:VCARD\nFN;CHARSET=ISO-8859-1:J\xc3\xbcrgen\nTEL:5550125\n"
                      "END:VCARD\n")
        << QStringList{"Jürgen|5550125", "cards 1, no number 0, no name 0"};
    QTest::newRow("a declared code page other than Latin-1")
        << QByteArray("BEGIN:VCARD\nFN;CHARSET=windows-1251:\xc0\xed\xe0\nTEL:5550126\n"
                      "END:VCARD\n")
        << QStringList{"Ана|5550126", "cards 1, no number 0, no name 0"};
}

void TestVCardReader::readsNamesAndNumbers() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    QCOMPARE(Read(file), expected);
}

void TestVCardReader::refusesBrokenFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("says");
    QTest::newRow("an empty file") << QByteArray() << "holds no contacts card";
    QTest::newRow("not a contacts file")
        << QByteArray("<?xml version=\"1.0\"?>\n<smses/>\n") << "line 1 is not \"BEGIN:VCARD\"";
    QTest::newRow("a card cut short")
        << QByteArray("BEGIN:VCARD\nFN:A\nTEL:1\nEND:VCARD\nBEGIN:VCARD\nFN:B\n")
        << "the card begun on line 5 is not ended";
    QTest::newRow("a card inside a card")
        << QByteArray("BEGIN:VCARD\nFN:A\nBEGIN:VCARD\nEND:VCARD\n")
        << "line 3 begins a card inside the card begun on line 1";
    QTest::newRow("a line that is no property")
        << QByteArray("BEGIN:VCARD\nFN:A\njust text\nEND:VCARD\n") << "line 3 is not a property";
    // Past the limit whether in one line or in folded pieces.
    const QByteArray endless = QByteArray(MAX_VALUE_BYTES / 2, 'x');
    QTest::newRow("a line longer than the limit")
        << "BEGIN:VCARD\nFN:" + endless + endless + "\nTEL:1\nEND:VCARD\n"
        << "line 2 is longer than " + trv::ValueLimitText();
    QTest::newRow("a folded line longer than the limit")
        << "BEGIN:VCARD\nFN:" + endless + "\n " + endless + "\nTEL:1\nEND:VCARD\n"
        << "line 2 is longer than " + trv::ValueLimitText();
    QTest::newRow("text between cards")
        << QByteArray("BEGIN:VCARD\nFN:A\nEND:VCARD\nstray\n") << "line 4 lies outside any card";
}

void TestVCardReader::refusesBrokenFiles() {
    QFETCH(QByteArray, file);
    QFETCH(QString, says);
    try {
        Read(file);
        QFAIL("the file was read");
    } catch (const trv::ImportError& error) {
        QVERIFY2(error.message().contains(says), qPrintable(error.message()));
    }
}

QTEST_GUILESS_MAIN(TestVCardReader)
#include "TestVCardReader.moc"
