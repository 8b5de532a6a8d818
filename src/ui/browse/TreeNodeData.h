#pragma once

#include "store/MessageScope.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The record behind every node of the folder and contact tree; its kind
// says which messages the list shows for it (ScopeOf in ui/TreeNodes.h).
namespace trv {

struct TreeNodeData {
    QString caption;
    qint32 count = 0; // messages under the node; shown only when above 0
    qint32 kind = 0;
    // folder: the type tag as text; contact: the id of the person's first
    // thread, which names the person's node across reloads
    QString key;
    qint32 imageIndex = 0;
    qint32 focusedImageIndex = 0;
    QStringList threads; // contact: every thread id of the person, key first
};

inline constexpr qint32 KIND_ROOT = 0;
inline constexpr qint32 KIND_FOLDERS = 1;
inline constexpr qint32 KIND_CONTACTS = 2;
inline constexpr qint32 KIND_FIRST_FOLDER = 10;   // 10 + folder index 0..5
inline constexpr qint32 KIND_FIRST_CONTACT = 100; // 100 + row of the contact query

inline bool IsContactKind(qint32 kind) {
    return kind >= KIND_FIRST_CONTACT;
}
inline bool IsFolderKind(qint32 kind) {
    return kind >= KIND_FIRST_FOLDER && kind < KIND_FIRST_CONTACT;
}

// Whether the contact node lists this thread.
inline bool HasThread(const TreeNodeData& node, const QString& threadId) {
    return node.key == threadId || node.threads.contains(threadId);
}

// "Inbox(12)": the caption, and the count in brackets when above 0.
inline QString NodeText(const TreeNodeData& node) {
    if (node.count <= 0)
        return node.caption;
    return node.caption + QLatin1Char('(') + QString::number(node.count) + QLatin1Char(')');
}

} // namespace trv
