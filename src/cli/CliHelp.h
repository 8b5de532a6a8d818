#pragma once

#include <QString>
#include <QStringList>

// The tool's own help: `textrove-cli --help` lists every command in short,
// `textrove-cli COMMAND --help` shows one command with its options. The
// manual page (textrove-cli.1) says the same at length; a test keeps the
// three in step with the commands' option tables.
namespace trv::cli {

QString UsageText();
QString VersionText();

// The help of one command; empty when there is no such command.
QString CommandHelpText(const QString& command);

// The commands the help describes, in the order it lists them.
QStringList HelpCommandNames();

} // namespace trv::cli
