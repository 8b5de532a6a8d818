/*
 * Re-encrypts an open store under a new password, after two checks that raise StoreError before
 * the file is touched.
 */
#include "store/StoreRekey.h"

#include "store/StoreError.h"
#include "store/StoreText.h"

#include <sqlite3.h>

namespace trv {

void RekeyStore(Connection& connection, const QByteArray& newPassword) {
    if (newPassword.isEmpty())
        throw StoreError(StoreText::tr("The new password is empty; a store is never kept "
                                       "unencrypted."));
    if (connection.format() != CipherFormat::Current)
        throw StoreError(StoreText::tr("A store in the old format keeps its password."));
    // The length is passed explicitly, so a password containing a zero byte is used whole.
    if (sqlite3_rekey(connection.handle(), newPassword.constData(), int(newPassword.size())) !=
        SQLITE_OK)
        throw StoreError(StoreText::tr("The store's password could not be changed: %1")
                             .arg(QString::fromUtf8(sqlite3_errmsg(connection.handle()))));
}

} // namespace trv
