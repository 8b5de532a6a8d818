#include "store/ContactNames.h"

#include "store/AddressKey.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"

namespace trv {

void EnsureContactTable(Connection& connection) {
    connection.exec(QLatin1String(CREATE_CONTACT_TABLE));
}

void SaveContactNames(Connection& connection, const std::vector<NamedAddress>& names,
                      PhoneKeys& keys) {
    if (names.empty())
        return;
    EnsureContactTable(connection);
    Statement upsert = connection.prepare(QStringLiteral(
        "insert or replace into ContactTable (addressKey, address, name) values (?, ?, ?)"));
    for (const auto& [address, name] : names) {
        // SQLite takes new bindings on a statement that has run only after a reset.
        upsert.reset();
        upsert.bind(1, keys.keyOf(address)).bind(2, address).bind(3, name);
        upsert.run();
    }
}

ContactNameBook::ContactNameBook(Connection& connection, PhoneKeys keys) : keys_(std::move(keys)) {
    if (!TableNames(connection).contains(QLatin1String(CONTACT_TABLE)))
        return;
    // A replaced row is written anew, so rowid order is the order of writing.
    Statement query =
        connection.prepare(QStringLiteral("select address, name from ContactTable order by rowid"));
    while (query.step()) {
        const QString name = query.text(1);
        // A row with an empty name is skipped, so it does not displace an earlier name under the
        // same key.
        if (!name.isEmpty())
            names_.insert(keys_.keyOf(query.text(0)), name);
    }
}

QString ContactNameBook::nameOf(const QString& address) {
    if (names_.isEmpty())
        return {};
    return names_.value(keys_.keyOf(address));
}

QString ContactNameBook::caption(const QString& address) {
    const QStringList members = AddressMembers(address);
    if (members.size() > 1) {
        QStringList shown;
        for (const QString& member : members) {
            const QString name = nameOf(member);
            shown << (name.isEmpty() ? member : name);
        }
        return shown.join(QStringLiteral(", "));
    }
    const QString name = nameOf(address);
    return name.isEmpty() ? address : name + QStringLiteral(" (") + address + QLatin1Char(')');
}

ContactNameBook ReadContactNames(Connection& connection) {
    return ContactNameBook(connection, PhoneKeys());
}

} // namespace trv
