#pragma once

#include "store/ContactNames.h"
#include "store/TreeCounts.h"
#include "ui/browse/TreeNodeData.h"

#include <QHash>
#include <QIcon>
#include <QTreeWidget>
#include <array>
#include <optional>
#include <vector>

namespace trv {

// The folder and contact tree. Every node carries one TreeNodeData. The
// focused node is the tree's current item (the last one clicked on its
// caption or picture, or reached with the keyboard); the selected node is
// the one the list is filtered by. A click on the blank part of a row,
// right of its caption, selects that node but leaves the focus where it was.
class MainTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit MainTree(QWidget* parent = nullptr);
    ~MainTree() override;
    // A node's height: its picture or its text, whichever is higher.
    int rowHeight() const;

    // The fixed nodes: "Sms" with "Folders" (the six folders) and "Contacts".
    void BuildTree();
    // Forgets the folder list; the nodes live as long as the tree.
    void FreeTree();

    // Replaces the contact nodes: one per person, the threads whose numbers
    // are one number in any spelling together (GroupContacts), in the order
    // of each person's first thread. Captions read "Name (number)" where
    // names knows one.
    void SetContacts(const std::vector<ContactCount>& contacts, ContactNameBook names = {});
    // Sets all six folder counts.
    void SetFolderCounts(const std::array<qint32, FOLDER_COUNT>& counts);
    // Lowers the counts a message of this type tag and thread contributes
    // to, as seen from the focused node (see the .cpp).
    void DecrementTreeCounts(std::optional<qint32> typeTag, const QString& threadId);

    static TreeNodeData* NodeData(QTreeWidgetItem* item);
    QString MainTreeGetText(QTreeWidgetItem* item) const;
    int MainTreeGetImageIndex(QTreeWidgetItem* item) const;

    QTreeWidgetItem* SmsRootNode() const { return root_; }
    QTreeWidgetItem* FoldersNode() const { return folders_; }
    QTreeWidgetItem* ContactsNode() const { return contacts_; }
    const std::vector<TreeNodeData*>& FolderNodeList() const { return folderList_; }
    QTreeWidgetItem* FocusedNode() const { return currentItem(); }
    QTreeWidgetItem* SelectedNode() const;

    // How the tree shows the node of this record ("Ann (3)"); the record's
    // caption when no node of the tree holds it, empty for none.
    QString captionOf(const TreeNodeData* record) const;
    // Selects item alone without announcing it (the list shows it already);
    // null leaves the selection.
    void selectQuietly(QTreeWidgetItem* item);

    // Where the caption of the node ends, in viewport coordinates.
    int CaptionRight(QTreeWidgetItem* item) const;
    QIcon Picture(int index) const;

Q_SIGNALS:
    // The selection moved to a node with a record.
    void MainTreeChange(const TreeNodeData* node);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const TreeNodeData& data);
    void lower(QTreeWidgetItem* item);
    void searchFolders(std::optional<qint32> typeTag);
    void searchContacts(const QString& threadId);
    void MainTreeNodeClick(QTreeWidgetItem* item);
    void applyLook();

    QTreeWidgetItem* root_ = nullptr;
    QTreeWidgetItem* folders_ = nullptr;
    QTreeWidgetItem* contacts_ = nullptr;
    std::vector<TreeNodeData*> folderList_;
    std::array<QIcon, 6> pictures_;
};

} // namespace trv
