#include "cli/CliHelp.h"

#include "app/Version.h"
#include "cli/CliArguments.h"

#include <QCoreApplication>
#include <vector>

namespace trv::cli {
namespace {

// Texts are translated in this context (see the translations folder).
inline constexpr char HELP_CONTEXT[] = "TextroveCli";

// Both members point to string literals, so entries can be copied freely into the table. Only text
// is translated; option is printed as it stands, because the user has to type it that way.
struct OptionHelp {
    const char* option; // as typed, with its value's name
    const char* text;
};

// name must match the command's key in CliCommands.cpp, since Run passes that key to
// CommandHelpText. The synopsis is printed untranslated, and its brackets and bars are for the
// reader only: nothing here enforces them.
struct CommandHelp {
    const char* name;
    const char* synopsis; // after "textrove-cli "
    const char* summary;
    std::vector<OptionHelp> options;
};

// The options that several commands share are written once, from here to TO, so that they read the
// same in each command's help. QT_TRANSLATE_NOOP only marks a text for the translation tools and
// yields it unchanged. Its context has to be a literal for those tools to find it, and must equal
// HELP_CONTEXT, or Tr would look the text up in the wrong context.
const OptionHelp STORE = {
    "--store FILE",
    QT_TRANSLATE_NOOP("TextroveCli", "use the store FILE instead of the working store")};
const OptionHelp USB = {"--usb",
                        QT_TRANSLATE_NOOP("TextroveCli", "reach the phone over USB, through adb")};
const OptionHelp WIFI = {
    "--wifi ADDRESS",
    QT_TRANSLATE_NOOP("TextroveCli",
                      "reach the phone's companion app over Wi-Fi at this IPv4 address")};
// The default named here is only text: changing it does not change the port that a command uses.
const OptionHelp PORT = {
    "--port N", QT_TRANSLATE_NOOP("TextroveCli", "the companion app's port (default 10086)")};
const OptionHelp SERIAL = {
    "--serial S",
    QT_TRANSLATE_NOOP("TextroveCli",
                      "the phone with adb serial number S, when several are attached")};
// Listed for load alone, as in the command table, where sync has no such flag.
const OptionHelp DIRECT = {
    "--direct",
    QT_TRANSLATE_NOOP("TextroveCli",
                      "read the messages straight over adb, with no companion app on the "
                      "phone (the default when the companion package is not beside the "
                      "program)")};
const OptionHelp FOLDER = {
    "--folder 1..6",
    QT_TRANSLATE_NOOP(
        "TextroveCli",
        "only this folder: 1 Inbox, 2 Sentbox, 3 Drafts, 4 Outbox, 5 Failed, 6 Queued")};
const OptionHelp THREAD = {"--thread ID",
                           QT_TRANSLATE_NOOP("TextroveCli", "only this conversation (see stats)")};
const OptionHelp CONTACT = {
    "--contact NUMBER",
    QT_TRANSLATE_NOOP("TextroveCli",
                      "only this person: every conversation whose number is NUMBER in any "
                      "spelling (+44 7700 900123, 07700900123, ...)")};
const OptionHelp KEYWORD = {
    "--keyword TEXT",
    QT_TRANSLATE_NOOP("TextroveCli", "only messages whose number or text contains TEXT")};
const OptionHelp FROM = {
    "--from YYYY-MM-DD",
    QT_TRANSLATE_NOOP("TextroveCli", "only messages of this local day or later")};
const OptionHelp TO = {
    "--to YYYY-MM-DD",
    QT_TRANSLATE_NOOP("TextroveCli", "only messages of this local day or earlier")};

const std::vector<CommandHelp>& Help() {
    static const std::vector<CommandHelp> help = {
        {"load",
         "load (--usb [--direct] [--serial S] | --wifi ADDRESS [--port N]) [--add | --replace] "
         "[--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "load the phone's messages into the working store (or FILE): the "
                           "ones it lacks are added; when it holds messages the phone lacks, "
                           "say --add or --replace (without either, nothing changes); a "
                           "report follows \"Loaded N messages\""),
         {USB,
          DIRECT,
          SERIAL,
          WIFI,
          PORT,
          {"--add", QT_TRANSLATE_NOOP("TextroveCli",
                                      "add the phone's new messages and keep every stored one")},
          {"--replace",
           QT_TRANSLATE_NOOP("TextroveCli", "put the phone's messages in place of the stored "
                                            "ones (a snapshot of them is kept first)")},
          STORE}},
        {"snapshots",
         "snapshots [restore N] [--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "list the snapshots kept of the working store (or FILE), newest "
                           "first: when, how many messages, what replaced them; \"restore N\" "
                           "puts the Nth back (what it replaces becomes a snapshot)"),
         {STORE}},
        {"watch",
         "watch [--serial S] [--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "follow the adb server already running and, each time the phone (or "
                           "any phone) is attached and ready, add its new messages over adb to "
                           "the working store (or FILE), once per connection; runs until ended"),
         {SERIAL, STORE}},
        {"sync",
         "sync (--usb [--serial S] | --wifi ADDRESS [--port N]) [--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "write the working store's (or FILE's) messages back to the phone"),
         {USB, SERIAL, WIFI, PORT, STORE}},
        {"list",
         "list [--folder 1..6 | --thread ID | --contact NUMBER] [--keyword TEXT] "
         "[--from YYYY-MM-DD] [--to YYYY-MM-DD] [--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "one line per listed message: RecID, typeTag, address, dateStr, body"),
         {FOLDER, THREAD, CONTACT, KEYWORD, FROM, TO, STORE}},
        {"stats",
         "stats [--store FILE]",
         QT_TRANSLATE_NOOP(
             "TextroveCli",
             "the folder counts, then one line per contact: threadId, caption, count"),
         {STORE}},
        {"export",
         "export (--csv FILE | --spreadsheet FILE | --txt FILE | --pdf FILE | --smses FILE | "
         "--html FILE [--picture-files] | "
         "--attachments DIR) "
         "[--folder 1..6 | --thread ID | --contact NUMBER] [--keyword TEXT] [--from YYYY-MM-DD] "
         "[--to YYYY-MM-DD] [--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "write the listed messages as the window's Export or printed report "
                           "does, as an <smses> XML backup a phone's backup app restores, or one "
                           "conversation as an HTML page, or the listed MMS' attachments as "
                           "files"),
         {{"--csv FILE", QT_TRANSLATE_NOOP("TextroveCli", "comma-separated values")},
          {"--spreadsheet FILE",
           QT_TRANSLATE_NOOP("TextroveCli", "comma-separated values for a spreadsheet: a header "
                                            "row; date, direction, number, name and text; UTF-8")},
          {"--txt FILE", QT_TRANSLATE_NOOP("TextroveCli", "plain text")},
          {"--pdf FILE", QT_TRANSLATE_NOOP("TextroveCli", "the printed report as PDF")},
          {"--smses FILE", QT_TRANSLATE_NOOP("TextroveCli", "an <smses> XML backup")},
          {"--attachments DIR",
           QT_TRANSLATE_NOOP("TextroveCli", "every part of the listed MMS as a file in DIR, "
                                            "named by date, sender and part name")},
          {"--html FILE",
           QT_TRANSLATE_NOOP("TextroveCli", "the conversation of --contact or --thread as an "
                                            "HTML page that holds its pictures")},
          {"--picture-files",
           QT_TRANSLATE_NOOP("TextroveCli",
                             "with --html: the pictures and attachments as files "
                             "in a folder beside the page (FILE's name + \"_files\")")},
          FOLDER,
          THREAD,
          CONTACT,
          KEYWORD,
          FROM,
          TO,
          STORE}},
        {"import",
         "import FILE [--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "add the messages of a backup (<smses> XML, NDJSON or its ZIP, a "
                           "message document, saved \"content query\" output) to the working "
                           "store (or FILE), skipping duplicates"),
         {STORE}},
        {"contacts",
         "contacts import FILE [--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "give the numbers of the working store (or FILE) the names of a "
                           "contacts file (vCard 2.1, 3.0 or 4.0)"),
         {STORE}},
        {"sql",
         "sql \"SELECT ...\" [--store FILE]",
         QT_TRANSLATE_NOOP(
             "TextroveCli",
             "run one statement that reads, on a read-only connection; rows as list prints"),
         {STORE}},
        {"index",
         "index [--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "complete the search index a load or an import of the working store "
                           "(or FILE) left to be built; interrupted, it goes on at the next run"),
         {STORE}},
        {"password",
         "password [--new-password-file FILE] [--store FILE]",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "give the working store (or FILE) a password of your own, asked twice "
                           "on the terminal unless read from FILE; a desktop keyring entry of the "
                           "store's is replaced"),
         {{"--new-password-file FILE",
           QT_TRANSLATE_NOOP("TextroveCli", "read the new password from the first line of FILE")},
          STORE}},
        {"backup",
         "backup FILE",
         QT_TRANSLATE_NOOP("TextroveCli",
                           "copy the working store to FILE (extension forced to .VantelBackDb)"),
         {}},
    };
    return help;
}

