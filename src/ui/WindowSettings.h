#pragma once

#include "store/MessageOrder.h"

#include <QByteArray>
#include <QString>

class QHeaderView;
class QMainWindow;
class QSplitter;

namespace trv {

// What the window remembers between runs (QSettings, group "Window"): its
// geometry, the splitters, the list's column widths and sort order, the node the list was
// filtered by, and the last folder of each file dialog.
namespace WindowSettings {

void SaveLayout(const QMainWindow& window, const QSplitter& main, const QSplitter& detail,
                const QHeaderView& columns);
// False when nothing was saved: the caller keeps its default layout.
bool RestoreLayout(QMainWindow& window, QSplitter& main, QSplitter& detail, QHeaderView& columns);

// The list's sort order; RecID order when none (or no valid one) was saved.
void SaveSortOrder(const MessageOrder& order);
MessageOrder SortOrder();

// The selected tree node as kind and key (a contact's kind changes with
// every reload, so a contact is found again by its key).
void SaveSelectedNode(qint32 kind, const QString& key);
bool SelectedNode(qint32& kind, QString& key);

// The folder a file dialog last used, or the documents folder.
QString LastFolder(const QString& dialog);
void SetLastFolder(const QString& dialog, const QString& chosenFile);

} // namespace WindowSettings
} // namespace trv
