#include "ui/browse/TreeNodes.h"

#include <QTest>
#include <optional>

using namespace trv;

// Test columns travel through QVariant, so both types need a metatype declaration, and the macro
// has to stand at global scope, outside any namespace.
Q_DECLARE_METATYPE(std::optional<trv::TreeNodeData>)
Q_DECLARE_METATYPE(trv::MessageScope)

// Which messages the list shows for each node of the tree.
class TestTreeNodes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void scopeOfNode_data();
    void scopeOfNode();
};

void TestTreeNodes::scopeOfNode_data() {
    QTest::addColumn<std::optional<TreeNodeData>>("node");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<MessageScope>("expected");
    const auto node = [](qint32 kind, const char* key) {
        return std::optional<TreeNodeData>(
            TreeNodeData{QStringLiteral("n"), 0, kind, QString::fromLatin1(key), 0, 0, {}});
    };
    const std::optional<TreeNodeData> none;
    QTest::newRow("no node lists everything") << none << "" << MessageScope::all();
    QTest::newRow("the root lists everything") << node(KIND_ROOT, "") << "" << MessageScope::all();
    QTest::newRow("Folders lists everything")
        << node(KIND_FOLDERS, "") << "" << MessageScope::all();
    QTest::newRow("Contacts lists everything")
        << node(KIND_CONTACTS, "") << "" << MessageScope::all();
    // FolderNode counts from zero while the scope's type counts from one: 0 gives type 1 here, and
    // 5 gives type 6 in the next row.
    QTest::newRow("Inbox lists type 1")
        << std::optional(FolderNode(0)) << "" << MessageScope::folder(1);
    QTest::newRow("Queued lists type 6")
        << std::optional(FolderNode(5)) << "" << MessageScope::folder(6);
    QTest::newRow("a contact of one thread lists its thread whatever its row")
        << std::optional(ContactNode({"+49", "+49", {"1"}, 2}, 3)) << ""
        << MessageScope::thread(QStringLiteral("1"));
    QTest::newRow("a contact of several threads lists them all, with the keyword")
        << std::optional(ContactNode({"+49", "+49", {"4", "1"}, 5}, 0)) << "hi"
        << MessageScope::threads({"4", "1"}, "hi");
    QTest::newRow("the keyword goes with the node")
        << std::optional(FolderNode(0)) << "ПРИВЕТ" << MessageScope::folder(1, "ПРИВЕТ");
    QTest::newRow("a keyword without a node searches everything")
        << none << "hello" << MessageScope::all(QStringLiteral("hello"));
}

void TestTreeNodes::scopeOfNode() {
    QFETCH(std::optional<TreeNodeData>, node);
    QFETCH(QString, keyword);
    QFETCH(MessageScope, expected);
    // The pointer refers to the fetched local, which outlives the call.
    QCOMPARE(ScopeOf(node ? &*node : nullptr, keyword), expected);
}

QTEST_GUILESS_MAIN(TestTreeNodes)
#include "TestTreeNodes.moc"
