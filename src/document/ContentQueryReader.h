#pragma once

#include "document/DocumentError.h"
#include "document/SyncSmsObj.h"

#include <QByteArray>
#include <QByteArrayList>
#include <QByteArrayView>
#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QStringList>
#include <array>
#include <functional>

// Reading what Android's "content query --uri content://sms" prints, as a
// stream of bytes, into the same message records the message document
// import makes. Pure: the bytes come from whoever runs the query (adb, or a
// saved file) and every record goes to a callback.
//
// The tool prints one line per row, values unescaped:
//   Row: 0 _id=7, thread_id=2, address=+4479..., ..., body=Hello, world
// and "No result found." when there are none. So the body is asked for
// last and each row is read from the left: every value runs to ", " and the
// next column's name, and the body takes the rest of the line and every
// following line that does not begin a new row ("Row: <next index> " and
// the first column's name), so a body holding ", ", "=", "Row: " or line
// breaks is kept whole.
//
// The tool prints a NULL value and the text "NULL" alike. A NULL value is
// empty text, but for the body: the body is the user's own words and a
// message may well say "NULL", while a body that is really NULL has no words
// to lose, so there "NULL" stays text (the direct read asks the phone which
// bodies are NULL, see DirectLoad). A NUL byte in a value becomes U+FFFD: the
// store's text functions and its search index would end the text there.
//
// One value and one row are bounded (ContentQueryLimits), so an answer that
// never ends a line cannot take the computer's memory: a longer one raises
// ContentQueryError of kind TooLarge, naming the limit.
//
// Output saved without a projection prints every column in the provider's
// order, body among them: the columns are then read from the first row
// (ReadColumnsFromOutput). Each row is split at ", name=" from the left up to
// the body and from the right after it, the columns after the body being
// those of the first row (the distinct names at its end holding one line
// each, from the first provider column on); so the body again keeps whatever
// it holds. A later
// row that does not end with those columns (cut short, or another layout)
// raises ContentQueryError.
namespace trv {

// The columns asked for, in order, body last.
inline constexpr std::array<QLatin1StringView, 14> CONTENT_QUERY_COLUMNS = {
    QLatin1StringView("_id"),      QLatin1StringView("thread_id"),
    QLatin1StringView("address"),  QLatin1StringView("date"),
    QLatin1StringView("type"),     QLatin1StringView("read"),
    QLatin1StringView("seen"),     QLatin1StringView("status"),
    QLatin1StringView("locked"),   QLatin1StringView("error_code"),
    QLatin1StringView("protocol"), QLatin1StringView("reply_path_present"),
    QLatin1StringView("person"),   QLatin1StringView("body"),
};

// The most one value (a body, an address) may hold: far beyond any message
// (the longest a phone joins from parts is some 40 KB of text), yet small
// enough that a hostile answer cannot take the computer's memory.
inline constexpr qsizetype MAX_QUERY_VALUE_BYTES = qsizetype(64) * 1024 * 1024;
// The most one row may hold: its longest value and ample room for the short
// others (ids, numbers, dates).
inline constexpr qsizetype MAX_QUERY_ROW_BYTES = MAX_QUERY_VALUE_BYTES + 1024 * 1024;

struct ContentQueryLimits {
    qsizetype rowBytes = MAX_QUERY_ROW_BYTES;
    qsizetype valueBytes = MAX_QUERY_VALUE_BYTES;
};

// "_id:thread_id:...:body", the value of "--projection".
QString ContentQueryProjection();

// Why the output could not be read.
class ContentQueryError : public DocumentError {
public:
    enum class Kind {
        Denied,    // the phone refused ("Permission Denial", "SecurityException")
        Malformed, // not the tool's row format
        TooLarge,  // a row or a value past ContentQueryLimits
    };
    ContentQueryError(Kind kind, const QString& message) : DocumentError(message), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

class ContentQueryReader {
public:
    // LF from "exec-out" or a file; CR LF from "shell", whose terminal turns
    // every LF (those inside bodies too) into CR LF.
    enum class LineEnds { Lf, CrLf };
    // Gets each row once it is complete; the record is reused afterwards.
    using RecordSink = std::function<void(SyncSmsObj& record)>;
    // Gets each row's values, one per column in the projection's order (a
    // NULL value empty); for providers other than the messages' (MMS rows,
    // parts, addresses). The list is reused afterwards.
    using ValuesSink = std::function<void(const QStringList& values)>;

