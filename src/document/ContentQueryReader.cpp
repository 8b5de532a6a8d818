#include "document/ContentQueryReader.h"

#include "document/DocumentText.h"
#include "document/SmsFields.h"

#include <QLocale>
#include <algorithm>

namespace trv {
namespace {

constexpr QByteArrayView NULL_VALUE("NULL");
constexpr QByteArrayView NO_RESULT("No result found.");
constexpr QByteArrayView BODY("body");
// Lines before the first row that are looked through for the phone's reason
// (its denial follows a line of its own) before the output counts as foreign.
constexpr qsizetype PREAMBLE_LINES = 8;
// Of each such line, the start that an error message may show.
constexpr qsizetype PREAMBLE_KEPT = 1024;

// The record field a column fills; -1 for a column the records lack.
int FieldOfColumn(QLatin1StringView column) {
    if (column == QLatin1String("_id"))
        return int(SmsField::Id);
    if (column == QLatin1String("thread_id"))
        return int(SmsField::ThreadId);
    if (column == QLatin1String("error_code"))
        return int(SmsField::ErrorCode);
    if (column == QLatin1String("reply_path_present"))
        return int(SmsField::ReplyPathPresent);
    return SmsFieldIndex(QString(column)); // the same name in both
}

// The message provider's own columns. A name after the body that is none of
// these, before the first that is, came from the body's text.
constexpr std::array<QByteArrayView, 20> PROVIDER_COLUMNS = {
    "_id",
    "thread_id",
    "address",
    "person",
    "date",
    "date_sent",
    "protocol",
    "read",
    "status",
    "type",
    "reply_path_present",
    "subject",
    "body",
    "service_center",
    "locked",
    "sub_id",
    "error_code",
    "creator",
    "seen",
    "priority",
};

bool IsProviderColumn(QByteArrayView name) {
    return std::find(PROVIDER_COLUMNS.begin(), PROVIDER_COLUMNS.end(), name) !=
           PROVIDER_COLUMNS.end();
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// The length of the column name at the start of text when "=" follows it, else 0.
qsizetype NameBeforeEquals(QByteArrayView text) {
    qsizetype n = 0;
    while (n < text.size() && IsNameChar(text[n]))
        ++n;
    return n > 0 && n < text.size() && text[n] == '=' && !(text[0] >= '0' && text[0] <= '9') ? n
                                                                                             : 0;
}

// A line of the answer in an error message: its start is enough.
QString quoted(QByteArrayView line) {
    constexpr qsizetype SHOWN = 400;
    return QString::fromUtf8(line.first(qMin(line.size(), SHOWN))).trimmed();
}

QString sizeText(qsizetype bytes) {
    return QLocale().formattedDataSize(bytes, 0, QLocale::DataSizeIecFormat);
}

bool IsDenial(QByteArrayView line) {
    return line.contains(QByteArrayView("Permission Denial")) ||
           line.contains(QByteArrayView("SecurityException"));
}

} // namespace

QString ContentQueryProjection() {
    QStringList names;
    for (QLatin1StringView column : CONTENT_QUERY_COLUMNS)
        names << QString(column);
    return names.join(QLatin1Char(':'));
}

ContentQueryReader::ContentQueryReader(RecordSink sink, LineEnds lineEnds,
                                       const QList<QLatin1StringView>& columns)
    : sink_(std::move(sink)), lineEnds_(lineEnds), printedColumns_(columns.isEmpty()) {
    for (QLatin1StringView column : columns) {
        names_ << QByteArray(column.data(), column.size());
        separators_ << ", " + names_.back() + '=';
        fields_ << FieldOfColumn(column);
    }
    if (printedColumns_)
        return; // learnt from the first row
    firstColumn_ = separators_[0].mid(2);
    rowPrefix_ = "Row: 0 " + firstColumn_;
}

ContentQueryReader::ContentQueryReader(ValuesSink sink, const QList<QLatin1StringView>& columns,
                                       LineEnds lineEnds)
    : ContentQueryReader(RecordSink(), lineEnds, columns) {
    Q_ASSERT(!columns.isEmpty());
    valuesSink_ = std::move(sink);
    values_.resize(columns.size());
}

void ContentQueryReader::fail(ContentQueryError::Kind kind, const QString& message) const {
    throw ContentQueryError(kind, message);
}

// A line is never kept whole past the row limit, so an answer that never
// ends one cannot take the computer's memory.
// start: the line's first bytes, telling a next row from the open one's body.
void ContentQueryReader::checkLine(QByteArrayView start, qsizetype bytes) const {
    if (bytes > limits_.rowBytes)
        fail(ContentQueryError::Kind::TooLarge,
             DocumentText::tr("message row %1 is longer than %2, the most one row may hold")
                 .arg(rows_ + (inRow_ && startsRow(start) ? 1 : 0))
                 .arg(sizeText(limits_.rowBytes)));
}

void ContentQueryReader::checkValue(QByteArrayView name, QByteArrayView value) const {
    if (value.size() > limits_.valueBytes)
        fail(ContentQueryError::Kind::TooLarge,
             DocumentText::tr("the %1 of message row %2 is longer than %3, the most one value "
                              "may hold")
                 .arg(QString::fromLatin1(name))
                 .arg(rows_)
                 .arg(sizeText(limits_.valueBytes)));
}

void ContentQueryReader::decode(QByteArrayView value) {
    text_ = QString::fromUtf8(value);
    text_.replace(QChar(0), QChar::ReplacementCharacter);
}

void ContentQueryReader::feed(QByteArrayView bytes) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n', start);
        checkLine(pending_.isEmpty() ? bytes.sliced(start) : QByteArrayView(pending_),
                  pending_.size() + (end < 0 ? bytes.size() : end) - start);
        if (end < 0)
            break;
        if (pending_.isEmpty()) {
            takeLine(bytes.sliced(start, end - start));
        } else {
            pending_.append(bytes.sliced(start, end - start));
            takeLine(pending_);
            pending_.clear();
        }
        start = end + 1;
    }
    pending_.append(bytes.sliced(start));
}

