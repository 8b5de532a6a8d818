#include "store/ContactNames.h"

#include "store/AddressKey.h"
#include "store/Connection.h"
#include "store/UDataBaseFun.h"

namespace trv {

void EnsureContactTable(Connection& connection) {
    connection.exec(QLatin1String(CREATE_CONTACT_TABLE));
}

void SaveContactName(Connection& connection, const QString& address, const QString& name) {
    Statement upsert = connection.prepare(QStringLiteral(
        "insert or replace into ContactTable (addressKey, address, name) values (?, ?, ?)"));
    upsert.bind(1, AddressKey(address)).bind(2, address).bind(3, name);
    upsert.run();
}

QHash<QString, QString> ReadContactNames(Connection& connection) {
    QHash<QString, QString> names;
    if (!TableNames(connection).contains(QLatin1String(CONTACT_TABLE)))
        return names;
    Statement query =
        connection.prepare(QStringLiteral("select addressKey, name from ContactTable"));
    while (query.step())
        names.insert(query.text(0), query.text(1));
    return names;
}

QString ContactCaption(const QString& address, const QHash<QString, QString>& names) {
    if (names.isEmpty())
        return address;
    const QString name = names.value(AddressKey(address));
    return name.isEmpty() ? address : name + QStringLiteral(" (") + address + QLatin1Char(')');
}

} // namespace trv
