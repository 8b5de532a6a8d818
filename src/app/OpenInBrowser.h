#pragma once

#include <QString>
#include <QStringList>

// Opens an address in the program registered for HTML files, whatever the
// user's default browser is: on Linux the desktop entry that
// "xdg-mime query default text/html" names, started with its Exec line.
namespace trv {

// The program and arguments a desktop entry's Exec line gives for address:
// field codes %u %U %f %F take the address (appended when there is none),
// other field codes are dropped, quoting follows the desktop entry rules.
// Empty when the entry has no Exec line.
QStringList BrowserCommand(const QString& desktopEntryText, const QString& address);

// The text of the desktop entry registered for text/html, empty when none.
QString HtmlDesktopEntry();

// Starts the registered program with the address; does nothing when there
// is none. The program runs on its own; its outcome is not looked at.
void OpenInBrowser(const QString& address);

} // namespace trv
