#include "store/MessageFilter.h"

#include <QStringList>

namespace trv {

std::vector<qint64> ApplyFilter(Connection& connection, const TreeNodeData* node,
                                const QString& keyword) {
    QStringList conditions;
    const bool byContact = node && IsContactKind(node->kind);
    const bool byFolder = node && IsFolderKind(node->kind);
    if (byContact)
        conditions << QStringLiteral("threadId = ?");
    else if (byFolder)
        conditions << QStringLiteral("typeTag = ?");
    if (!keyword.isEmpty())
        conditions << QStringLiteral("(address like ? or body like ?)");

    QString sql = QStringLiteral("select RecID from SmsTable");
    if (!conditions.isEmpty())
        sql += QStringLiteral(" where ") + conditions.join(QStringLiteral(" and "));
    Statement query = connection.prepare(sql);
    int index = 1;
    if (byContact)
        query.bind(index++, node->key);
    else if (byFolder)
        query.bind(index++, node->key.trimmed().toLongLong());
    if (!keyword.isEmpty()) {
        const QString pattern = QLatin1Char('%') + keyword + QLatin1Char('%');
        query.bind(index++, pattern);
        query.bind(index++, pattern);
    }

    std::vector<qint64> ids;
    while (query.step())
        ids.push_back(query.int64(0));
    ids.shrink_to_fit();
    return ids;
}

} // namespace trv
