#pragma once

#include "import/StagedLoad.h"
#include "link/AdbDevices.h"
#include "output/ConversationExport.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class QDateTime;
class QDialog;
class QWidget;

namespace trv {

class Keyring;

// The file a conversation is written to, and in which form.
struct ConversationTarget {
    QString file;
    ConversationForm form = ConversationForm::Html;
};

// Every question, file dialog, message box and browser start of the main
// window goes through here, so tests answer them without a person.
struct UiPrompts {
    // The "Warning" box of Delete (Cancel is its default), saying how many
    // messages go and that Undo brings them back: true when answered OK.
    std::function<bool(QWidget* parent, int count)> confirmDelete;
    // Asked before Sync to Phone writes count messages (SMS only; mmsKept
    // MMS stay here): true to go on.
    std::function<bool(QWidget* parent, qint64 count, qint64 mmsKept)> confirmSync;
    // Asked once a load's download is done, when an Add would keep messages
    // the phone lacks (report: what the Add would do): add the phone's new
    // messages (the default), replace the kept ones with the phone's, or
    // cancel the load.
    std::function<LoadChoice(QWidget* parent, const LoadReport& report)> chooseLoad;
    // Asked before a snapshot (taken, holding messages; -1: not known)
    // replaces the kept messages: true to go on.
    std::function<bool(QWidget* parent, const QDateTime& taken, qint64 messages)>
        confirmSnapshotRestore;
    // File names for Backup and Load From Backup; empty when cancelled.
    // Each opens in folder.
    std::function<QString(QWidget* parent, const QString& filter, const QString& folder)>
        backupSaveName;
    std::function<QString(QWidget* parent, const QString& filter, const QString& folder)>
        backupOpenName;
    // Asked before Load From Backup replaces the kept messages with the
    // backup's (Cancel is its default): true to go on.
    std::function<bool(QWidget* parent, qint64 kept, qint64 incoming)> confirmReplace;
    // The file to import (messages or contacts): a file dialog with this
    // title and these filters, opening in folder; empty when cancelled.
    std::function<QString(QWidget* parent, const QString& title, const QStringList& filters,
                          const QString& folder)>
        importFileName;
    // The name for a contact's number, shown with its present name; nothing
    // when cancelled, an empty name to take the name away.
    std::function<std::optional<QString>(QWidget* parent, const QString& number,
                                         const QString& name)>
        contactName;
    // Where and how to write a conversation, offered suggested: an HTML
    // page holding its pictures, one with its pictures in a folder beside
    // it, or a PDF; an empty file when cancelled.
    std::function<ConversationTarget(QWidget* parent, const QString& suggested)>
        conversationSaveName;
    // Where to write an MMS attachment as its own file, offered suggested
    // (a path); empty when cancelled.
    std::function<QString(QWidget* parent, const QString& suggested)> attachmentSaveName;
    // Runs a modal dialog and returns its result.
    std::function<int(QDialog& dialog)> runDialog;
    // Opens an address in the user's default browser; false when no
    // browser could be started.
    std::function<bool(const QUrl& url)> openUrl;
    // Which of several ready phones to use: its serial, empty when cancelled.
    std::function<QString(QWidget* parent, const QList<AdbDevice>& choices)> chooseDevice;
    // A plain message box with one OK button.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> inform;
    // The same with the warning icon, for a failure.
    std::function<void(QWidget* parent, const QString& title, const QString& text)> warn;
    // A desktop notification of what a background task did. Without it the
    // window uses the desktop's tray, or its status bar where there is none.
    std::function<void(const QString& text)> notify;
    // Asks for a store's password (message says which, and whether the last
    // answer was wrong) without showing it; nothing when cancelled. Without
    // it the window asks nothing and a store under an unknown password
    // stays closed.
    std::function<std::optional<QByteArray>(QWidget* parent, const QString& message)> askPassword;
    // The desktop keyring that remembers the working store's password; none
    // (a test's own prompts) means there is no keyring.
    std::shared_ptr<Keyring> keyring;

    static UiPrompts Standard();
};

// The delete question's second line: how many messages go, and that Undo
// brings them back while the program runs.
QString DeleteConsequenceText(int count);

} // namespace trv
