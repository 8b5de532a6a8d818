#include "TempHome.h"
#include "app/Error.h"
#include "app/WriteTargetGuard.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <filesystem>

using namespace trv;

namespace {

void Touch(const QString& path) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

// A store "data/TrvData.mdb" with a -wal file, a snapshot and links to them,
// and a backup "kept/old.VantelBackDb" being read.
class TestWriteTargetGuard : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup() { home_.reset(); }
    void refusesTheStoreAndItsFiles_data();
    void refusesTheStoreAndItsFiles();
    void protectsOnlyWhileListed();

private:
    QString file(const QString& name) const { return home_->file(name); }
    std::unique_ptr<TempHome> home_;
};

void TestWriteTargetGuard::init() {
    home_ = std::make_unique<TempHome>();
    QDir root(home_->path());
    QVERIFY(root.mkpath(QStringLiteral("data/Snapshots")));
    QVERIFY(root.mkpath(QStringLiteral("data/sub")));
    QVERIFY(root.mkpath(QStringLiteral("kept")));
    Touch(file("data/TrvData.mdb"));
    Touch(file("data/TrvData.mdb-wal"));
    Touch(file("data/TrvData.v3.bak"));
    Touch(file("data/Snapshots/snapshot-1.VantelBackDb"));
    Touch(file("kept/old.VantelBackDb"));
    namespace fs = std::filesystem;
    const auto at = [this](const char* name) { return fs::path(file(name).toStdString()); };
    fs::create_symlink(at("data/TrvData.mdb"), at("link.mdb"));
    fs::create_symlink(at("data"), at("datalink"));
    fs::create_symlink(at("data/TrvData.mdb-shm"), at("dangling")); // -shm is not there yet
    fs::create_hard_link(at("data/TrvData.mdb"), at("hard.mdb"));
    fs::create_hard_link(at("data/Snapshots/snapshot-1.VantelBackDb"), at("hardsnap"));
    fs::create_hard_link(at("data/TrvData.v3.bak"), at("hardkept"));
}

void TestWriteTargetGuard::refusesTheStoreAndItsFiles_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the store") << "data/TrvData.mdb" << true;
    QTest::newRow("the store through ..") << "data/sub/../TrvData.mdb" << true;
    QTest::newRow("a symlink to the store") << "link.mdb" << true;
    QTest::newRow("the store through a linked folder") << "datalink/TrvData.mdb" << true;
    QTest::newRow("a hard link to the store") << "hard.mdb" << true;
    QTest::newRow("its -wal") << "data/TrvData.mdb-wal" << true;
    QTest::newRow("its -shm, not made yet") << "data/TrvData.mdb-shm" << true;
    QTest::newRow("a dangling symlink to its -shm") << "dangling" << true;
    QTest::newRow("its -journal through ..") << "data/sub/../TrvData.mdb-journal" << true;
    QTest::newRow("the transfer lock") << "data/TrvData.mdb.transfer-lock" << true;
    QTest::newRow("a snapshot") << "data/Snapshots/snapshot-1.VantelBackDb" << true;
    QTest::newRow("a new file among the snapshots") << "data/Snapshots/mine.csv" << true;
    QTest::newRow("a hard link to a snapshot") << "hardsnap" << true;
    QTest::newRow("the copy a migration kept") << "data/TrvData.v3.bak" << true;
    QTest::newRow("the next copy a migration keeps") << "datalink/TrvData.v3.2.bak" << true;
    QTest::newRow("a hard link to the kept copy") << "hardkept" << true;
    QTest::newRow("the backup being read") << "kept/old.VantelBackDb" << true;
    QTest::newRow("the backup's -wal") << "kept/old.VantelBackDb-wal" << true;

    QTest::newRow("another file beside the store") << "data/TrvData.csv" << false;
    QTest::newRow("the store's name with an extension") << "data/TrvData.mdb.pdf" << false;
    QTest::newRow("a name like a kept copy's") << "data/TrvData.v3.bak.txt" << false;
    QTest::newRow("a file elsewhere") << "export.csv" << false;
    QTest::newRow("the store's name in another folder") << "kept/TrvData.mdb" << false;
}

void TestWriteTargetGuard::refusesTheStoreAndItsFiles() {
    QFETCH(QString, target);
    QFETCH(bool, refused);
    const ProtectedStore store(file("data/TrvData.mdb"));
    const QString problem = ProtectedTargetProblem(file(target), {file("kept/old.VantelBackDb")});
    QCOMPARE(!problem.isEmpty(), refused);
    if (refused) {
        QVERIFY2(problem.contains(file(target)) && problem.contains("choose another file"),
                 qPrintable(problem));
        QVERIFY_THROWS_EXCEPTION(Error,
                                 CheckWriteTarget(file(target), {file("kept/old.VantelBackDb")}));
    }
}

void TestWriteTargetGuard::protectsOnlyWhileListed() {
    const QString target = file("link.mdb");
    QVERIFY(ProtectedTargetProblem(target).isEmpty());
    {
        const ProtectedStore first(file("data/TrvData.mdb"));
        { const ProtectedStore second(file("data/TrvData.mdb")); }
        // Listed twice (two connections), it stays protected until both go.
        QVERIFY(!ProtectedTargetProblem(target).isEmpty());
    }
    QVERIFY(ProtectedTargetProblem(target).isEmpty());
    ProtectStoreForGood(file("data/TrvData.mdb"));
    QVERIFY(!ProtectedTargetProblem(target).isEmpty());
}

QTEST_GUILESS_MAIN(TestWriteTargetGuard)
#include "TestWriteTargetGuard.moc"
