#pragma once

class QCoreApplication;

namespace trv {

// Where texts are translated. The window (src/ui) uses its classes' tr().
// Below the window every text a user reads goes through its subsystem's text
// class, one translation context each, so that lupdate finds it and a text
// keeps its translation when it moves between files or classes:
//   StoreText (Store), TransferText (Transfer), LinkText (Link),
//   OutputText (Output), ImportText (Import), AppText (App), and the tool's
//   cli::CliText (TextroveCli).
// Write StoreText::tr("...").arg(...), with %n and the count as tr()'s third
// argument where a count decides the wording. Not translated: protocol words,
// file formats, SQL, command and option names, texts only logged, and the
// engine's or the system's own messages (they go into a translated sentence
// as an argument). Texts made on worker threads are translated there too.

// Loads the program's translation for the user's language (as Qt reads it
// from LANGUAGE, LC_ALL, LC_MESSAGES and LANG) and Qt's own translation for
// its standard dialogs and buttons, and installs both into app, which owns
// them. Without a translation for the language the texts stay English.
// Only texts change: exported files keep their format in every language.
void InstallTranslations(QCoreApplication& app);

} // namespace trv
