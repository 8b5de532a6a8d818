#pragma once

#include <QtGlobal>

namespace trv {

class Connection;

// How many messages SmsTable holds; 0 when the store has no SmsTable yet.
qint64 SmsRowCount(Connection& connection);

} // namespace trv
