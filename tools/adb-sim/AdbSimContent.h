#pragma once

#include "AdbSimConfig.h"

#include <QStringList>

// "content query --uri content://sms --projection a:b:...", answered from the
// configured phone as Android's tool prints it: "Row: N col=value, ..." with
// values unescaped and NULL for an empty one, or "No result found.". With
// "--where 'body IS NULL'" only the messages with an empty body. The
// configured "read" and "count" endings cut it short or make it endless.
// terminal: the line ends of a pty, every LF (those in bodies too) as CR LF.
// Returns the exit status.
int AnswerContentQuery(const QStringList& command, const AdbSimConfig& config, bool terminal);

// Writes bytes to standard output; terminal: as a pty does, every LF as CR LF.
void WriteOut(const QByteArray& bytes, bool terminal);