// Translates at the time of the call, so the translator installed by then counts, not the one
// present when the table was built. Without a matching translation the English text comes back.
QString Tr(const char* text) {
    return QCoreApplication::translate(HELP_CONTEXT, text);
}

// The pointer is into the static table: the caller must not delete it, and must check it for null,
// which means an unknown command.
const CommandHelp* Find(const QString& command) {
    for (const CommandHelp& help : Help()) {
        if (command == QLatin1String(help.name))
            return &help;
    }
    return nullptr;
}

} // namespace

QString UsageText() {
    QString text = CliText::tr("usage: textrove-cli COMMAND [OPTIONS]\n"
                               "       textrove-cli COMMAND --help\n"
                               "       textrove-cli --help | --version\n"
                               "commands:\n");
    // Each command takes two lines, its synopsis and below it, indented further, its summary. Both
    // values go into one arg call, which fills the places in a single pass, so a "%1" inside a
    // synopsis or summary would be left alone.
    for (const CommandHelp& help : Help())
        text +=
            QStringLiteral("  %1\n      %2\n").arg(QLatin1String(help.synopsis), Tr(help.summary));
    // The password file is described here once for all commands. It stands in no command's option
    // list, so the help of a single command does not show it.
    text += CliText::tr("every command: --password-file FILE (or TEXTROVE_PASSWORD_FILE=FILE) "
                        "gives the store's password;\nwithout it, the desktop keyring's or the "
                        "built-in one, else it is asked for on the terminal;\na password is never "
                        "given as an argument\n");
    text +=
        CliText::tr("See the manual page textrove-cli(1) for exit status, files and examples.\n");
    return text;
}

