#include "transfer/DirectLoad.h"

#include "link/AdbFun.h"
#include "link/AdbOutput.h"
#include "link/RunCommand.h"
#include "store/Connection.h"
#include "store/Statement.h"
#include "store/UDataBaseFun.h"
#include "transfer/TransferError.h"
#include "transfer/TransferText.h"

#include <QCoreApplication>

namespace trv {
namespace {

constexpr char SMS_URI[] = "content://sms";

QStringList QueryArguments(const QString& serial, PhoneShell shell, const QString& projection) {
    return AdbArguments(
        serial,
        {shell == PhoneShell::ExecOut ? QStringLiteral("exec-out") : QStringLiteral("shell"),
         QStringLiteral("content"), QStringLiteral("query"), QStringLiteral("--uri"),
         QLatin1String(SMS_URI), QStringLiteral("--projection"), projection});
}

ContentQueryReader::LineEnds LineEndsOf(PhoneShell shell) {
    return shell == PhoneShell::ExecOut ? ContentQueryReader::LineEnds::Lf
                                        : ContentQueryReader::LineEnds::CrLf;
}

[[noreturn]] void Refused(const QString& reason) {
    throw TransferError(
        TransferText::tr("the phone does not let adb read its messages (%1). Load a backup "
                         "file instead, or put the companion app beside the program and "
                         "connect by USB again.")
            .arg(reason));
}

// A denial goes to standard error when the shell keeps the two apart.
void RaiseDenialIn(const QByteArray& errors) {
    for (const QString& line : SplitOutputLines(DecodeCommandOutput(errors)))
        if (line.contains(QLatin1String("Permission Denial")) ||
            line.contains(QLatin1String("SecurityException")))
            Refused(line.trimmed());
}

[[noreturn]] void ReaderFailed(const ContentQueryError& error) {
    if (error.kind() == ContentQueryError::Kind::Denied)
        Refused(error.message());
    throw TransferError(
        TransferText::tr("the phone's answer could not be read: %1").arg(error.message()));
}

// Runs one query through shell, feeding reader. Returns adb's exit status;
// the reader's errors (a denial, a malformed row) pass through.
int RunQuery(const Paths& paths, const QString& serial, PhoneShell shell, const QString& projection,
             ContentQueryReader& reader, const CancelToken& cancel, QByteArray& errors) {
    try {
        return StreamCommand(
            paths.adbExePath, QueryArguments(serial, shell, projection),
            [&](QByteArrayView bytes) { reader.feed(bytes); }, cancel, errors);
    } catch (const ContentQueryError& error) {
        ReaderFailed(error);
    }
}

[[noreturn]] void Cancelled() {
    throw TransferError(TransferText::tr("it was cancelled."));
}

} // namespace

PhoneMessageCount CountPhoneMessages(const Paths& paths, const QString& serial,
                                     const CancelToken& cancel) {
    const QString projection(CONTENT_QUERY_COLUMNS.front());
    for (const PhoneShell shell : {PhoneShell::ExecOut, PhoneShell::Shell}) {
        qint64 rows = 0;
        ContentQueryReader reader([&](SyncSmsObj&) { ++rows; }, LineEndsOf(shell),
                                  {CONTENT_QUERY_COLUMNS.front()});
        QByteArray errors;
        try {
            // An adb without exec-out fails at once; the shell is tried next.
            const int status = StreamCommand(
                paths.adbExePath, QueryArguments(serial, shell, projection),
                [&](QByteArrayView bytes) { reader.feed(bytes); }, cancel, errors);
            if (cancel.load())
                Cancelled();
            RaiseDenialIn(errors);
            if (status != 0)
                continue;
            reader.finish();
            return {rows, shell};
        } catch (const ContentQueryError& error) {
            if (error.kind() == ContentQueryError::Kind::Denied)
                Refused(error.message());
            // Not rows: the full query says what is wrong.
        }
    }
    return {-1, PhoneShell::ExecOut};
}

qint64 LoadPhoneDirectly(const Paths& paths, const QString& serial, Connection& connection,
                         const DirectProgressFn& progress, const CancelToken& cancel) {
    const PhoneMessageCount count = CountPhoneMessages(paths, serial, cancel);
    if (progress)
        progress(count.count < 0 ? -1 : 0);

    Transaction transaction(connection);
    PrepareTables(connection);
    Statement insert = connection.prepare(SyncSmsObj::GetInsertStr());
    int shown = 0;
    ContentQueryReader reader(
        [&](SyncSmsObj& record) {
            record.BindInsert(insert);
            insert.run();
            if (progress && count.count > 0) {
                const int percent = int(qMin<qint64>(100, reader.rows() * 100 / count.count));
                if (percent != shown)
                    progress(shown = percent);
            }
        },
        LineEndsOf(count.shell));
    QByteArray errors;
    const int status =
        RunQuery(paths, serial, count.shell, ContentQueryProjection(), reader, cancel, errors);
    if (cancel.load())
        Cancelled();
    RaiseDenialIn(errors);
    if (status != 0)
        throw TransferError(TransferText::tr("adb could not read the phone's messages: %1")
                                .arg(LastOutputLine(DecodeCommandOutput(errors))));
    try {
        reader.finish();
    } catch (const ContentQueryError& error) {
        ReaderFailed(error);
    }
    transaction.commit();
    return reader.rows();
}

} // namespace trv
