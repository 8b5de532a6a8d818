#include "TempHome.h"
#include "app/DateText.h"
#include "app/Error.h"
#include "app/LocaleDates.h"
#include "app/UFun.h"

#include <QDateTime>
#include <QFile>
#include <QTest>

using namespace trv;

class TestHelpers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void millisTextToDateText_data();
    void millisTextToDateText();
    void dateTimeToMillisText_data();
    void dateTimeToMillisText();
    void wholeSecondsRoundTrip();
    void notBelow_data();
    void notBelow();
    void joinPath_data();
    void joinPath();
    void forceExtension_data();
    void forceExtension();
    void withDefaultSuffix_data();
    void withDefaultSuffix();
    void forceDeleteFile();
    void copyFileTo();
    void errorTextKeepsEveryScript();
    void shortDatesKeepFourDigitYears_data();
    void shortDatesKeepFourDigitYears();
};

void TestHelpers::millisTextToDateText_data() {
    QTest::addColumn<QString>("millis");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero is the epoch") << "0"
                                       << "1970-01-01 00:00:00";
    QTest::newRow("empty text counts as zero") << ""
                                               << "1970-01-01 00:00:00";
    QTest::newRow("text that is no number counts as zero") << "abc"
                                                           << "1970-01-01 00:00:00";
    // 1373440000999 ms is 1373440000 whole seconds and 999 ms. Rounding up would show 07:06:41
    // instead of 07:06:40.
    QTest::newRow("999 ms are dropped, not rounded up") << "1373440000999"
                                                        << "2013-07-10 07:06:40";
    QTest::newRow("afternoon on the 24-hour clock") << "1373475600000"
                                                    << "2013-07-10 17:00:00";
    // Times before 1970 are negative and must count backwards from midnight: -1000 ms is the last
    // second of 1969.
    QTest::newRow("one second before the epoch") << "-1000"
                                                 << "1969-12-31 23:59:59";
    QTest::newRow("last millisecond of a day") << "86399999"
                                               << "1970-01-01 23:59:59";
    QTest::newRow("leap day") << "951782400000"
                              << "2000-02-29 00:00:00";
    QTest::newRow("surrounding blanks are ignored") << " 1000 "
                                                    << "1970-01-01 00:00:01";
    // The text has to be read as a floating point number. An integer parse would reject "1e20",
    // and it would then count as zero and give the epoch like "abc" above.
    QTest::newRow("beyond year 9999 gives empty text") << "1e20"
                                                       << "";
}

void TestHelpers::millisTextToDateText() {
    QFETCH(QString, millis);
    QFETCH(QString, expected);
    QCOMPARE(MillisTextToDateText(millis), expected);
}

// The input is a count of days as a double, with the time of day in its fraction. Day 25569 is
// 1970-01-01, so the result is (value - 25569) * 86400000.
void TestHelpers::dateTimeToMillisText_data() {
    QTest::addColumn<double>("dateTime");
    QTest::addColumn<QString>("expected");
    QTest::newRow("day 25569 is the epoch") << 25569.0 << "0";
    // A double of this size is exact to about 0.0003 ms, so one second before midnight is not
    // precisely -1000 before rounding. Cutting the fraction off instead of rounding could give
    // -999.
    QTest::newRow("1969-12-31 23:59:59") << 25568.0 + 86399.0 / 86400.0 << "-1000";
    // 0.5 - 25569 is -25568.5 days, and times 86400000 that is -2209118400000. The value does not
    // fit an int, so the arithmetic needs a wider type.
    QTest::newRow("noon of day zero") << 0.5 << "-2209118400000";
}

void TestHelpers::dateTimeToMillisText() {
    QFETCH(double, dateTime);
    QFETCH(QString, expected);
    QCOMPARE(DateTimeToMillisText(dateTime), expected);
}

void TestHelpers::wholeSecondsRoundTrip() {
    // Any whole second converts to its exact milliseconds and back.
    const QDateTime start(QDate(1969, 6, 1), QTime(0, 0), Qt::UTC);
    // The steps are about 11.4 days apart and reach from June 1969 to late 2031. The first 19 fall
    // before the epoch, so negative values are covered too, and step % 7 shifts the seconds a
    // little more.
    for (qint64 step = 0; step < 2000; ++step) {
        const QDateTime when = start.addSecs(step * 987'654 + step % 7);
        // The time passes through a double here, which is where a fraction could be lost. The next
        // check compares with Qt's own milliseconds, so an error in this half is not hidden by an
        // opposite one on the way back.
        const QString millis = DateTimeToMillisText(DateTimeValue(when));
        QCOMPARE(millis, QString::number(when.toMSecsSinceEpoch()));
        QCOMPARE(MillisTextToDateText(millis),
                 when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    }
}

void TestHelpers::notBelow_data() {
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("below the floor gives the floor") << 0 << -1 << 0;
    QTest::newRow("above the floor is kept") << 0 << 5 << 5;
    QTest::newRow("equal to the floor is kept") << 3 << 3 << 3;
    // 2147483647 is the largest 32-bit int. It is above the floor, yet the floor comes back, so a
    // plain maximum of the two numbers would fail this row.
    QTest::newRow("largest int counts as unset") << 0 << 2147483647 << 0;
}

void TestHelpers::notBelow() {
    QFETCH(int, floor);
    QFETCH(int, value);
    QFETCH(int, expected);
    QCOMPARE(NotBelow(floor, value), expected);
}

void TestHelpers::joinPath_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The separator that JoinPath adds is the platform's own, so the expected text is built from
    // it. The row with "/data/" keeps the slash it was given.
    const QString sep = QDir::separator();
    QTest::newRow("a separator is added") << "/data"
                                          << "a.xml"
                                          << "/data" + sep + "a.xml";
    QTest::newRow("no second separator") << "/data/"
                                         << "a.xml"
                                         << "/data/a.xml";
    // An empty folder is not skipped: with "/" as separator the result is "/a.xml", a path from
    // the root and not a relative one.
    QTest::newRow("empty folder gives separator and name") << ""
                                                           << "a.xml" << sep + "a.xml";
}

void TestHelpers::joinPath() {
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(JoinPath(folder, name), expected);
}

void TestHelpers::forceExtension_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("another extension is replaced") << "/b/messages.mdb"
                                                   << "/b/messages.VantelBackDb";
    QTest::newRow("no extension gets it appended") << "/b/messages"
                                                   << "/b/messages.VantelBackDb";
    QTest::newRow("the right extension is kept") << "/b/m.VantelBackDb"
                                                 << "/b/m.VantelBackDb";
    // Only ".bak" is replaced, so "m.2024.bak" keeps its ".2024".
    QTest::newRow("only the last dot counts") << "/b/m.2024.bak"
                                              << "/b/m.2024.VantelBackDb";
    QTest::newRow("dots in folders do not count") << "/b.d/messages"
                                                  << "/b.d/messages.VantelBackDb";
}

