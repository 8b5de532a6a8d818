#include "app/AppPaths.h"
#include "app/Settings.h"
#include "cli/CliCommands.h"
#include "cli/CliPassword.h"
#include "cli/CliStore.h"
#include "output/AttachmentExport.h"
#include "output/ConversationExport.h"
#include "output/ExportList.h"
#include "store/Connection.h"
#include "store/ContactNames.h"
#include "store/DateSpan.h"
#include "store/MessageFilter.h"
#include "store/MessageRowReader.h"
#include "store/MessageScope.h"
#include "store/PersonThreads.h"
#include "store/ReadOnlyQuery.h"
#include "store/SearchIndex.h"
#include "store/TreeCounts.h"

#include <QRegularExpression>
#include <stdexcept>

namespace trv::cli {
namespace {

// One value of a tab-separated line: backslash, tab, CR and LF written as
// \\, \t, \r and \n, so every message stays on one line of its own.
QString EscapeField(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

void WriteLine(QTextStream& out, const QStringList& fields) {
    QStringList escaped;
    for (const QString& field : fields)
        escaped << EscapeField(field);
    out << escaped.join(QLatin1Char('\t')) << '\n';
}

// Opens the store to read; one the user cannot write is read all the same,
// and the user is told that it stays as it is (unless read-only was asked for).
std::unique_ptr<Connection> OpenExistingStore(const CliArguments& args, const Paths& paths,
                                              CliStreams io,
                                              Connection::Mode mode = Connection::Mode::Existing) {
    const QString path = StorePathOption(args, paths);
    auto connection =
        OpenStoreForCommand(path, StorePasswordFor(args, path, io.err), paths, io, mode);
    if (connection->readOnly() && mode != Connection::Mode::ReadOnly) {
        io.err << CliText::tr("note: the store \"%1\" is read-only; it is read, never written")
                      .arg(path)
               << "\n";
        io.err.flush();
    }
    return connection;
}

// A calendar day written YYYY-MM-DD; none when the option is absent.
std::optional<QDate> DayOption(const CliArguments& args, const QString& name) {
    if (!args.has(name))
        return std::nullopt;
    const QString text = args.value(name);
    static const QRegularExpression form(QStringLiteral("^[0-9]{4}-[0-9]{2}-[0-9]{2}$"));
    const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd"));
    if (!form.match(text).hasMatch() || !day.isValid())
        throw UsageError(
            CliText::tr("--%1 needs a date written YYYY-MM-DD, not \"%2\"").arg(name, text));
    return day;
}

// The list options: a folder, a thread or a person, a keyword and a span of days.
ListFilterOptions ReadListFilter(const CliArguments& args) {
    args.atMostOne({QStringLiteral("folder"), QStringLiteral("thread"), QStringLiteral("contact")});
    ListFilterOptions filter;
    if (args.has(QStringLiteral("folder")))
        filter.folder = args.number(QStringLiteral("folder"), 1, FOLDER_COUNT, 0);
    if (args.has(QStringLiteral("thread")))
        filter.thread = args.value(QStringLiteral("thread"));
    if (args.has(QStringLiteral("contact")))
        filter.contact = args.value(QStringLiteral("contact"));
    filter.keyword = args.value(QStringLiteral("keyword"));
    filter.from = DayOption(args, QStringLiteral("from"));
    filter.to = DayOption(args, QStringLiteral("to"));
    if (filter.from && filter.to && *filter.from > *filter.to)
        throw UsageError(
            CliText::tr("--from %1 is later than --to %2")
                .arg(filter.from->toString(Qt::ISODate), filter.to->toString(Qt::ISODate)));
    return filter;
}

QString TypeTagText(const std::optional<qint32>& typeTag) {
    return typeTag ? QString::number(*typeTag) : QString();
}

} // namespace

MessageScope ScopeOf(const ListFilterOptions& filter) {
    const DateSpan dates = LocalDays(filter.from, filter.to);
    if (filter.folder)
        return MessageScope::folder(*filter.folder, filter.keyword).within(dates);
    if (filter.thread)
        return MessageScope::thread(*filter.thread, filter.keyword).within(dates);
    return MessageScope::all(filter.keyword).within(dates);
}

std::vector<qint64> FilteredRecIds(Connection& connection, const ListFilterOptions& filter) {
    if (filter.contact) {
        PhoneKeys keys;
        return PersonRecIds(connection, *filter.contact, filter.keyword, keys,
                            LocalDays(filter.from, filter.to));
    }
    return ApplyFilter(connection, ScopeOf(filter));
}

int ListCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const ListFilterOptions filter = ReadListFilter(args);
    const auto connection = OpenExistingStore(args, paths, io);
    MessageRowReader reader(*connection, FilteredRecIds(*connection, filter),
                            MessageRowReader::Fields::Output);
    MessageRow row;
    while (reader.next(row))
        WriteLine(io.out, {QString::number(row.recId), TypeTagText(row.typeTag), row.address,
                           row.dateStr, row.body});
    return 0;
}

// The folder counts and the conversations (greatest address, thread id,
// count), as the window's tree shows them after a load.
int StatsCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const auto connection = OpenExistingStore(args, paths, io);
    const std::array<qint32, FOLDER_COUNT> folders = ReadFolderCounts(*connection);
    const std::vector<ContactCount> contacts = ReadContactCounts(*connection);
    for (int i = 0; i < FOLDER_COUNT; ++i)
        WriteLine(io.out,
                  {QString::fromLatin1(FOLDER_NAMES[i]), QString::number(folders[size_t(i)])});
    // How far the search index is: "complete", or the part built so far.
    if (const SearchIndexState index = ReadSearchIndexState(*connection); index.present)
        WriteLine(io.out, {QStringLiteral("index"),
                           index.holdsAll() ? QStringLiteral("complete")
                                            : QString::number(index.percent()) + QLatin1Char('%')});
    ContactNameBook names = ReadContactNames(*connection);
    for (const ContactCount& contact : contacts)
        WriteLine(io.out, {QStringLiteral("contact"), contact.threadId,
                           names.caption(contact.address), QString::number(contact.num)});
    return 0;
}

