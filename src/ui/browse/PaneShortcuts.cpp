#include "ui/browse/PaneShortcuts.h"

#include <QShortcut>
#include <QStackedWidget>

namespace trv {

void AddPaneShortcuts(QWidget& window, QWidget& tree, QStackedWidget& listStack) {
    auto* toTree = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_1), &window);
    QObject::connect(toTree, &QShortcut::activated, &tree,
                     [&tree] { tree.setFocus(Qt::ShortcutFocusReason); });
    auto* toList = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_2), &window);
    QObject::connect(toList, &QShortcut::activated, &listStack, [&listStack] {
        if (QWidget* list = listStack.currentWidget())
            list->setFocus(Qt::ShortcutFocusReason);
    });
}

} // namespace trv
