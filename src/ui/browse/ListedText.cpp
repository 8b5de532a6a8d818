#include "ui/browse/ListedText.h"

#include "ui/OutcomeText.h"
#include "ui/browse/TreeNodeData.h"
#include "ui/browse/TreeNodes.h"

#include <QCoreApplication>

namespace trv {
namespace {

// The browser's texts, under the browser's translation context.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(trv::MessageBrowser)
};

} // namespace

QString SearchPlaceText(const TreeNodeData* node, const QString& contact) {
    if (node && IsFolderKind(node->kind))
        return Words::tr("in %1").arg(node->caption);
    if (node && IsContactKind(node->kind))
        return Words::tr("in the conversation with %1").arg(contact);
    return Words::tr("in all folders");
}

QString ListedText(const TreeNodeData* node, const QString& contact, const QString& days,
                   const QString& keyword) {
    QString listed = node && IsFolderKind(node->kind) ? node->caption
                     : node && IsContactKind(node->kind)
                         ? Words::tr("Conversation with %1").arg(contact)
                         : Words::tr("All folders");
    if (!days.isEmpty())
        listed = Words::tr("%1 %2").arg(listed, days);
    if (!keyword.isEmpty())
        listed = Words::tr("%1, messages with \"%2\"").arg(listed, keyword);
    return listed;
}

QString FoundText(int found, const QString& keyword, const QString& where) {
    if (keyword.isEmpty())
        return found == 0 ? Words::tr("No messages %1.").arg(where)
                          : Words::tr("%1 listed %2.").arg(messagesText(found), where);
    return found == 0 ? Words::tr("No messages match \"%1\" %2.").arg(keyword, where)
                      : Words::tr("%1 found %2.").arg(messagesText(found), where);
}

} // namespace trv
