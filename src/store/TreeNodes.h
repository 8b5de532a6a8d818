#pragma once

#include "store/TreeCounts.h"
#include "store/TreeNodeData.h"

// The records of the tree's folder and contact nodes, shared by the window's
// tree and the command-line tool so both caption and count them alike.
namespace trv {

// Folder number index (0 to 5): its name, kind 10 + index and the type tag
// index + 1 as key; the count starts at 0.
TreeNodeData FolderNode(int index);

// The contact node of row n of the contact count query: captioned with the
// thread's greatest address, keyed by its thread id, counting its messages.
TreeNodeData ContactNode(const ContactCount& contact, qint32 row);

} // namespace trv
