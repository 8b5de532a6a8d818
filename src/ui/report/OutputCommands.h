#pragma once

#include "output/OutputList.h"

#include <QObject>
#include <QStringList>

class QWidget;

namespace trv {

// The list's export and print. Both do nothing while the list is closed;
// both walk the list, and the window's current row ends on the row the walk
// reached.

// "Caption|*.ext|..." as a file dialog's name filters ("Caption (*.ext)").
QStringList DialogNameFilters(const QString& filter);

// Asks for a file in the save dialog (CSV first, then text, the <smses>
// backup, the spreadsheet's CSV and the printed report as PDF; no question
// before replacing a file) and writes the list in the chosen form. A failure to
// write propagates to the caller (OutputError or StoreError). The dialog
// starts in startFolder when one is given. Returns the file written, empty
// when nothing was (closed list, cancelled).
QString exportList(QWidget* parent, const OutputList& list, const QString& startFolder = {});

// Prepares the report afresh and shows it in the preview, maximised and
// modal, its export dialogs opening in saveFolder. When preparing fails, a
// message box says why and no preview opens.
void printList(QWidget* parent, const OutputList& list, const QString& saveFolder = {});

class TMainFrm;

// The window's Export, Print and Export Conversation commands, with their
// outcomes. A failed export is told: the user must not take a missing or
// partial file for a written one.
class OutputCommands : public QObject {
    Q_OBJECT
public:
    // The window must outlive this object.
    explicit OutputCommands(TMainFrm& window);

public Q_SLOTS:
    void ExprotBtnClick();
    void PrintBtnClick();
    // The chosen contact's conversation, across the threads of every
    // spelling of the number, as an HTML page or, for a ".pdf" name, a PDF.
    void exportConversation();

private:
    TMainFrm& window_;
};

} // namespace trv
