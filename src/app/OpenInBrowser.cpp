/*
 * Turns a desktop entry into a command and starts it detached. The entry's text is found through
 * xdg-mime, its Exec value is cut into words, and the address then takes the place of a field
 * code. A step that finds nothing gives an empty result and the next one passes it on, so a
 * missing tool, entry or Exec line ends in no program being started.
 */
#include "app/OpenInBrowser.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace trv {
namespace {

constexpr int XDG_MIME_TIMEOUT_MS = 5000;

// Further groups, such as an entry's extra actions, can hold Exec lines of their own, so only the
// first one in the main group counts.
QString ExecLine(const QString& entryText) {
    bool inMainGroup = false;
    for (const QString& raw : entryText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('[')))
            inMainGroup = line == QLatin1String("[Desktop Entry]");
        else if (inMainGroup && line.startsWith(QLatin1String("Exec=")))
            return line.mid(5);
    }
    return {};
}

// Splits an Exec value into words: double quotes group, a backslash inside
// them escapes the next character.
QStringList SplitExec(const QString& exec) {
    // inWord is kept apart from the word's text so that an empty pair of quotes still yields an
    // argument: "my app" "" %u gives three words, the second of them empty.
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted && c == QLatin1Char('\\') && i + 1 < exec.size()) {
            word += exec[++i];
        } else if (c == QLatin1Char('"')) {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && c.isSpace()) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

} // namespace

QStringList BrowserCommand(const QString& desktopEntryText, const QString& address) {
    const QStringList words = SplitExec(ExecLine(desktopEntryText));
    if (words.isEmpty())
        return {};
    QStringList command;
    bool placed = false;
    for (const QString& word : words) {
        static const QStringList takesAddress = {QStringLiteral("%u"), QStringLiteral("%U"),
                                                 QStringLiteral("%f"), QStringLiteral("%F")};
        // Codes are compared as whole words, after the quotes are gone. With view %u %U the
        // address goes in once, for the first code, and the second is dropped.
        if (takesAddress.contains(word)) {
            if (!placed)
                command << address;
            placed = true;
        } else if (word.size() == 2 && word.startsWith(QLatin1Char('%'))) {
            continue; // %i, %c, %k and the like carry nothing we have
        } else {
            command << QString(word).replace(QLatin1String("%%"), QLatin1String("%"));
        }
    }
    if (!placed)
        command << address;
    return command;
}

QString HtmlDesktopEntry() {
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return {};
    QProcess query;
    query.start(xdgMime,
                {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html")});
    if (!query.waitForFinished(XDG_MIME_TIMEOUT_MS) || query.exitCode() != 0)
        return {};
    const QString name = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
    // The name is looked up below the applications folders, so one with a slash, which could lead
    // out of them, is refused.
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    const QString path = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, name);
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void OpenInBrowser(const QString& address) {
    const QStringList command = BrowserCommand(HtmlDesktopEntry(), address);
    if (command.isEmpty())
        return;
    // An argument list, never a shell: the address cannot add a command.
    QProcess::startDetached(command.front(), command.mid(1));
}

} // namespace trv
