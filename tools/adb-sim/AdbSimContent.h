#pragma once

#include "AdbSimConfig.h"

#include <QStringList>

// "content query --uri content://sms --projection a:b:...", answered from the
// configured phone as Android's tool prints it: "Row: N col=value, ..." with
// values unescaped and NULL for an empty one, or "No result found.".
// terminal: the line ends of a pty, every LF (those in bodies too) as CR LF.
// Returns the exit status.
int AnswerContentQuery(const QStringList& command, const AdbSimConfig& config, bool terminal);
