#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

class QIODevice;

namespace trv {

class Connection;

// Writes messages as an <smses> XML backup, the file the phone's most used
// backup app restores from: one <sms> element per message, attributes only,
// and one <mms> element with its parts and addresses per MMS.
//
//   <smses count="N">
//     <sms protocol address date type subject body toa sc_toa service_center
//          read status locked date_sent readable_date contact_name />
//
// date is the stored dateOrgStr (ms since 1970), type the folder, and
// readable_date the stored dateStr. A value the store does not have is
// written "null", as the app writes it (date_sent: 0), and contact_name is
// the name kept for the number, else "(Unknown)". Text is UTF-8: characters
// outside the BMP are written as themselves, line breaks in attributes as
// references, and characters XML cannot hold as U+FFFD. The import reads
// every message of such a file back as it was. ExportToFile writes it to a
// file (ExportKind::Smses).
void WriteSmsesXml(Connection& connection, std::vector<qint64> recIds, QIODevice& device);

// What the export looks like for a few messages (the preview's sample).
QByteArray SmsesSample(Connection& connection, std::vector<qint64> recIds);

} // namespace trv
