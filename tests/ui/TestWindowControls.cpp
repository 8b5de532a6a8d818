// The day filter's boxes and the busy box, as the user types and clicks.
#include "app/LocaleDates.h"
#include "ui/browse/DayFilter.h"
#include "ui/connect/BusyDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

using namespace trv;

class TestWindowControls : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void typedDatesInTheLocalesOrder_data();
    void typedDatesInTheLocalesOrder();
    void tickedBoxStartsAtTheListedDays();
    void busyBoxCancelRaisesTheFlagAndShowsTheWholeTitle();
    void busyBoxWithoutCancelOffersNone();
};

void TestWindowControls::typedDatesInTheLocalesOrder_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("day");

    const QDate day(2013, 7, 2);
    QTest::newRow("en_US, month first")
        << QLocale(QLocale::English, QLocale::UnitedStates) << "07/02/2013" << day;
    QTest::newRow("en_GB, day first")
        << QLocale(QLocale::English, QLocale::UnitedKingdom) << "02/07/2013" << day;
    QTest::newRow("de_DE, day first with dots")
        << QLocale(QLocale::German, QLocale::Germany) << "02.07.2013" << day;
    QTest::newRow("sv_SE, year first")
        << QLocale(QLocale::Swedish, QLocale::Sweden) << "2013-07-02" << day;
    QTest::newRow("ja_JP, year first")
        << QLocale(QLocale::Japanese, QLocale::Japan) << "2013/07/02" << day;
    QTest::newRow("de_DE, a day of two digits")
        << QLocale(QLocale::German, QLocale::Germany) << "28.12.1999" << QDate(1999, 12, 28);
}

// Typed into the From box from its first section, the date is taken whole,
// shown with a four-digit year, and listed once.
void TestWindowControls::typedDatesInTheLocalesOrder() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QDate, day);
    QWidget boxes;
    auto* layout = new QVBoxLayout(&boxes);
    auto* fromCheck = new QCheckBox(&boxes);
    auto* fromDate = new QDateEdit(&boxes);
    auto* toCheck = new QCheckBox(&boxes);
    auto* toDate = new QDateEdit(&boxes);
    for (QWidget* item : {static_cast<QWidget*>(fromCheck), static_cast<QWidget*>(fromDate),
                          static_cast<QWidget*>(toCheck), static_cast<QWidget*>(toDate)})
        layout->addWidget(item);
    fromDate->setLocale(locale);
    toDate->setLocale(locale);
    DayFilter days(fromCheck, fromDate, toCheck, toDate);
    QVERIFY(fromDate->displayFormat().contains(QLatin1String("yyyy")));
    QCOMPARE(fromDate->displayFormat(), DateEditFormat(locale));
    boxes.show();
    QVERIFY(QTest::qWaitForWindowExposed(&boxes));
    fromCheck->setChecked(true);
    QSignalSpy changed(&days, &DayFilter::changed);
    fromDate->setFocus();
    QTest::keyClick(fromDate, Qt::Key_Home);
    QTest::keyClicks(fromDate, typed);
    QCOMPARE(fromDate->date(), day);
    QCOMPARE(fromDate->text(), typed);
    QCOMPARE(days.chosenDay(DayFilter::Day::From), std::optional<QDate>(day));
    QVERIFY(changed.wait());
    QCOMPARE(changed.size(), 1); // one query for the whole date
    QVERIFY(days.text().contains(QString::number(day.year())));
}

void TestWindowControls::tickedBoxStartsAtTheListedDays() {
    QWidget boxes;
    auto* fromCheck = new QCheckBox(&boxes);
    auto* fromDate = new QDateEdit(&boxes);
    auto* toCheck = new QCheckBox(&boxes);
    auto* toDate = new QDateEdit(&boxes);
    DayFilter days(fromCheck, fromDate, toCheck, toDate);
    std::optional<std::pair<QDate, QDate>> listed = std::pair(QDate(2013, 7, 9), QDate(2014, 1, 5));
    days.setListedDays([&listed] { return listed; });
    fromCheck->setChecked(true);
    toCheck->setChecked(true);
    QCOMPARE(days.chosenDay(DayFilter::Day::From), std::optional(QDate(2013, 7, 9)));
    QCOMPARE(days.chosenDay(DayFilter::Day::To), std::optional(QDate(2014, 1, 5)));
    // Nothing listed (or nothing dated): a box ticked again keeps its day.
    listed.reset();
    fromDate->setDate(QDate(2012, 1, 1));
    fromCheck->setChecked(false);
    fromCheck->setChecked(true);
    QCOMPARE(days.chosenDay(DayFilter::Day::From), std::optional(QDate(2012, 1, 1)));
}

void TestWindowControls::busyBoxCancelRaisesTheFlagAndShowsTheWholeTitle() {
    QWidget parent;
    parent.show();
    std::atomic<bool> cancel{false};
    bool titleWhole = false;
    QTimer::singleShot(0, [&titleWhole] {
        auto* box = qobject_cast<BusyDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        titleWhole = box->width() >= box->fontMetrics().horizontalAdvance(box->windowTitle());
        auto* buttons = box->findChild<QDialogButtonBox*>();
        QVERIFY(buttons && buttons->isVisible());
        QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    bool stopped = false;
    BusyDialog::Run(
        &parent, QStringLiteral("Connecting to the phone..."),
        [&] {
            // Work that stops only when cancelled (within the test's bound).
            const QDeadlineTimer limit(20000);
            while (!cancel.load() && !limit.hasExpired())
                QThread::msleep(10);
            stopped = cancel.load();
        },
        &cancel);
    QVERIFY(stopped);
    QVERIFY(titleWhole);
}

void TestWindowControls::busyBoxWithoutCancelOffersNone() {
    QWidget parent;
    parent.show();
    bool offered = true;
    std::atomic<bool> release{false};
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<BusyDialog*>(QApplication::activeModalWidget());
        QVERIFY(box);
        offered = box->findChild<QDialogButtonBox*>()->isVisible();
        QTest::keyClick(box, Qt::Key_Escape); // ignored: nothing to cancel
        QVERIFY(box->isVisible());
        release.store(true);
    });
    BusyDialog::Run(&parent, QStringLiteral("Please wait"), [&] {
        const QDeadlineTimer limit(20000);
        while (!release.load() && !limit.hasExpired())
            QThread::msleep(10);
    });
    QVERIFY(!offered);
}

QTEST_MAIN(TestWindowControls)
#include "TestWindowControls.moc"
