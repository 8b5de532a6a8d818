#pragma once

#include "store/MessageScope.h"
#include "ui/browse/TreeNodeData.h"

#include <QString>
#include <optional>

namespace trv {

// The one record of what the message list shows: the node it lists, the
// keyword it was searched for and the days around it. The list's query, the
// keyword box, the status bar and the report's heading are all read from
// here, so they cannot disagree.
//
// The rule: choosing a node in the tree lists that node's messages, and the
// keyword box empties (a node is listed without a keyword). Query lists the
// tree's focused node searched for the box's text; an empty box lists the
// node's messages. A change of the days lists the same node with the same
// keyword again. Every list is described by statusText().
class ListingState {
public:
    // A node was chosen in the tree. node null: no node (every message);
    // caption is how the tree shows it (a contact's name or number).
    void chooseNode(const TreeNodeData* node, const QString& caption);
    // Query: node searched for keyword (empty: the node's messages).
    void search(const TreeNodeData* node, const QString& caption, const QString& keyword);
    // The days that narrow the list, and how the status bar tells them
    // ("from 7/3/2013 on"); an open span and empty words for none.
    void setDays(const DateSpan& span, const QString& words);

    // Something is listed (a node was chosen or a search ran).
    bool isSet() const { return set_; }
    // The node listed; nullopt for no node.
    const std::optional<TreeNodeData>& node() const { return node_; }
    // What the keyword box shows.
    const QString& keyword() const { return keyword_; }
    // The messages to list.
    MessageScope scope() const;

    // The status bar's line for a list of found rows: "3 messages listed in
    // Inbox.", "2 messages found in all folders from 7/3/2013 on.".
    QString statusText(int found) const;
    // A change's outcome and then what the list holds ("Deleted 1 message.
    // 2 messages listed in Inbox.").
    QString afterChange(const QString& outcome, int found) const;
    // While a search still fills the list: "Searching in Inbox…".
    QString searchingText() const;
    // The report's heading ("Inbox from 7/3/2013 on, messages with "tea"").
    QString description() const;

private:
    // "in Inbox from 7/3/2013 on".
    QString where() const;

    bool set_ = false;
    std::optional<TreeNodeData> node_;
    QString caption_;
    QString keyword_;
    DateSpan days_;
    QString daysWords_;
};

} // namespace trv
