#include "transfer/DirectMmsRead.h"

#include "document/SmsFields.h"
#include "document/SyncSmsObj.h"
#include "import/ImportedMessage.h"
#include "link/AdbFun.h"
#include "store/AddressKey.h"
#include "store/Connection.h"
#include "store/MmsWriter.h"
#include "store/StoreError.h"
#include "transfer/DirectQuery.h"
#include "transfer/TransferError.h"
#include "transfer/TransferText.h"

#include <QBuffer>
#include <QHash>
#include <algorithm>
#include <vector>

namespace trv {
namespace {

constexpr char MMS_URI[] = "content://mms";
constexpr char PARTS_URI[] = "content://mms/part";
constexpr qint64 SECONDS_TO_MS = 1000;
constexpr qint32 FOLDER_INBOX = 1;
// How the phone's "content" tool begins telling of a failure.
constexpr QByteArrayView FAILED_READ("Error while accessing provider");
// The phone's stand-in for the owner's own number in an MMS's addresses.
constexpr char OWN_ADDRESS[] = "insert-address-token";

// The columns asked for, the free text (subject, part text, address) last:
// it alone may hold ", name=".
const QList<QLatin1StringView> MMS_COLUMNS = {
    QLatin1StringView("_id"),     QLatin1StringView("thread_id"), QLatin1StringView("date"),
    QLatin1StringView("msg_box"), QLatin1StringView("read"),      QLatin1StringView("seen"),
    QLatin1StringView("locked"),  QLatin1StringView("m_id"),      QLatin1StringView("m_type"),
    QLatin1StringView("sub")};
enum MmsColumn { M_ID, M_THREAD, M_DATE, M_BOX, M_READ, M_SEEN, M_LOCKED, M_MID, M_TYPE, M_SUB };

const QList<QLatin1StringView> PART_COLUMNS = {
    QLatin1StringView("_id"),   QLatin1StringView("mid"),  QLatin1StringView("seq"),
    QLatin1StringView("ct"),    QLatin1StringView("name"), QLatin1StringView("fn"),
    QLatin1StringView("chset"), QLatin1StringView("cid"),  QLatin1StringView("cl"),
    QLatin1StringView("_data"), QLatin1StringView("text")};
enum PartColumn { P_ID, P_MID, P_SEQ, P_CT, P_NAME, P_FN, P_CHSET, P_CID, P_CL, P_DATA, P_TEXT };

const QList<QLatin1StringView> ADDRESS_COLUMNS = {
    QLatin1StringView("type"), QLatin1StringView("charset"), QLatin1StringView("address")};
enum AddressColumn { A_TYPE, A_CHARSET, A_ADDRESS };

QString projectionOf(const QList<QLatin1StringView>& columns) {
    QStringList names;
    for (QLatin1StringView column : columns)
        names << QString(column);
    return names.join(QLatin1Char(':'));
}

// A provider's id, which goes into a URI: a whole number above 0, else 0.
qint64 idOf(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok, 10);
    return ok && id > 0 ? id : 0;
}

struct PhonePart {
    qint64 phoneId = 0; // 0: no id to read its bytes by
    bool hasBytes = false;
    MmsPart part;
};

struct PhoneMms {
    qint64 phoneId = 0;
    QStringList row;
    std::vector<PhonePart> parts;
    std::vector<MmsAddress> addresses;
};

// A part's bytes did not fit under the cap.
struct OverCap {};

class MmsRead {
public:
    MmsRead(const Paths& paths, const QString& serial, PhoneShell shell, qint64 partCap,
            const CancelToken& cancel, const DirectReadLimits& limits)
        : paths_(paths), serial_(serial), shell_(shell), partCap_(partCap), cancel_(cancel),
          limits_(limits) {}

    // Reads the rows; false when the phone refuses (figures_.refusal).
    bool readMessages() {
        const qint64 counted = countMessages();
        if (!figures_.refusal.isEmpty())
            return false;
        if (counted == 0)
            return true;
        ContentQueryReader reader(
            [&](const QStringList& values) {
                if (qint64(messages_.size()) >= counted)
                    throw TransferError(
                        TransferText::tr("the phone sent more MMS than the %1 it counted. If "
                                         "messages arrived during the read, load again.")
                            .arg(counted));
                PhoneMms& mms = messages_.emplace_back();
                mms.phoneId = idOf(values[M_ID]);
                if (mms.phoneId == 0)
                    malformed(TransferText::tr("MMS row %1 has no whole-number id")
                                  .arg(messages_.size() - 1));
                mms.row = values;
                byId_.insert(mms.phoneId, messages_.size() - 1);
            },
            MMS_COLUMNS, lineEndsOf(shell_));
        run(QLatin1String(MMS_URI), MMS_COLUMNS, reader);
        if (qint64(messages_.size()) < counted)
            throw TransferError(
                TransferText::tr("the phone counted %1 MMS but sent only %2: the read was cut "
                                 "short. If messages were deleted during the read, load again.")
                    .arg(counted)
                    .arg(messages_.size()));
        return true;
    }

