#pragma once

#include "store/ContactGroups.h"
#include "store/MessageScope.h"
#include "ui/browse/TreeNodeData.h"

// The records of the tree's folder and contact nodes, and the one place that
// says which messages a node lists.
namespace trv {

// Folder number index (0 to 5): its name, kind 10 + index and the type tag
// index + 1 as key; the count starts at 0.
TreeNodeData FolderNode(int index);

// The contact node of person n: captioned with the person's number, keyed
// by their first thread's id, counting the messages of all their threads.
TreeNodeData ContactNode(const ContactGroup& person, qint32 row);

// The messages the list shows for a node and a keyword: a contact node its
// person's threads, a folder node its type tag; the root, "Folders",
// "Contacts" and no node every message.
MessageScope ScopeOf(const TreeNodeData* node, const QString& keyword);

} // namespace trv
