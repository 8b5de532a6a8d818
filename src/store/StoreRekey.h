#pragma once

#include "store/Connection.h"

#include <QByteArray>

namespace trv {

// Gives the store file connection has open a new password, in one step: the
// engine re-encrypts every page in one transaction, so a failure leaves the
// file under its old password. The password goes in as bytes, never inside
// statement text. Other connections to the file must be closed.
void RekeyStore(Connection& connection, const QByteArray& newPassword);

} // namespace trv
