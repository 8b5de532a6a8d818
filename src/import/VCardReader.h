#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

// Reading the names and numbers of a contacts file (vCard 2.1, 3.0 and 4.0),
// as address books and phones export them. A pure parser: the bytes in, one
// call of the sink per usable card out.
//
// What is read of each card:
//   FN            the name; N ("Family;Given;Middle;Prefix;Suffix") when FN
//                 is missing or empty
//   TEL           every number ("tel:" URIs of 4.0 without the scheme and
//                 their ";ext=" and other parameters)
// Everything else (photos, addresses, mail, groups) is passed over.
//
// Lines: CR LF or LF; a line starting with a space or tab continues the one
// before (folding, 3.0 and 4.0, also written by 2.1 exporters). A property
// marked ENCODING=QUOTED-PRINTABLE (or the bare QUOTED-PRINTABLE of 2.1)
// continues on the next line while it ends in "=" (a soft line break), and
// is decoded from quoted-printable first. Each value is decoded as one
// unit: valid UTF-8 as UTF-8, else in the CHARSET the property names (when
// this program knows it), else as Latin-1. Text values have "\," "\;" "\n"
// and "\\" unescaped.
namespace trv {

struct VCardContact {
    QString name;
    QStringList numbers; // as written, in card order, without repeats
};

struct VCardTally {
    qint64 cards = 0;         // BEGIN:VCARD ... END:VCARD read
    qint64 withoutNumber = 0; // passed over: no TEL
    qint64 withoutName = 0;   // passed over: neither FN nor N names anyone
};

using VCardSink = std::function<void(const VCardContact&)>;
// Called now and then with how many bytes of the file are read.
using VCardProgress = std::function<void(qint64 bytesRead)>;

// Reads every card of file. Raises ImportError naming the line when the file
// is not a contacts file (no card, text outside cards) or a card is broken (a
// card not ended, a card begun inside another, a line that is no property);
// the sink may have been called for cards before it, so a caller that writes
// collects first.
VCardTally ReadVCards(const QByteArray& file, const VCardSink& sink,
                      const VCardProgress& progress = {});

} // namespace trv
