#pragma once

#include <QString>
#include <QStringList>

// Files the program ships with itself (the sync template, AdbSource/adb, the
// companion package). A program run from its build folder or an unpacked copy
// has them beside its executable; an installed one (/usr/bin/textrove) has
// them in its own folders, /usr/share/textrove for data and /usr/lib/textrove
// for programs, found relative to the executable's folder.
namespace trv {

enum class ShippedIn {
    Share, // read-only data
    Lib,   // helper programs and packages
};

// Where relative (e.g. "AdbSource/adb") is looked for, in order: beside the
// executable in appDir (which ends in a separator), then the installed folder.
QStringList ShippedFileCandidates(const QString& appDir, const QString& relative, ShippedIn where);

// The first candidate that is a file; when none is, the one beside the
// executable, so that a failure to open it names the usual place.
QString FindShippedFile(const QString& appDir, const QString& relative, ShippedIn where);

} // namespace trv
