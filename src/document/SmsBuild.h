#pragma once

#include <QString>

namespace trv {

class Connection;

// Writes the outgoing message document to outputPath: the template at
// templatePath (its document element and whatever it holds), then, as the
// document element's last children, "sms" with one "item" of the fourteen
// field elements per SmsTable row that is no MMS, and "terminalId" with
// SmsTerId of SyncMainTable row 1 (empty without that row). Laid out with two-space
// indentation, UTF-8 with the mark EF BB BF, CR LF after every line.
//
// No template file: nothing is written and nothing raised. A template that
// does not parse, a store error or an unwritable output raises, and the
// output is then left as it was: the document is written aside and put in
// place whole.
void BuildSmsFile(const QString& templatePath, const QString& outputPath, Connection& connection);

} // namespace trv