    // columns: the projection the query was made with, in order; the last
    // one takes continuation lines. Columns the records lack are skipped.
    explicit ContentQueryReader(RecordSink sink, LineEnds lineEnds = LineEnds::Lf,
                                const QList<QLatin1StringView>& columns = DefaultColumns());

    // Rows of any provider, read by the given projection (not empty); its
    // last column takes continuation lines, and "NULL" there is NULL too.
    ContentQueryReader(ValuesSink sink, const QList<QLatin1StringView>& columns,
                       LineEnds lineEnds = LineEnds::Lf);

    static QList<QLatin1StringView> DefaultColumns() {
        return {CONTENT_QUERY_COLUMNS.begin(), CONTENT_QUERY_COLUMNS.end()};
    }
    // No projection: the columns are the output's own, read from its rows.
    static QList<QLatin1StringView> ReadColumnsFromOutput() { return {}; }

    void setLimits(const ContentQueryLimits& limits) { limits_ = limits; }

    // Takes the next bytes of the output; may hand complete rows to the
    // sink. Raises ContentQueryError for output that is not rows.
    void feed(QByteArrayView bytes);
    // The output has ended: hands over the last row. Raises
    // ContentQueryError when the output held neither rows nor "No result
    // found.".
    void finish();

    qint64 rows() const { return rows_; }

private:
    void takeLine(QByteArrayView line);
    bool startsRow(QByteArrayView line) const;
    void startRow(QByteArrayView line);
    void emitRow();
    bool learnsRowStart(QByteArrayView line);
    void emitPrintedRow();
    void takeValue(QByteArrayView name, QByteArrayView value);
    void failOnPreamble() const;
    void checkLine(QByteArrayView start, qsizetype bytes) const;
    void checkValue(QByteArrayView name, QByteArrayView value) const;
    void decode(QByteArrayView value);
    [[noreturn]] void fail(ContentQueryError::Kind kind, const QString& message) const;

    void takeColumn(qsizetype column, QByteArrayView value);
    void emitValues();

    RecordSink sink_;
    ValuesSink valuesSink_;
    QStringList values_; // the open row's, for a ValuesSink
    LineEnds lineEnds_;
    ContentQueryLimits limits_;
    QByteArray pending_;           // an unfinished line
    QByteArray rowPrefix_;         // "Row: <next index> _id="
    QByteArray firstColumn_;       // "_id=", the first column as a row begins with it
    QByteArray body_;              // the open row's body so far (printed columns: the whole row)
    QByteArrayList preamble_;      // lines before any row, looked through for a denial
    QList<QByteArray> names_;      // the columns, as bytes
    QList<QByteArray> separators_; // ", name="
    QList<int> fields_;            // SmsField or -1
    bool printedColumns_ = false;  // the columns are read from the output
    QList<QByteArray> afterBody_;  // printed columns: those after the body, from the first row
    struct Column {                // a ", name=" of a row of printed columns
        qsizetype start;           // of the ", " (0 for the first)
        qsizetype name;
        qsizetype value;
    };
    QList<Column> printed_;          // the open row's, reused
    QHash<QByteArray, int> fieldOf_; // printed column name -> SmsField or -1
    SyncSmsObj record_;
    QString text_;
    qint64 rows_ = 0;
    bool inRow_ = false;
    bool noResult_ = false;
};

} // namespace trv