    void readParts() {
        if (messages_.empty())
            return;
        qint64 parts = 0;
        ContentQueryReader reader(
            [&](const QStringList& values) {
                if (++parts > limits_.maxMessages)
                    malformed(TransferText::tr("more than %1 MMS parts").arg(limits_.maxMessages));
                const auto owner = byId_.constFind(idOf(values[P_MID]));
                if (owner == byId_.cend())
                    return; // a part of a message the shell does not show
                PhonePart& phonePart = messages_[size_t(*owner)].parts.emplace_back();
                phonePart.phoneId = idOf(values[P_ID]);
                phonePart.hasBytes = !values[P_DATA].isEmpty();
                MmsPart& part = phonePart.part;
                part.seq = values[P_SEQ].toInt();
                part.contentType = values[P_CT];
                part.name = values[P_NAME];
                part.fileName = values[P_FN];
                part.charset = values[P_CHSET];
                part.contentId = values[P_CID];
                part.contentLocation = values[P_CL];
                if (!phonePart.hasBytes)
                    part.text = values[P_TEXT];
            },
            PART_COLUMNS, lineEndsOf(shell_));
        run(QLatin1String(PARTS_URI), PART_COLUMNS, reader);
        for (PhoneMms& mms : messages_)
            std::stable_sort(
                mms.parts.begin(), mms.parts.end(),
                [](const PhonePart& a, const PhonePart& b) { return a.part.seq < b.part.seq; });
    }

    void readAddresses(PhoneMms& mms) {
        ContentQueryReader reader(
            [&](const QStringList& values) {
                if (qint64(mms.addresses.size()) >= MAX_MMS_ADDRESSES)
                    malformed(TransferText::tr("an MMS lists more than %1 addresses")
                                  .arg(MAX_MMS_ADDRESSES));
                const qint32 role = values[A_TYPE].toInt();
                if (!values[A_ADDRESS].isEmpty() && (role == MMS_ROLE_FROM || role == MMS_ROLE_TO ||
                                                     role == MMS_ROLE_CC || role == MMS_ROLE_BCC))
                    mms.addresses.push_back({values[A_ADDRESS], role});
            },
            ADDRESS_COLUMNS, lineEndsOf(shell_));
        run(QStringLiteral("content://mms/%1/addr").arg(mms.phoneId), ADDRESS_COLUMNS, reader);
    }

    // The part's bytes, at most the cap; none when they cannot be read.
    std::optional<QByteArray> readBytes(const PhonePart& phonePart) {
        if (phonePart.phoneId == 0 || shell_ != PhoneShell::ExecOut)
            return {};
        QByteArray bytes;
        QByteArray errors;
        StreamResult end;
        try {
            end = StreamCommand(
                paths_.adbExePath,
                AdbArguments(serial_,
                             {QStringLiteral("exec-out"), QStringLiteral("content"),
                              QStringLiteral("read"), QStringLiteral("--uri"),
                              QStringLiteral("content://mms/part/%1").arg(phonePart.phoneId)}),
                [&](QByteArrayView piece) {
                    if (bytes.size() + piece.size() > partCap_)
                        throw OverCap();
                    bytes.append(piece);
                },
                cancel_, errors, limits_.quietMs);
        } catch (const OverCap&) {
            figures_.refused << partDisplayName(phonePart.part);
            return {};
        }
        stopIfCancelledOrQuiet(end, cancel_, limits_);
        if (end.exitCode != 0)
            throw TransferError(
                TransferText::tr("adb could not read an MMS part: %1").arg(endReason(end, errors)));
        // The tool tells of a failure on standard error and ends well; an
        // adb whose exec-out joins the two streams passes the telling on as
        // if it were the bytes (which no picture or file begins with).
        if (!errors.trimmed().isEmpty() || bytes.startsWith(FAILED_READ))
            return {};
        return bytes;
    }

    void write(Connection& connection) {
        Statement insert = connection.prepare(SyncSmsObj::GetInsertStr());
        MmsWriter writer(connection, partCap_);
        SyncSmsObj record;
        for (PhoneMms& mms : messages_) {
            if (cancel_.load())
                readCancelled();
            readAddresses(mms);
            MmsHeader header;
            header.mId = mms.row[M_MID];
            header.subject = mms.row[M_SUB];
            header.messageType = mms.row[M_TYPE];
            record.Reset();
            fillRow(mms, record);
            record.BindInsert(insert);
            insert.run();
            const qint64 recId = connection.lastInsertRowId();
            for (PhonePart& phonePart : mms.parts) {
                MmsPart& part = phonePart.part;
                if (!phonePart.hasBytes) {
                    writer.writePart(recId, part);
                    continue;
                }
                const std::optional<QByteArray> bytes = readBytes(phonePart);
                if (!bytes) {
                    part.unreadable = true;
                    part.size = 0;
                    ++header.unreadableParts;
                    ++figures_.unreadable;
                    writer.writePart(recId, part);
                    continue;
                }
                QBuffer device;
                device.setData(*bytes);
                device.open(QIODevice::ReadOnly);
                part.size = bytes->size();
                writer.writePart(recId, part, &device);
            }
            writer.writeHeader(recId, header);
            writer.writeAddresses(recId, mms.addresses);
            ++figures_.mms;
        }
    }

