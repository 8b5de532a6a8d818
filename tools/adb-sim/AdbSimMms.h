#pragma once

#include "AdbSimConfig.h"

#include <QStringList>

// The phone's MMS as its shell's "content" tool gives them:
//   content query --uri content://mms --projection a:b:...     the messages
//   content query --uri content://mms/part --projection ...     every part
//   content query --uri content://mms/<id>/addr --projection ... one's addresses
//   content read --uri content://mms/part/<id>                  a part's bytes
// Rows are printed as for the SMS, values unescaped, NULL for an empty one.
// The MMS come from the configured file (an "<smses>" backup's <mms>
// elements, their parts' bytes in "data" as base64), or the demo's own;
// as on a phone, the shell sees only the received and sent ones. The
// configured failures: "mmscontent=denied" (the provider refuses),
// "mmscontent=error" (every query fails on standard error, status 0),
// "mmscontent=short" (the read of the rows stops after one), "mmscontent=
// endless" (rows without end) and "partfail=ids" (those parts' reads fail
// on standard error, status 0).
// Returns the exit status.
int AnswerMmsContent(const QStringList& command, const AdbSimConfig& config, bool terminal);
