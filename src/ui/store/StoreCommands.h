#pragma once

#include "store/StoreUnlock.h"

#include <QObject>

class QLabel;

namespace trv {

class StatusNotice;

class TMainFrm;
struct RestoreOutcome;

// The commands on the store itself: opening it at start (asking for its
// password when the keyring and the built-in one do not open it), Backup,
// Load From Backup, Undo Last Load and Store Password, and the status bar's
// standing notes: the search index being built, the hint while the store
// has only the built-in password, and that a read-only store cannot change.
class StoreCommands : public QObject {
    Q_OBJECT
public:
    // The window must outlive this object; the notes join its status bar.
    explicit StoreCommands(TMainFrm& window);

    // The messages kept from an earlier run are shown at once; the guide is
    // for a first start (no store, or an empty one).
    void openStoreAtStart();
    // The status bar's hint that the store has only the built-in password;
    // empty when it has one of the user's.
    QString passwordHintText() const;

public Q_SLOTS:
    void B1Click();
    void L1Click();
    void undoLastLoad();
    void setStorePassword();

private:
    // The user's answer to a password question, as the store's unlock takes it.
    PasswordAsker passwordAsker();
    void showPasswordHint();
    void showReadOnly();
    void showReplacedStore(const RestoreOutcome& outcome, QString text);

    TMainFrm& window_;
    StatusNotice* passwordHint_ = nullptr; // child of the status bar
    QLabel* readOnlyLabel_ = nullptr;      // child of the status bar
    bool passwordTyped_ = false;           // the working store opened with a typed password
};

} // namespace trv