    DirectMmsFigures figures() const { return figures_; }

private:
    [[noreturn]] static void malformed(const QString& what) {
        throw TransferError(TransferText::tr("the phone's answer could not be read: %1").arg(what));
    }

    qint64 countMessages() {
        const QList<QLatin1StringView> id{MMS_COLUMNS.front()};
        qint64 rows = 0;
        ContentQueryReader reader(
            [&](const QStringList&) {
                if (++rows > limits_.maxMessages)
                    throw TransferError(
                        TransferText::tr("the phone counts more than %1 MMS, more than a "
                                         "phone holds: its answer cannot be trusted.")
                            .arg(limits_.maxMessages));
            },
            id, lineEndsOf(shell_));
        QByteArray errors;
        StreamResult end;
        try {
            end = runContentQuery(paths_, serial_, shell_, QLatin1String(MMS_URI), projectionOf(id),
                                  {}, reader, cancel_, limits_, errors);
            stopIfCancelledOrQuiet(end, cancel_, limits_);
            figures_.refusal = denialIn(errors);
            if (!figures_.refusal.isEmpty())
                return 0;
            ended(end, errors);
            reader.finish();
        } catch (const ContentQueryError& error) {
            if (error.kind() != ContentQueryError::Kind::Denied)
                readerFailed(error);
            figures_.refusal = error.message();
            return 0;
        }
        return rows;
    }

    // One query: its output fed to reader, its end judged.
    void run(const QString& uri, const QList<QLatin1StringView>& columns,
             ContentQueryReader& reader) {
        QByteArray errors;
        try {
            const StreamResult end =
                runContentQuery(paths_, serial_, shell_, uri, projectionOf(columns), {}, reader,
                                cancel_, limits_, errors);
            stopIfCancelledOrQuiet(end, cancel_, limits_);
            raiseDenialIn(errors);
            ended(end, errors);
            reader.finish();
        } catch (const ContentQueryError& error) {
            readerFailed(error);
        }
    }

    static void ended(const StreamResult& end, const QByteArray& errors) {
        if (end.exitCode != 0)
            throw TransferError(TransferText::tr("adb could not read the phone's MMS: %1")
                                    .arg(endReason(end, errors)));
    }

    // The message's row as the backup readers make it: its text parts
    // joined; a received one under its sender, any other under its
    // recipients.
    static void fillRow(const PhoneMms& mms, SyncSmsObj& record) {
        QStringList texts;
        for (const PhonePart& phonePart : mms.parts)
            if (isTextPart(phonePart.part) && !isLayoutPart(phonePart.part) &&
                !phonePart.part.text.isEmpty())
                texts << phonePart.part.text;
        QString from;
        QStringList to;
        for (const MmsAddress& address : mms.addresses) {
            if (address.address == QLatin1String(OWN_ADDRESS))
                continue;
            if (address.role == MMS_ROLE_FROM)
                from = address.address;
            else
                to << address.address;
        }
        const int box = mms.row[M_BOX].toInt();
        record.address = StoredAddress(box == FOLDER_INBOX ? from : to.join(GROUP_SEPARATOR));
        record.body = texts.join(QLatin1Char('\n'));
        qint64 ms = 0;
        record.SetField(int(SmsField::Date), ParseDate(mms.row[M_DATE], SECONDS_TO_MS, ms)
                                                 ? QString::number(ms)
                                                 : mms.row[M_DATE]);
        record.typeTag = mms.row[M_BOX];
        record.read = mms.row[M_READ];
        record.seen = mms.row[M_SEEN];
        record.locked = mms.row[M_LOCKED];
        record.threadId = mms.row[M_THREAD];
    }

    const Paths& paths_;
    const QString& serial_;
    const PhoneShell shell_;
    const qint64 partCap_;
    const CancelToken& cancel_;
    const DirectReadLimits& limits_;
    std::vector<PhoneMms> messages_;
    QHash<qint64, qsizetype> byId_; // the phone's _id -> index in messages_
    DirectMmsFigures figures_;
};

} // namespace

DirectMmsFigures loadPhoneMmsDirectly(const Paths& paths, const QString& serial,
                                      Connection& connection, PhoneShell shell, qint64 partCap,
                                      const CancelToken& cancel, const DirectReadLimits& limits) {
    MmsRead read(paths, serial, shell, partCap, cancel, limits);
    if (!read.readMessages())
        return read.figures();
    read.readParts();
    Transaction transaction(connection);
    try {
        read.write(connection);
    } catch (const StoreError& error) {
        throw TransferError(
            TransferText::tr("the phone's MMS could not be kept: %1").arg(error.message()));
    }
    transaction.commit();
    return read.figures();
}

} // namespace trv
