#pragma once

#include <QFlags>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QAction;
class QWidget;

namespace trv {

// Which of the window's commands may run now. One transfer at a time: while
// one runs, the commands that would start another, change the connection or
// write the store are off; a read-only store keeps those that would write it
// off. A command that needs messages, a phone or a load to undo is off
// without them. Each command off for a reason says it in its tooltip. Each
// command object registers its actions here with the rule and the needs
// they follow.
class CommandState : public QObject {
    Q_OBJECT
public:
    enum class Rule {
        Always,       // browsing, search, export and print run beside a transfer
        NotWhileBusy, // off while a transfer or an import runs
        WritesStore,  // also off while the store is read-only
    };
    // What a command acts on, besides the rule.
    enum class Need {
        ListedMessages = 1, // messages in the list (Edit, Delete, Export, Print)
        StoredMessages = 2, // messages kept in the store (Backup, Sync to Phone)
        Phone = 4,          // a connected phone (Sync to Phone)
        LoadToUndo = 8,     // a load whose former messages are kept (Undo Last Load)
    };
    Q_DECLARE_FLAGS(Needs, Need)

    // What the commands depend on.
    struct Facts {
        bool busy = false;
        bool storeReadOnly = false;
        bool listedMessages = false;
        bool storedMessages = false;
        bool phone = false;
        bool loadToUndo = false;
    };
    struct Verdict {
        bool enabled = true;
        QString why; // empty when enabled: the command's own tooltip
        bool operator==(const Verdict&) const = default;
    };
    // Whether a command of this rule and these needs may run, and if not why.
    static Verdict judge(Rule rule, Needs needs, const Facts& facts);

    explicit CommandState(QObject* parent = nullptr);

    void add(QAction* action, Rule rule, Needs needs = {});
    void add(QWidget* widget, Rule rule, Needs needs = {});

    // A transfer or an import runs.
    void setBusy(bool busy);
    bool busy() const { return facts_.busy; }
    // The open store cannot be written.
    void setStoreReadOnly(bool readOnly);
    bool storeReadOnly() const { return facts_.storeReadOnly; }
    void setListedMessages(bool any);
    void setStoredMessages(bool any);
    void setPhone(bool connected);
    void setLoadToUndo(bool kept);
    const Facts& facts() const { return facts_; }
    // The store may be written now (nothing runs, the store is writable).
    bool canWrite() const { return !facts_.busy && !facts_.storeReadOnly; }

Q_SIGNALS:
    // A fact changed; the registered commands follow already.
    void changed();

private:
    template <typename Item> struct Entry {
        QPointer<Item> item;
        Rule rule;
        Needs needs;
    };
    void set(bool Facts::*fact, bool value);
    void update();

    std::vector<Entry<QAction>> actions_;
    std::vector<Entry<QWidget>> widgets_;
    Facts facts_;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(CommandState::Needs)

} // namespace trv
