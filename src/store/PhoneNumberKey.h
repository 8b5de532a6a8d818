#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

// How one person's number is told apart from another's in any spelling:
// "+44 7700 900123", "07700900123" and "447700900123" are one number when
// the default region is GB. Numbers are read with libphonenumber.
namespace trv {

// The setting that names the region national numbers are read in (a
// two-letter code such as "GB"); when unset, the system locale's territory.
inline constexpr char PHONE_REGION_KEY[] = "PhoneRegion";
// libphonenumber's name for no region: only international numbers are read.
inline constexpr char UNKNOWN_REGION[] = "ZZ";

// The region from the setting, else from the locale, else UNKNOWN_REGION.
QString DefaultPhoneRegion();

// The number in E.164 ("+447700900123") when libphonenumber reads it as a
// valid or possible number in region (in UNKNOWN_REGION, digits without "+"
// are read as international). Anything else keeps its AddressKey:
// sender names ("BANK"), short codes (fewer than 7 digits and no "+"), and
// numbers libphonenumber cannot place. A group address (AddressMembers) is
// keyed by the set of its members' keys, as AddressKey does.
QString PhoneNumberKey(QStringView address, const QString& region);

// PhoneNumberKey of one region, remembered by address: callers meet the
// same few addresses again and again. A key once worked out is known to
// every PhoneKeys made later in the process (on any thread), so the tree's
// grouping at each reload reads libphonenumber only for new addresses.
class PhoneKeys {
public:
    // Knows, from the start, every key of region worked out in the process.
    explicit PhoneKeys(QString region = DefaultPhoneRegion());

    const QString& region() const { return region_; }
    const QString& keyOf(const QString& address);

private:
    QString region_;
    QHash<QString, QString> keys_;
};

} // namespace trv
