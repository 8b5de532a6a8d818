#pragma once

#include "AdbSimConfig.h"

#include <QStringList>

// The command lines the stand-in answers, with adb's own wording where the
// program looks at it. Output goes to standard output, errors to standard
// error; the result is the exit code.
//   [-s SERIAL] before any command  addresses that device
//   devices [-l]                    the configured device list
//   install -r <file>               "Success", or a failure
//   uninstall <package>             "Success"; a copy signed by another key is gone
//   shell am start -n <component>   starts the companion (known component only)
//   shell|exec-out content query --uri content://sms --projection a:b:...
//                   [--where 'body IS NULL']
//                                   the phone's messages (AdbSimContent.h)
//   forward tcp:L tcp:R             relays local port L to the phone stand-in
//   start-server, kill-server, version
// Every command but kill-server and version first starts the background
// server when none answers on the server port (AdbSimProtocol.h).
int RunAdbSimCommand(const QStringList& arguments, const AdbSimConfig& config);
