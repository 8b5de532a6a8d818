#include "ui/TreeNodes.h"

namespace trv {

namespace {
constexpr qint32 FOLDER_IMAGE = 2;
constexpr qint32 FOLDER_FOCUSED_IMAGE = 3;
constexpr qint32 CONTACT_IMAGE = 4;
constexpr qint32 CONTACT_FOCUSED_IMAGE = 5;
} // namespace

TreeNodeData FolderNode(int index) {
    return {QString::fromLatin1(FOLDER_NAMES[index]),
            0,
            KIND_FIRST_FOLDER + index,
            QString::number(index + 1),
            FOLDER_IMAGE,
            FOLDER_FOCUSED_IMAGE};
}

TreeNodeData ContactNode(const ContactCount& contact, qint32 row) {
    return {contact.address,  contact.num,   KIND_FIRST_CONTACT + row,
            contact.threadId, CONTACT_IMAGE, CONTACT_FOCUSED_IMAGE};
}

MessageScope ScopeOf(const TreeNodeData* node, const QString& keyword) {
    if (node && IsContactKind(node->kind))
        return MessageScope::thread(node->key, keyword);
    if (node && IsFolderKind(node->kind))
        return MessageScope::folder(node->key.trimmed().toLongLong(), keyword);
    return MessageScope::all(keyword);
}

} // namespace trv
