#pragma once

#include "output/OutputList.h"

#include <QStringList>

class QWidget;

// The window's Export and Print buttons. Both do nothing while the list is
// closed; both walk the list, and the window's current row ends on the row
// the walk reached.
namespace trv {

// "Caption|*.ext|..." as a file dialog's name filters ("Caption (*.ext)").
QStringList DialogNameFilters(const QString& filter);

// Asks for a file in the save dialog (CSV first, no question before
// replacing a file) and writes the list in the chosen form. A failure to
// write propagates to the caller (OutputError or StoreError). The dialog
// starts in startFolder when one is given. Returns the file written, empty
// when nothing was (closed list, cancelled).
QString exportList(QWidget* parent, const OutputList& list, const QString& startFolder = {});

// Prepares the report afresh and shows it in the preview, maximised and
// modal, its export dialogs opening in saveFolder. When preparing fails, a
// message box says why and no preview opens.
void printList(QWidget* parent, const OutputList& list, const QString& saveFolder = {});

} // namespace trv
