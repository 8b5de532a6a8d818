#include "transfer/ContentQueryReader.h"

#include "transfer/SmsFields.h"
#include "transfer/TransferText.h"

namespace trv {
namespace {

constexpr QByteArrayView NULL_VALUE("NULL");
constexpr QByteArrayView NO_RESULT("No result found.");
// Lines before the first row that are looked through for the phone's reason
// (its denial follows a line of its own) before the output counts as foreign.
constexpr qsizetype PREAMBLE_LINES = 8;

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
    : sink_(std::move(sink)), lineEnds_(lineEnds) {
    Q_ASSERT(!columns.isEmpty());
    for (QLatin1StringView column : columns) {
        names_ << QByteArray(column.data(), column.size());
        separators_ << ", " + names_.back() + '=';
        fields_ << FieldOfColumn(column);
    }
    rowPrefix_ = "Row: 0 " + separators_[0].mid(2);
}

void ContentQueryReader::fail(ContentQueryError::Kind kind, const QString& message) const {
    throw ContentQueryError(kind, message);
}

void ContentQueryReader::feed(QByteArrayView bytes) {
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            break;
        // A line lying wholly in this chunk is passed on as a view; one begun in an earlier chunk
        // is joined in pending_ first. A CR LF split between two chunks is therefore whole again
        // when takeLine drops the CR.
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
    // The last line may lack its LF. Output that does end in LF leaves pending_ empty, so no blank
    // line is added to the last body.
    if (!pending_.isEmpty()) {
        const QByteArray last = std::exchange(pending_, {});
        takeLine(last);
    }
    if (inRow_)
        emitRow();
    // Fewer than eight leading lines raise nothing in takeLine, so they are reported here, even if
    // "No result found." came after them.
    failOnPreamble();
    if (rows_ == 0 && !noResult_)
        fail(ContentQueryError::Kind::Malformed,
             TransferText::tr("the phone's answer held no messages and no \"No result found.\""));
}

bool ContentQueryReader::startsRow(QByteArrayView line) const {
    return line.startsWith(rowPrefix_);
}

void ContentQueryReader::takeLine(QByteArrayView line) {
    if (lineEnds_ == LineEnds::CrLf && line.endsWith('\r'))
        line.chop(1);
    if (startsRow(line)) {
        if (inRow_)
            emitRow();
        failOnPreamble();
        startRow(line);
        return;
    }
    if (inRow_) { // a line break inside the body
        body_.append('\n');
        body_.append(line);
        return;
    }
    if (line == NO_RESULT && !noResult_) {
        noResult_ = true;
        return;
    }
    if (IsDenial(line))
        fail(ContentQueryError::Kind::Denied, QString::fromUtf8(line).trimmed());
    if (rows_ > 0 || noResult_)
        fail(ContentQueryError::Kind::Malformed,
             TransferText::tr("unexpected line after the messages: \"%1\"")
                 .arg(QString::fromUtf8(line).trimmed()));
    preamble_ << line.toByteArray();
    if (preamble_.size() >= PREAMBLE_LINES)
        failOnPreamble();
}

void ContentQueryReader::failOnPreamble() const {
    if (!preamble_.isEmpty())
        fail(ContentQueryError::Kind::Malformed,
             TransferText::tr("the phone's answer is not a list of messages: \"%1\"")
                 .arg(QString::fromUtf8(preamble_.front()).trimmed()));
}

void ContentQueryReader::startRow(QByteArrayView line) {
    record_.Reset();
    qsizetype at = rowPrefix_.size();
    const qsizetype last = separators_.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        const qsizetype end = line.indexOf(separators_[i + 1], at);
        if (end < 0)
            fail(ContentQueryError::Kind::Malformed,
                 TransferText::tr("message row %1 has no column \"%2\"")
                     .arg(rows_)
                     .arg(QString::fromLatin1(names_[i + 1])));
        const QByteArrayView value = line.sliced(at, end - at);
        if (fields_[i] >= 0 && value != NULL_VALUE && !value.isEmpty()) {
            text_ = QString::fromUtf8(value);
            record_.TakeField(fields_[i], text_);
        }
        at = end + separators_[i + 1].size();
    }
    body_.clear(); // keeps its allocation
    body_.append(line.sliced(at));
    inRow_ = true;
    // From here on only the following row's heading ends this body.
    rowPrefix_ = "Row: " + QByteArray::number(rows_ + 1) + ' ' + separators_[0].mid(2);
}

void ContentQueryReader::emitRow() {
    inRow_ = false;
    if (body_ != NULL_VALUE && !body_.isEmpty()) {
        text_ = QString::fromUtf8(body_);
        record_.TakeField(fields_.back(), text_);
    }
    ++rows_;
    sink_(record_);
}

} // namespace trv
