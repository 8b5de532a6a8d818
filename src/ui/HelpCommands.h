#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

namespace trv {

class TMainFrm;

// The Help menu: Homepage, How to use, FAQ and About. Each page opens in the
// user's browser at its configured address (the built-in one while none is
// fetched); How to use falls back to the bundled guide.
class HelpCommands : public QObject {
    Q_OBJECT
public:
    // The window must outlive this object.
    explicit HelpCommands(TMainFrm& window);

    // The bundled help page for the program's language (German or English).
    static QUrl helpPageUrl();

public Q_SLOTS:
    void H1Click();
    void Howtouse1Click();
    void FAQ1Click();
    void About1Click();
    // F1: the bundled help on searching, the conversation, exporting,
    // backups and the password, in the program's language.
    void showHelpTopics();

private:
    void openHelp(const QString& configured);

    TMainFrm& window_;
};

} // namespace trv