// One statement that reads, on a connection that cannot write; its rows as
// list prints messages (NULL as an empty field).
int SqlCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    if (args.positional().isEmpty())
        throw UsageError(CliText::tr("sql needs a statement"));
    const auto connection = OpenExistingStore(args, paths, io, Connection::Mode::ReadOnly);
    Statement query = PrepareReadOnlyQuery(*connection, args.positional().front());
    const int columns = query.columnCount();
    while (query.step()) {
        QStringList fields;
        for (int i = 0; i < columns; ++i)
            fields << query.text(i);
        WriteLine(io.out, fields);
    }
    return 0;
}

namespace {

// One person's or one thread's messages as a conversation page.
QString ExportHtml(Connection& connection, const ListFilterOptions& filter,
                   std::vector<qint64> recIds, const QString& file, bool pictureFiles) {
    QString number;
    if (filter.contact) {
        number = *filter.contact;
    } else if (!recIds.empty()) {
        MessageRowReader first(connection, {recIds.front()}, MessageRowReader::Fields::Output);
        MessageRow row;
        if (first.next(row))
            number = row.address;
    }
    ContactNameBook names = ReadContactNames(connection);
    return ExportConversation(connection, std::move(recIds), names.caption(number), file,
                              pictureFiles ? ConversationForm::HtmlFolder : ConversationForm::Html);
}

// Every part of the listed messages' MMS as files in one folder.
int ExportAttachmentsCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const ListFilterOptions filter = ReadListFilter(args);
    const auto connection = OpenExistingStore(args, paths, io);
    const QString dir = args.value(QStringLiteral("attachments"));
    const AttachmentExportReport report =
        exportAttachments(*connection, FilteredRecIds(*connection, filter), dir);
    io.out << CliText::tr("Wrote %1 attachments to %2").arg(report.written).arg(dir) << "\n";
    if (report.unreadable > 0)
        io.out << CliText::tr("Left out, their bytes could not be read: %1").arg(report.unreadable)
               << "\n";
    return 0;
}

} // namespace

// The listed messages as CSV, a spreadsheet's CSV, text, the printed report
// (PDF), an <smses> backup, or one conversation as an HTML page.
int ExportCommand(const CliArguments& args, const Paths& paths, CliStreams io) {
    const QString option =
        args.exactlyOne({QStringLiteral("csv"), QStringLiteral("spreadsheet"),
                         QStringLiteral("txt"), QStringLiteral("pdf"), QStringLiteral("smses"),
                         QStringLiteral("html"), QStringLiteral("attachments")});
    if (option == QLatin1String("attachments"))
        return ExportAttachmentsCommand(args, paths, io);
    const bool html = option == QLatin1String("html");
    const ListFilterOptions filter = ReadListFilter(args);
    const bool pictureFiles = args.has(QStringLiteral("picture-files"));
    if (pictureFiles && !html)
        throw UsageError(CliText::tr("--picture-files goes with --html"));
    if (html && !filter.contact && !filter.thread)
        throw UsageError(
            CliText::tr("--html writes one conversation: give --contact NUMBER or --thread ID"));
    const auto connection = OpenExistingStore(args, paths, io);
    std::vector<qint64> recIds = FilteredRecIds(*connection, filter);
    const size_t count = recIds.size();
    const ExportTarget target = option == QLatin1String("csv")           ? ExportTarget::Csv
                                : option == QLatin1String("spreadsheet") ? ExportTarget::Spreadsheet
                                : option == QLatin1String("txt")         ? ExportTarget::Text
                                : option == QLatin1String("smses")       ? ExportTarget::Smses
                                                                         : ExportTarget::Pdf;
    const QString written =
        html ? ExportHtml(*connection, filter, std::move(recIds), args.value(option), pictureFiles)
             : ExportList(*connection, std::move(recIds), target, args.value(option));
    io.out << CliText::tr("Exported %1 messages to %2").arg(count).arg(written) << "\n";
    return 0;
}

} // namespace trv::cli
