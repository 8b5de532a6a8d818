#include "BrowserFixture.h"
#include "TempHome.h"
#include "store/MessageList.h"
#include "ui/browse/MainQueryModel.h"

#include <QSignalSpy>
#include <QTest>

using namespace trv;
using namespace browsertest;

// The grid's model over a folder longer than its first rows: the rest is
// appended as announced inserts, whoever asks for it.
class TestMainQueryModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void restArrivesOnTheEventLoop();
    void wholeListAskedForIsAnnounced();
    void newFilterStopsTheRest();
    void refusedRowsAreToldOnce();

private:
    static constexpr int TOTAL = MessageList::FIRST_ROWS + 3000;
    std::unique_ptr<TempHome> home_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<MainQueryModel> model_;
    int announcedWrongly_ = 0;
};

void TestMainQueryModel::init() {
    home_ = std::make_unique<TempHome>();
    store_ = std::make_unique<Store>(nullptr, kKey);
    MakeStore(*store_, home_->file(QStringLiteral("TrvData.mdb")), {});
    seed::GeneratePhone(store_->connection(), TOTAL, 5);
    model_ = std::make_unique<MainQueryModel>(*store_);
    // Rows are announced before they are there and counted once they are.
    announcedWrongly_ = 0;
    // With N first rows the insert covers N to N + 2999, so the count must still be N in this
    // signal and N + 3000 in the next one. The connections end with the model, so the next init
    // starts without old listeners.
    connect(model_.get(), &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this](const QModelIndex&, int first, int) {
                announcedWrongly_ += model_->rowCount() != first;
            });
    connect(model_.get(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int, int last) {
                announcedWrongly_ += model_->rowCount() != last + 1;
            });
}

void TestMainQueryModel::cleanup() {
    QCOMPARE(announcedWrongly_, 0);
    // The model reads from the store and the store's file lies in the home, so each goes before
    // what it rests on.
    model_.reset();
    store_.reset();
    home_.reset();
}

void TestMainQueryModel::restArrivesOnTheEventLoop() {
    // Spying starts before the filter, so the single insert counted below also shows that the
    // first rows arrive without one.
    QSignalSpy inserted(model_.get(), &QAbstractItemModel::rowsInserted);
    model_->ApplyFilter(MessageScope::all());
    QCOMPARE(model_->rowCount(), MessageList::FIRST_ROWS);
    QVERIFY(model_->canFetchMore({}));
    QTRY_COMPARE(model_->rowCount(), TOTAL);
    QVERIFY(!model_->canFetchMore({}));
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted[0][1].toInt(), MessageList::FIRST_ROWS);
    QCOMPARE(inserted[0][2].toInt(), TOTAL - 1);
    QCOMPARE(model_->list().recId(TOTAL - 1), qint64(TOTAL));
    QCOMPARE(model_->index(TOTAL - 1, MainQueryModel::DateColumn).data().toString(),
             model_->message(TOTAL - 1)->dateStr);
}

void TestMainQueryModel::wholeListAskedForIsAnnounced() {
    model_->ApplyFilter(MessageScope::all());
    QSignalSpy inserted(model_.get(), &QAbstractItemModel::rowsInserted);
    // An export asks for the whole list before the event loop ran.
    QCOMPARE(model_->list().recIds().size(), size_t(TOTAL));
    QCOMPARE(model_->rowCount(), TOTAL);
    QCOMPARE(inserted.size(), 1);
    QVERIFY(!model_->canFetchMore({}));
}

void TestMainQueryModel::newFilterStopsTheRest() {
    // The first list's rest is dropped: the new one is complete at once and
    // nothing more is to come.
    QSignalSpy complete(model_.get(), &MainQueryModel::listComplete);
    QSignalSpy inserted(model_.get(), &QAbstractItemModel::rowsInserted);
    model_->ApplyFilter(MessageScope::all());
    model_->ApplyFilter(MessageScope::all(QStringLiteral("no such words")));
    QCOMPARE(model_->rowCount(), 0);
    QCOMPARE(complete.size(), 1);
    QVERIFY(model_->isComplete());
    QVERIFY(!model_->canFetchMore({}));
    // Closing drops the rest too: a list filled in afterwards is the only one
    // that announces rows.
    model_->ApplyFilter(MessageScope::all());
    model_->close();
    QCOMPARE(model_->rowCount(), 0);
    QVERIFY(!model_->canFetchMore({}));
    model_->ApplyFilter(MessageScope::all());
    QVERIFY(complete.wait());
    QCOMPARE(model_->rowCount(), TOTAL);
    QCOMPARE(inserted.size(), 1);
}

// A store that refuses rows is told, once a list: the cells stay empty
// rather than breaking the view.
void TestMainQueryModel::refusedRowsAreToldOnce() {
    QSignalSpy failed(model_.get(), &MainQueryModel::readFailed);
    model_->ApplyFilter(MessageScope::all());
    QTRY_COMPARE(model_->rowCount(), TOTAL);
    store_->connection().exec(QStringLiteral("drop table SmsTable"));
    for (const int row : {TOTAL - 1, TOTAL - 2})
        QVERIFY(!model_->index(row, MainQueryModel::ContentColumn).data().isValid());
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed[0][0].toString().contains(QStringLiteral("SmsTable")));
}

QTEST_MAIN(TestMainQueryModel)
#include "TestMainQueryModel.moc"
