#pragma once

class QCoreApplication;

namespace trv {

// Loads the program's translation for the user's language (as Qt reads it
// from LANGUAGE, LC_ALL, LC_MESSAGES and LANG) and Qt's own translation for
// its standard dialogs and buttons, and installs both into app, which owns
// them. Without a translation for the language the texts stay English.
// Only texts change: exported files keep their format in every language.
void InstallTranslations(QCoreApplication& app);

} // namespace trv
