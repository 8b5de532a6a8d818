#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QAction;
class QWidget;

namespace trv {

// Which of the window's commands may run now. One transfer at a time: while
// one runs, the commands that would start another, change the connection or
// write the store are off; a read-only store keeps those that would write it
// off, saying why in their tooltip. Each command object registers its
// actions here with the rule they follow; browsing, search, export and print
// register nothing and stay on.
class CommandState : public QObject {
    Q_OBJECT
public:
    enum class Rule {
        NotWhileBusy, // off while a transfer or an import runs
        WritesStore,  // also off while the store is read-only
    };

    explicit CommandState(QObject* parent = nullptr);

    void add(QAction* action, Rule rule);
    void add(QWidget* widget, Rule rule);

    // A transfer or an import runs.
    void setBusy(bool busy);
    bool busy() const { return busy_; }
    // The open store cannot be written.
    void setStoreReadOnly(bool readOnly);
    bool storeReadOnly() const { return storeReadOnly_; }
    // The store may be written now (nothing runs, the store is writable).
    bool canWrite() const { return !busy_ && !storeReadOnly_; }

Q_SIGNALS:
    // The busy or the read-only state changed; the registered commands
    // follow already.
    void changed();

private:
    template <typename Item> struct Entry {
        QPointer<Item> item;
        Rule rule;
    };
    void update();

    std::vector<Entry<QAction>> actions_;
    std::vector<Entry<QWidget>> widgets_;
    bool busy_ = false;
    bool storeReadOnly_ = false;
};

} // namespace trv
