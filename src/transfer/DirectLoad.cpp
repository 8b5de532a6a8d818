#include "transfer/DirectLoad.h"

#include "store/Connection.h"
#include "store/Statement.h"
#include "store/UDataBaseFun.h"
#include "transfer/DirectQuery.h"
#include "transfer/TransferError.h"
#include "transfer/TransferText.h"

#include <QSet>

namespace trv {
namespace {

constexpr char SMS_URI[] = "content://sms";

// Which bodies are really NULL. Quoted for the phone's shell, which gets
// the command as one line.
constexpr char NULL_BODY_WHERE[] = "'body IS NULL'";

// One query of the messages through shell, feeding reader.
StreamResult RunQuery(const Paths& paths, const QString& serial, PhoneShell shell,
                      const QString& projection, const QString& where, ContentQueryReader& reader,
                      const CancelToken& cancel, const DirectReadLimits& limits,
                      QByteArray& errors) {
    return runContentQuery(paths, serial, shell, QLatin1String(SMS_URI), projection, where, reader,
                           cancel, limits, errors);
}

bool endedWell(const StreamResult& end) {
    return end.exitCode == 0;
}

// The ids of the messages whose body is NULL; none when the phone does not
// answer the question (its "NULL" bodies then stay text).
QSet<QString> nullBodyIds(const Paths& paths, const QString& serial, PhoneShell shell, qint64 count,
                          const CancelToken& cancel, const DirectReadLimits& limits) {
    QSet<QString> ids;
    ContentQueryReader reader(
        [&](SyncSmsObj& record) {
            if (ids.size() >= count)
                throw ContentQueryError(ContentQueryError::Kind::Malformed,
                                        QStringLiteral("more NULL bodies than messages"));
            ids.insert(record.idStr);
        },
        lineEndsOf(shell), {CONTENT_QUERY_COLUMNS.front()});
    QByteArray errors;
    try {
        const StreamResult end =
            RunQuery(paths, serial, shell, CONTENT_QUERY_COLUMNS.front(),
                     QLatin1String(NULL_BODY_WHERE), reader, cancel, limits, errors);
        stopIfCancelledOrQuiet(end, cancel, limits);
        if (!endedWell(end))
            return {};
        reader.finish();
    } catch (const ContentQueryError&) {
        return {};
    }
    return ids;
}

} // namespace

PhoneMessageCount CountPhoneMessages(const Paths& paths, const QString& serial,
                                     const CancelToken& cancel, const DirectReadLimits& limits) {
    const QString projection(CONTENT_QUERY_COLUMNS.front());
    QString failure;
    for (const PhoneShell shell : {PhoneShell::ExecOut, PhoneShell::Shell}) {
        qint64 rows = 0;
        ContentQueryReader reader(
            [&](SyncSmsObj&) {
                if (++rows > limits.maxMessages)
                    throw TransferError(
                        TransferText::tr("the phone counts more than %1 messages, more than a "
                                         "phone holds: its answer cannot be trusted.")
                            .arg(limits.maxMessages));
            },
            lineEndsOf(shell), {CONTENT_QUERY_COLUMNS.front()});
        QByteArray errors;
        try {
            // An adb without exec-out fails at once; the shell is tried next.
            const StreamResult end =
                RunQuery(paths, serial, shell, projection, {}, reader, cancel, limits, errors);
            stopIfCancelledOrQuiet(end, cancel, limits);
            raiseDenialIn(errors);
            if (!endedWell(end)) {
                failure = endReason(end, errors);
                continue;
            }
            reader.finish();
            return {rows, shell};
        } catch (const ContentQueryError& error) {
            if (error.kind() != ContentQueryError::Kind::Malformed)
                readerFailed(error);
            failure = error.message(); // perhaps the other shell's answer is rows
        }
    }
    throw TransferError(
        TransferText::tr("adb could not count the phone's messages: %1").arg(failure));
}

qint64 LoadPhoneDirectly(const Paths& paths, const QString& serial, Connection& connection,
                         const DirectProgressFn& progress, const CancelToken& cancel,
                         const DirectReadLimits& limits, PhoneShell* shellUsed) {
    const PhoneMessageCount count = CountPhoneMessages(paths, serial, cancel, limits);
    if (shellUsed)
        *shellUsed = count.shell;
    const QSet<QString> nullBodies =
        count.count > 0 ? nullBodyIds(paths, serial, count.shell, count.count, cancel, limits)
                        : QSet<QString>();
    if (progress)
        progress(0);

    Transaction transaction(connection);
    PrepareTables(connection);
    Statement insert = connection.prepare(SyncSmsObj::GetInsertStr());
    int shown = 0;
    ContentQueryReader reader(
        [&](SyncSmsObj& record) {
            // Past the count nothing is stored: an answer that never ends
            // stops here.
            if (reader.rows() > count.count)
                throw TransferError(
                    TransferText::tr("the phone sent more messages than the %1 it counted. If "
                                     "messages arrived during the read, load again.")
                        .arg(count.count));
            if (record.body == QLatin1String("NULL") && nullBodies.contains(record.idStr))
                record.body.clear();
            record.BindInsert(insert);
            insert.run();
            if (progress && count.count > 0) {
                const int percent = int(qMin<qint64>(100, reader.rows() * 100 / count.count));
                if (percent != shown)
                    progress(shown = percent);
            }
        },
        lineEndsOf(count.shell));
    QByteArray errors;
    StreamResult end;
    try {
        end = RunQuery(paths, serial, count.shell, ContentQueryProjection(), {}, reader, cancel,
                       limits, errors);
    } catch (const ContentQueryError& error) {
        readerFailed(error);
    }
    stopIfCancelledOrQuiet(end, cancel, limits);
    raiseDenialIn(errors);
    if (!endedWell(end))
        throw TransferError(TransferText::tr("adb could not read the phone's messages: %1")
                                .arg(endReason(end, errors)));
    try {
        reader.finish();
    } catch (const ContentQueryError& error) {
        readerFailed(error);
    }
    // adb may end well on an answer cut short.
    if (reader.rows() < count.count)
        throw TransferError(
            TransferText::tr("the phone counted %1 messages but sent only %2: the read was cut "
                             "short. If messages were deleted during the read, load again.")
                .arg(count.count)
                .arg(reader.rows()));
    transaction.commit();
    return reader.rows();
}

} // namespace trv