void ContentQueryReader::finish() {
    if (!pending_.isEmpty()) {
        const QByteArray last = std::exchange(pending_, {});
        takeLine(last);
    }
    if (inRow_)
        emitRow();
    failOnPreamble();
    if (rows_ == 0 && !noResult_)
        fail(ContentQueryError::Kind::Malformed,
             DocumentText::tr("the phone's answer held no messages and no \"No result found.\""));
}

bool ContentQueryReader::startsRow(QByteArrayView line) const {
    return !rowPrefix_.isEmpty() && line.startsWith(rowPrefix_);
}

// Printed columns: the first row names the first column.
bool ContentQueryReader::learnsRowStart(QByteArrayView line) {
    constexpr QByteArrayView FIRST_ROW("Row: 0 ");
    if (!printedColumns_ || !firstColumn_.isEmpty() || !line.startsWith(FIRST_ROW))
        return false;
    const qsizetype name = NameBeforeEquals(line.sliced(FIRST_ROW.size()));
    if (name == 0)
        return false;
    firstColumn_ = line.sliced(FIRST_ROW.size(), name + 1).toByteArray();
    rowPrefix_ = FIRST_ROW.toByteArray() + firstColumn_;
    return true;
}

void ContentQueryReader::takeLine(QByteArrayView line) {
    if (lineEnds_ == LineEnds::CrLf && line.endsWith('\r'))
        line.chop(1);
    if (startsRow(line) || learnsRowStart(line)) {
        if (inRow_)
            emitRow();
        failOnPreamble();
        startRow(line);
        return;
    }
    if (inRow_) {
        // A line break inside the body: the open row grows.
        checkLine({}, body_.size() + 1 + line.size());
        body_.append('\n');
        body_.append(line);
        return;
    }
    if (line == NO_RESULT && !noResult_) {
        noResult_ = true;
        return;
    }
    if (IsDenial(line))
        fail(ContentQueryError::Kind::Denied, quoted(line));
    if (rows_ > 0 || noResult_)
        fail(ContentQueryError::Kind::Malformed,
             DocumentText::tr("unexpected line after the messages: \"%1\"").arg(quoted(line)));
    preamble_ << line.first(qMin(line.size(), PREAMBLE_KEPT)).toByteArray();
    if (preamble_.size() >= PREAMBLE_LINES)
        failOnPreamble();
}

void ContentQueryReader::failOnPreamble() const {
    if (!preamble_.isEmpty())
        fail(ContentQueryError::Kind::Malformed,
             DocumentText::tr("the phone's answer is not a list of messages: \"%1\"")
                 .arg(quoted(preamble_.front())));
}

void ContentQueryReader::startRow(QByteArrayView line) {
    record_.Reset();
    if (printedColumns_) { // split once the row is whole
        body_.clear();
        body_.append(line.sliced(rowPrefix_.size() - firstColumn_.size()));
        inRow_ = true;
        rowPrefix_ = "Row: " + QByteArray::number(rows_ + 1) + ' ' + firstColumn_;
        return;
    }
    qsizetype at = rowPrefix_.size();
    const qsizetype last = separators_.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        const qsizetype end = line.indexOf(separators_[i + 1], at);
        if (end < 0)
            fail(ContentQueryError::Kind::Malformed,
                 DocumentText::tr("message row %1 has no column \"%2\"")
                     .arg(rows_)
                     .arg(QString::fromLatin1(names_[i + 1])));
        const QByteArrayView value = line.sliced(at, end - at);
        checkValue(names_[i], value);
        takeColumn(i, value);
        at = end + separators_[i + 1].size();
    }
    body_.clear(); // keeps its allocation
    body_.append(line.sliced(at));
    inRow_ = true;
    // From here on only the following row's heading ends this body.
    rowPrefix_ = "Row: " + QByteArray::number(rows_ + 1) + ' ' + firstColumn_;
}

