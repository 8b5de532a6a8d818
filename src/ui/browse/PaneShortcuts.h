#pragma once

class QStackedWidget;
class QWidget;

namespace trv {

// As in file managers: Alt+1 goes to the tree, Alt+2 to the list, which is
// whichever page of listStack is shown (the table or the conversation).
// The shortcuts belong to window.
void AddPaneShortcuts(QWidget& window, QWidget& tree, QStackedWidget& listStack);

} // namespace trv
