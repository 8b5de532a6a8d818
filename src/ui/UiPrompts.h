#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QDialog;
class QWidget;

namespace trv {

// Every question, file dialog, message box and browser start of the main
// window goes through here, so tests answer them without a person.
struct UiPrompts {
    // The "Warning" box of Delete: true when answered OK.
    std::function<bool(QWidget* parent)> confirmDelete;
    // File names for Backup and Load From Backup; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& filter)> backupSaveName;
    std::function<QString(QWidget* parent, const QString& filter)> backupOpenName;
    // The backup file to import: a file dialog with these filters, opening
    // in folder; empty when cancelled.
    std::function<QString(QWidget* parent, const QStringList& filters, const QString& folder)>
        importFileName;
    // Runs a modal dialog and returns its result.
    std::function<int(QDialog& dialog)> runDialog;
    // Opens an address in the user's default browser.
    std::function<void(const QUrl& url)> openUrl;
    // A plain message box with one OK button.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> inform;

    static UiPrompts Standard();
};

} // namespace trv
