/*
 * Looks up two translations for the current locale and installs the ones found.
 */
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace trv {
namespace {

void Install(QCoreApplication& app, const QString& name, const QString& folder) {
    // The application is the parent, so an installed translator lives as long as it does; one that
    // loads nothing is deleted at once rather than kept until exit.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder))
        app.installTranslator(translator);
    else
        delete translator;
}

} // namespace

void InstallTranslations(QCoreApplication& app) {
    // Built into the program (translations/CMakeLists.txt).
    Install(app, QStringLiteral("textrove"), QStringLiteral(":/i18n"));
    // Debian's qt6-translations-l10n; the package recommends it.
    Install(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

} // namespace trv