void ContentQueryReader::takeColumn(qsizetype column, QByteArrayView value) {
    const bool null = value.isEmpty() || value == NULL_VALUE;
    if (valuesSink_) {
        if (null) {
            values_[column].clear();
        } else {
            decode(value);
            values_[column] = text_;
        }
    } else if (fields_[column] >= 0 && !null) {
        decode(value);
        record_.TakeField(fields_[column], text_);
    }
}

void ContentQueryReader::emitValues() {
    takeColumn(names_.size() - 1, body_);
    ++rows_;
    valuesSink_(values_);
}

void ContentQueryReader::emitRow() {
    inRow_ = false;
    if (printedColumns_)
        return emitPrintedRow();
    checkValue(names_.back(), body_);
    if (valuesSink_)
        return emitValues();
    // "NULL" stays text in a body, see the header.
    if (!body_.isEmpty() && (body_ != NULL_VALUE || names_.back() == BODY)) {
        decode(body_);
        record_.TakeField(fields_.back(), text_);
    }
    ++rows_;
    sink_(record_);
}

void ContentQueryReader::takeValue(QByteArrayView name, QByteArrayView value) {
    checkValue(name, value);
    if (value.isEmpty() || (value == NULL_VALUE && name != BODY))
        return;
    auto field = fieldOf_.constFind(name.toByteArray());
    if (field == fieldOf_.cend())
        field = fieldOf_.insert(name.toByteArray(),
                                FieldOfColumn(QLatin1StringView(name.data(), name.size())));
    if (*field < 0)
        return;
    decode(value);
    record_.TakeField(*field, text_);
}

// body_ holds the whole row from its first column on, its lines joined by LF.
void ContentQueryReader::emitPrintedRow() {
    const QByteArrayView row = body_;
    printed_.clear();
    printed_.append({0, 0, firstColumn_.size()});
    for (qsizetype at = row.indexOf(", ", 1); at >= 0; at = row.indexOf(", ", at + 2)) {
        if (const qsizetype name = NameBeforeEquals(row.sliced(at + 2)))
            printed_.append({at, at + 2, at + 2 + name + 1});
    }
    const auto nameOf = [&](qsizetype i) {
        return row.sliced(printed_[i].name, printed_[i].value - 1 - printed_[i].name);
    };
    const auto valueOf = [&](qsizetype i, qsizetype endColumn) {
        const qsizetype end = endColumn < printed_.size() ? printed_[endColumn].start : row.size();
        return row.sliced(printed_[i].value, end - printed_[i].value);
    };
    qsizetype body = 0;
    for (; body < printed_.size() && nameOf(body) != BODY; ++body)
        takeValue(nameOf(body), valueOf(body, body + 1));
    if (body < printed_.size()) {
        if (rows_ == 0) {
            // The distinct names at the row's end, from the first provider
            // column on; their values are one line each.
            afterBody_.clear();
            for (qsizetype i = printed_.size() - 1; i > body; --i) {
                const QByteArray name = nameOf(i).toByteArray();
                if (afterBody_.contains(name) || valueOf(i, i + 1).contains('\n'))
                    break;
                afterBody_.prepend(name);
            }
            while (!afterBody_.isEmpty() && !IsProviderColumn(afterBody_.front()))
                afterBody_.removeFirst();
        }
        const qsizetype after = printed_.size() - afterBody_.size();
        bool same = after > body;
        for (qsizetype i = 0; same && i < afterBody_.size(); ++i)
            same = nameOf(after + i) == afterBody_[i];
        if (!same)
            fail(ContentQueryError::Kind::Malformed,
                 QStringLiteral("message row %1 does not end with the columns of the first row "
                                "(\"%2\"); it may be cut short")
                     .arg(rows_)
                     .arg(QString::fromLatin1(afterBody_.join(", "))));
        takeValue(BODY, valueOf(body, after));
        for (qsizetype i = after; i < printed_.size(); ++i)
            takeValue(nameOf(i), valueOf(i, i + 1));
    }
    ++rows_;
    sink_(record_);
}

} // namespace trv
