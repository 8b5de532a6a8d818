#include "ui/HelpCommands.h"

#include "app/AppConstants.h"
#include "app/WebConfig.h"
#include "ui/AboutText.h"
#include "ui/CommandOutcome.h"
#include "ui/GuideDialog.h"
#include "ui/TMainFrm.h"
#include "ui/UiPrompts.h"

#include <QLocale>
#include <QUrl>

namespace trv {

HelpCommands::HelpCommands(TMainFrm& window) : window_(window) {}

void HelpCommands::openHelp(const QString& configured) {
    const QUrl address(UrlWithFallback(configured));
    if (!window_.Prompts().openUrl(address))
        window_.outcome().tell(
            tr("No web browser could be started. The page is at:\n%1").arg(address.toString()));
}

void HelpCommands::H1Click() {
    openHelp(SiteUrl());
}

// Without a help address, or without a browser, the bundled guide.
void HelpCommands::Howtouse1Click() {
    UiPrompts& prompts = window_.Prompts();
    if (!HelpUrl().isEmpty() && UrlWithFallback(HelpUrl()) == HelpUrl() &&
        prompts.openUrl(QUrl(HelpUrl())))
        return;
    GuideDialog guide(&window_);
    prompts.runDialog(guide);
}

QUrl HelpCommands::helpPageUrl() {
    return QUrl(QLocale().language() == QLocale::German ? QStringLiteral("qrc:/help/help-de.html")
                                                        : QStringLiteral("qrc:/help/help-en.html"));
}

void HelpCommands::showHelpTopics() {
    GuideDialog help(&window_, helpPageUrl(), tr("Help"));
    window_.Prompts().runDialog(help);
}

void HelpCommands::FAQ1Click() {
    openHelp(FaqUrl());
}

void HelpCommands::About1Click() {
    window_.Prompts().inform(&window_, tr("About %1").arg(QString::fromLatin1(APP_TITLE)),
                             AboutText(window_.paths().dataDir));
}

} // namespace trv
