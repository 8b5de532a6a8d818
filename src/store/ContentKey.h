#pragma once

#include <QString>
#include <QStringView>

// The identity of a message's content, the same for a phone load, a direct
// read over adb and an import: its address by AddressKey, its date in ms,
// its folder and its body. A list of addresses counts as its set of numbers.
namespace trv {

// A folder of no known type (an empty or odd type text).
inline constexpr qint64 NO_FOLDER = -1;

// A stored or received date in the form the import writes ("0012" is 12 ms);
// a text that is no whole number (a phone's odd text) stays as it is.
QString NormalDateText(QStringView date);

// The folder a type text names, NO_FOLDER when it names none.
qint64 FolderOfTypeText(QStringView typeTag);

// A stable key of the content (hex of a SHA-256), kept in the store to
// remember messages edited or deleted here; it stays the same across runs
// and builds, unlike the in-memory hash of the duplicate search.
QString MessageContentKey(QStringView address, QStringView date, qint64 folder, QStringView body);

} // namespace trv
