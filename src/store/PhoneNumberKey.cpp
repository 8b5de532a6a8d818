#include "store/PhoneNumberKey.h"

#include "app/Settings.h"
#include "store/AddressKey.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <mutex>
#include <phonenumbers/phonenumberutil.h>

namespace trv {
namespace {

using i18n::phonenumbers::PhoneNumber;
using i18n::phonenumbers::PhoneNumberUtil;

// Fewer digits than this, written without "+", is a short code ("12345"):
// the same digits mean different services in different places.
constexpr qsizetype SHORTEST_NUMBER = 7;

bool IsRegionCode(const QString& code) {
    return code.size() == 2 &&
           std::all_of(code.begin(), code.end(), [](QChar c) { return c >= u'A' && c <= u'Z'; });
}

bool IsDigits(const QString& text) {
    return !text.isEmpty() &&
           std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString MemberKey(QStringView member, const std::string& region) {
    const QString plain = AddressKey(member);
    if (!IsDigits(plain))
        return plain;
    const QStringView written = member.trimmed();
    if (plain.size() < SHORTEST_NUMBER && !written.startsWith(u'+'))
        return plain;
    // With no region to read national numbers in, digits without "+" are
    // taken as international ("15550100100"), as they are mostly written so.
    const std::string text = region == UNKNOWN_REGION && !written.startsWith(u'+')
                                 ? "+" + plain.toStdString()
                                 : written.toString().toStdString();
    const PhoneNumberUtil& util = *PhoneNumberUtil::GetInstance();
    PhoneNumber number;
    if (util.Parse(text, region, &number) != PhoneNumberUtil::NO_PARSING_ERROR)
        return plain;
    if (!util.IsValidNumber(number) && !util.IsPossibleNumber(number))
        return plain;
    std::string e164;
    util.Format(number, PhoneNumberUtil::E164, &e164);
    return QString::fromStdString(e164);
}

// Keys already worked out in this process, one table a region, which every
// new PhoneKeys starts from: the tree groups its threads again at every
// reload, and libphonenumber takes microseconds to read a number where a
// look-up takes nanoseconds. A key depends on its region and address alone,
// so it never goes stale. A table is copied only by reference (QHash shares
// until written), and emptied when it grows past MAX_SHARED_KEYS.
class SharedKeys {
public:
    static constexpr qsizetype MAX_SHARED_KEYS = 100'000;

    static SharedKeys& instance() {
        static SharedKeys keys;
        return keys;
    }

    QHash<QString, QString> known(const QString& region) {
        const std::lock_guard lock(mutex_);
        return byRegion_.value(region);
    }

    void learn(const QString& region, const QString& address, const QString& key) {
        const std::lock_guard lock(mutex_);
        QHash<QString, QString>& keys = byRegion_[region];
        if (keys.size() >= MAX_SHARED_KEYS)
            keys.clear();
        keys.insert(address, key);
    }

private:
    std::mutex mutex_;
    QHash<QString, QHash<QString, QString>> byRegion_;
};

} // namespace

QString DefaultPhoneRegion() {
    const QString chosen =
        OpenSettings()->value(QLatin1String(PHONE_REGION_KEY)).toString().trimmed().toUpper();
    if (IsRegionCode(chosen))
        return chosen;
    const QString local = QLocale::territoryToCode(QLocale::system().territory());
    return IsRegionCode(local) ? local : QString::fromLatin1(UNKNOWN_REGION);
}

QString PhoneNumberKey(QStringView address, const QString& region) {
    const std::string regionCode = region.toStdString();
    const QStringList members = AddressMembers(address);
    if (members.size() == 1)
        return MemberKey(members.first(), regionCode);
    QStringList keys;
    keys.reserve(members.size());
    for (const QString& member : members)
        keys << MemberKey(member, regionCode);
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys.join(GROUP_SEPARATOR);
}

PhoneKeys::PhoneKeys(QString region)
    : region_(std::move(region)), keys_(SharedKeys::instance().known(region_)) {}

const QString& PhoneKeys::keyOf(const QString& address) {
    // Looked up without writing, so a table still shared is not copied.
    const auto known = std::as_const(keys_).find(address);
    if (known != keys_.cend())
        return known.value();
    const QString key = PhoneNumberKey(address, region_);
    SharedKeys::instance().learn(region_, address, key);
    return keys_.insert(address, key).value();
}

} // namespace trv