void TestHelpers::forceExtension() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    // The extension is passed with its dot here, while WithDefaultSuffix below takes "pdf" without
    // one.
    QCOMPARE(ForceExtension(path, QStringLiteral(".VantelBackDb")), expected);
}

void TestHelpers::withDefaultSuffix_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a bare name gets the suffix") << "/b/report"
                                                 << "/b/report.pdf";
    QTest::newRow("a name with an extension keeps it") << "/b/report.PDF"
                                                       << "/b/report.PDF";
    QTest::newRow("dots in folders do not count") << "/b.d/report"
                                                  << "/b.d/report.pdf";
    // Adding the suffix blindly would turn no path at all into a file named ".pdf".
    QTest::newRow("an empty path stays empty") << ""
                                               << "";
}

void TestHelpers::withDefaultSuffix() {
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(WithDefaultSuffix(path, QStringLiteral("pdf")), expected);
}

// A failed QVERIFY returns from this helper alone: the test is marked as failed, but its caller
// runs on. The file is closed, and so flushed, when the helper returns.
static void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so callers should compare with text that is not
// empty to notice a missing file.
static QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestHelpers::forceDeleteFile() {
    TempHome home;
    ForceDeleteFile(home.file(QStringLiteral("missing"))); // nothing to do, no error

    const QString locked = home.file(QStringLiteral("read-only.xml"));
    WriteFile(locked, "x");
    // The write permission is taken away from the file itself. Some platforms refuse to delete
    // such a file until the permission is given back.
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    ForceDeleteFile(locked);
    QVERIFY(!QFile::exists(locked));

    const QString hidden = home.file(QStringLiteral(".hidden.xml"));
    WriteFile(hidden, "x");
    ForceDeleteFile(hidden);
    QVERIFY(!QFile::exists(hidden));
}

void TestHelpers::copyFileTo() {
    TempHome home;
    const QString source = home.file(QStringLiteral("source"));
    const QString target = home.file(QStringLiteral("target"));
    WriteFile(source, "new");
    WriteFile(target, "old");

    // Without leave to overwrite, an existing target makes the copy fail, and the target must keep
    // its old content.
    QVERIFY(!CopyFileTo(source, target, false));
    QCOMPARE(ReadFile(target), QByteArray("old"));

    QVERIFY(CopyFileTo(source, target, true));
    QCOMPARE(ReadFile(target), QByteArray("new"));

    // Overwriting is allowed here but there is nothing to copy. The target has to survive, so it
    // must not be removed before the source is known to be readable.
    QVERIFY(!CopyFileTo(home.file(QStringLiteral("missing")), target, true));
    QCOMPARE(ReadFile(target), QByteArray("new"));
}

// Messages name files and contacts in any script: what() holds them as
// UTF-8 and every reader gets the same text back.
void TestHelpers::errorTextKeepsEveryScript() {
    // The text mixes an umlaut, a dash, Chinese and an emoji. The emoji takes two units in a
    // QString and four bytes in UTF-8, so a conversion to an 8-bit local charset or unit by unit
    // would damage it.
    const QString message = QStringLiteral("Cannot open \"Müller – 李雷 😀.mdb\"");
    try {
        throw Error(message);
    } catch (const std::exception& error) {
        QCOMPARE(ErrorText(error), message);
        QCOMPARE(QByteArray(error.what()), message.toUtf8());
        // The error is caught as its base class, as general handlers do. The cast to a reference
        // throws std::bad_cast if the object is not an Error.
        QCOMPARE(dynamic_cast<const Error&>(error).message(), message);
    }
}

void TestHelpers::shortDatesKeepFourDigitYears_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");
    QTest::newRow("German widens dd.MM.yy")
        << QLocale(QLocale::German, QLocale::Germany) << "07.03.2013";
    QTest::newRow("US English widens M/d/yy")
        << QLocale(QLocale::English, QLocale::UnitedStates) << "3/7/2013";
    QTest::newRow("British English keeps its order")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << "07/03/2013";
    QTest::newRow("Japanese starts with the year")
        << QLocale(QLocale::Japanese, QLocale::Japan) << "2013/03/07";
    QTest::newRow("the C locale") << QLocale::c() << "7 Mar 2013";
}

// Every locale's short date names the year in full, in the locale's order.
void TestHelpers::shortDatesKeepFourDigitYears() {
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QCOMPARE(ShortDateText(QDate(2013, 3, 7), locale), shown);
}

QTEST_GUILESS_MAIN(TestHelpers)
#include "TestHelpers.moc"
