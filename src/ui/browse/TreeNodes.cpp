#include "ui/browse/TreeNodes.h"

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
            FOLDER_FOCUSED_IMAGE,
            {}};
}

TreeNodeData ContactNode(const ContactGroup& person, qint32 row) {
    return {person.number,           person.num,    KIND_FIRST_CONTACT + row,
            person.threads.value(0), CONTACT_IMAGE, CONTACT_FOCUSED_IMAGE,
            person.threads};
}

MessageScope ScopeOf(const TreeNodeData* node, const QString& keyword) {
    if (node && IsContactKind(node->kind))
        return MessageScope::threads(
            node->threads.isEmpty() ? QStringList{node->key} : node->threads, keyword);
    if (node && IsFolderKind(node->kind))
        return MessageScope::folder(node->key.trimmed().toLongLong(), keyword);
    return MessageScope::all(keyword);
}

} // namespace trv
