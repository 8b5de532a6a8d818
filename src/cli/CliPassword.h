#pragma once

#include "cli/CliArguments.h"

#include <QByteArray>
#include <QTextStream>

// Where the tool takes store passwords from. A password is never an
// argument's value (other users can read those): it comes from a file, from
// the file the environment names, or from the terminal without echo.
namespace trv::cli {

// The option every store command takes, and the environment variable that
// names a password file when the option is not given.
inline constexpr char PASSWORD_FILE_OPTION[] = "password-file";
inline constexpr char PASSWORD_FILE_ENV[] = "TEXTROVE_PASSWORD_FILE";

// The password of the store at storePath: from --password-file, else from
// the file TEXTROVE_PASSWORD_FILE names, else the first that opens it of the
// desktop keyring's entry for it and the program's setting (the built-in
// password of stores that have no password of the user's); when neither
// does and there is a terminal, it is asked for there without echo, up to
// three times (prompts go to err). A store that does not exist yet gets the
// first of the keyring's and the setting's. Raises WrongPasswordError when
// no password fits.
QByteArray StorePasswordFor(const CliArguments& args, const QString& storePath, QTextStream& err);

// The first line of a password file, without its line end. Raises
// StoreError when the file cannot be read or the line is empty.
QByteArray ReadPasswordFile(const QString& path);

// Asks for a new password twice on the terminal, without echo. Raises
// StoreError when there is no terminal or the two differ.
QByteArray AskNewPassword(QTextStream& err);

} // namespace trv::cli
