#include "transfer/DirectQuery.h"

#include "link/AdbFun.h"
#include "link/AdbOutput.h"
#include "transfer/TransferError.h"
#include "transfer/TransferText.h"

#include <cstring>

namespace trv {

QStringList contentQueryArguments(const QString& serial, PhoneShell shell, const QString& uri,
                                  const QString& projection, const QString& where) {
    QStringList command{shell == PhoneShell::ExecOut ? QStringLiteral("exec-out")
                                                     : QStringLiteral("shell"),
                        QStringLiteral("content"),
                        QStringLiteral("query"),
                        QStringLiteral("--uri"),
                        uri,
                        QStringLiteral("--projection"),
                        projection};
    if (!where.isEmpty())
        command << QStringLiteral("--where") << where;
    return AdbArguments(serial, command);
}

ContentQueryReader::LineEnds lineEndsOf(PhoneShell shell) {
    return shell == PhoneShell::ExecOut ? ContentQueryReader::LineEnds::Lf
                                        : ContentQueryReader::LineEnds::CrLf;
}

StreamResult runContentQuery(const Paths& paths, const QString& serial, PhoneShell shell,
                             const QString& uri, const QString& projection, const QString& where,
                             ContentQueryReader& reader, const CancelToken& cancel,
                             const DirectReadLimits& limits, QByteArray& errors) {
    reader.setLimits(limits.query);
    return StreamCommand(
        paths.adbExePath, contentQueryArguments(serial, shell, uri, projection, where),
        [&](QByteArrayView bytes) { reader.feed(bytes); }, cancel, errors, limits.quietMs);
}

void stopIfCancelledOrQuiet(const StreamResult& end, const CancelToken& cancel,
                            const DirectReadLimits& limits) {
    if (cancel.load())
        readCancelled();
    if (end.quiet)
        throw TransferError(
            TransferText::tr("adb sent nothing for %1 s: the phone stopped answering.")
                .arg(QString::number(limits.quietMs / 1000.0)));
}

void refusedByPhone(const QString& reason) {
    throw TransferError(
        TransferText::tr("the phone does not let adb read its messages (%1). Load a backup "
                         "file instead, or put the companion app beside the program and "
                         "connect by USB again.")
            .arg(reason));
}

QString denialIn(const QByteArray& errors) {
    for (const QString& line : SplitOutputLines(DecodeCommandOutput(errors)))
        if (line.contains(QLatin1String("Permission Denial")) ||
            line.contains(QLatin1String("SecurityException")))
            return line.trimmed();
    return {};
}

void raiseDenialIn(const QByteArray& errors) {
    if (const QString denial = denialIn(errors); !denial.isEmpty())
        refusedByPhone(denial);
}

void readerFailed(const ContentQueryError& error) {
    if (error.kind() == ContentQueryError::Kind::Denied)
        refusedByPhone(error.message());
    throw TransferError(
        TransferText::tr("the phone's answer could not be read: %1").arg(error.message()));
}

void readCancelled() {
    throw TransferError(TransferText::tr("it was cancelled."));
}

QString endReason(const StreamResult& end, const QByteArray& errors) {
    const QString how = end.signal != 0
                            ? TransferText::tr("adb was ended by signal %1, %2")
                                  .arg(end.signal)
                                  .arg(QString::fromLocal8Bit(::strsignal(end.signal)))
                            : TransferText::tr("adb ended with status %1").arg(end.exitCode);
    const QString said = LastOutputLine(DecodeCommandOutput(errors));
    return said.isEmpty() ? how : QStringLiteral("%1 (%2)").arg(said, how);
}

} // namespace trv
