/*
 * Checks where TrvApplication sends an exception that escapes an event: to the default report at
 * first, and to the installed handler once there is one. It has its own main because the routing
 * belongs to that application class.
 */
#include "ui/TrvApplication.h"

#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace trv;

// An exception escaping an event handler goes to the default report until
// the window installs its handler, and to that handler afterwards.
class TestAppExceptions : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void escapingExceptionsAreRouted();
};

void TestAppExceptions::escapingExceptionsAreRouted() {
    auto* app = TrvApplication::instance();
    QStringList reported, handled;
    app->setDefaultReport(
        [&](QObject*, const std::exception& e) { reported << QString::fromUtf8(e.what()); });
    auto raise = [](const char* what) {
        // Thrown from a timer so that it escapes while an event is being delivered, which
        // processEvents does at once.
        QTimer::singleShot(0, [what] { throw std::runtime_error(what); });
        QCoreApplication::processEvents();
    };
    raise("before the first show");
    QCOMPARE(reported, QStringList{"before the first show"});

    app->setExceptionHandler(
        [&](QObject*, const std::exception& e) { handled << QString::fromUtf8(e.what()); });
    raise("in a menu command");
    QCOMPARE(handled, QStringList{"in a menu command"});
    // The handler takes the place of the default report and does not add to it.
    QCOMPARE(reported.size(), 1);
    // The handler refers to a local list, so it is removed before that list goes away.
    app->setExceptionHandler({});
}

int main(int argc, char** argv) {
    TrvApplication app(argc, argv);
    TestAppExceptions test;
    return QTest::qExec(&test, argc, argv);
}
#include "TestAppExceptions.moc"
