#pragma once

#include "store/Connection.h"

#include <QByteArray>
#include <QString>
#include <memory>

// Moving a working store written under SQLCipher 3's settings (by earlier
// builds) to SQLCipher 4's, once.
namespace trv {

// Where the old file is kept after its migration: "TrvData.v3.bak" beside
// "TrvData.mdb" ("TrvData.v3.2.bak" and on when that name is taken).
QString LegacyKeepPath(const QString& storePath);

// Exports the store legacy has open into a new file beside it, checks that
// the new file opens under today's settings with the same tables, rows and
// version, then keeps the old file under LegacyKeepPath() and puts the new
// one in its place in one rename. Closes legacy. Any failure before the
// rename leaves the old file as it was, raises StoreError and removes the
// new file. Returns the path the old file is kept at.
QString MigrateLegacyStore(std::unique_ptr<Connection> legacy, const QByteArray& password);

} // namespace trv