QString VersionText() {
    return QStringLiteral("textrove-cli %1\n").arg(QLatin1String(APP_VERSION));
}

QString CommandHelpText(const QString& command) {
    const CommandHelp* help = Find(command);
    if (!help)
        return {};
    QString text = CliText::tr("usage: textrove-cli %1\n").arg(QLatin1String(help->synopsis)) +
                   Tr(help->summary) + QLatin1Char('\n');
    // backup lists no options, so its help ends after the summary, without an empty heading.
    if (!help->options.empty())
        text += CliText::tr("options:\n");
    // The width of -16 pads the option on the right to 16 columns, so "--usb" gets 11 spaces and
    // the texts line up. A longer one is not cut: "--from YYYY-MM-DD" has 17 characters and pushes
    // its text one column to the right. The two arg calls run one after the other, so an option's
    // spelling must not contain a place marker such as "%1", which the second call would fill.
    for (const OptionHelp& option : help->options)
        text += QStringLiteral("  %1  %2\n")
                    .arg(QLatin1String(option.option), -16)
                    .arg(Tr(option.text));
    return text;
}

QStringList HelpCommandNames() {
    QStringList names;
    for (const CommandHelp& help : Help())
        names << QLatin1String(help.name);
    return names;
}

} // namespace trv::cli
