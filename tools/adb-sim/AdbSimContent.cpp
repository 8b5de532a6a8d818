#include "AdbSimContent.h"

#include "AdbSimMms.h"
#include "PhoneGenerator.h"

#include <QFile>
#include <QHash>
#include <QThread>
#include <QXmlStreamReader>
#include <csignal>
#include <cstdio>
#include <functional>

namespace {

using Message = QHash<QString, QString>; // document field name -> text

// The document's field for a provider column.
QString FieldOfColumn(const QString& column) {
    // Columns not listed here pass through unchanged. The doubled underscores are the document's
    // spelling: "error_code" looks up "error__code".
    static const QHash<QString, QString> renamed{
        {QStringLiteral("_id"), QStringLiteral("id")},
        {QStringLiteral("thread_id"), QStringLiteral("threadId")},
        {QStringLiteral("error_code"), QStringLiteral("error__code")},
        {QStringLiteral("reply_path_present"), QStringLiteral("reply__path__present")}};
    return renamed.value(column, column);
}

// The generated phone's message i.
void generated(const trv::phonesim::PhoneGenerator& generator, qint64 i, Message& message) {
    const trv::phonesim::PhoneMessage m = generator.message(i);
    for (int f = 0; f < trv::phonesim::FIELD_COUNT; ++f)
        message[QLatin1String(trv::phonesim::FIELD_NAMES[f])] = m[f];
}

// Calls each with every message of the phone, in order; false when the file
// phone cannot be read.
bool ForEachMessage(const AdbSimConfig& config, const std::function<void(const Message&)>& each) {
    if (config.smsFile.isEmpty()) {
        const trv::phonesim::PhoneGenerator generator;
        Message message;
        for (qint64 i = 0; i < config.sms; ++i) {
            generated(generator, i, message);
            each(message);
        }
        return true;
    }
    QFile file(config.smsFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    int depth = 0;
    bool inList = false;
    Message message;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 2)
                inList = reader.name() == QLatin1String("sms");
            else if (depth == 3 && inList)
                message.clear();
            else if (depth == 4 && inList) {
                const QString name = reader.name().toString();
                message[name] = reader.readElementText(); // up to the field's end
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 3 && inList)
                each(message);
            --depth;
            break;
        default:
            break;
        }
    }
    return !reader.hasError();
}

} // namespace

void WriteOut(const QByteArray& bytes, bool terminal) {
    if (!terminal) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return;
    }
    QByteArray converted = bytes;
    converted.replace("\n", "\r\n");
    std::fwrite(converted.constData(), 1, size_t(converted.size()), stdout);
}

namespace {

// One row as the tool prints it: values unescaped, NULL for an empty one.
QByteArray rowOf(qint64 index, const Message& message, const QStringList& columns, bool nulBytes) {
    QByteArray row = "Row: " + QByteArray::number(index) + ' ';
    for (qsizetype c = 0; c < columns.size(); ++c) {
        QByteArray value = message.value(FieldOfColumn(columns[c])).toUtf8();
        if (value.isEmpty())
            value = "NULL";
        if (nulBytes)
            value.replace("\xe2\x90\x80", QByteArray(1, '\0')); // U+2400
        row += (c ? ", " : "") + columns[c].toUtf8() + '=' + value;
    }
    return row + '\n';
}

// What the phone's shell makes of a word quoted with '...'.
QString unquoted(const QString& word) {
    if (word.size() >= 2 && word.startsWith(QLatin1Char('\'')) && word.endsWith(QLatin1Char('\'')))
        return word.mid(1, word.size() - 2);
    return word;
}

qint64 messageCount(const AdbSimConfig& config) {
    qint64 count = 0;
    ForEachMessage(config, [&](const Message&) { ++count; });
    return count;
}

// A query that stops after a third of the rows: how, and whether it does.
bool stopsEarly(const QString& ending) {
    return ending == QLatin1String("short") || ending == QLatin1String("killed") ||
           ending == QLatin1String("stall") || ending == QLatin1String("endless-row");
}

// Ends the query as ending says once its rows are cut short; returns the
// exit status when it is still to end at all.
int stopEarly(const QString& ending, qint64 index, const QStringList& columns, bool terminal) {
    std::fflush(stdout);
    if (ending == QLatin1String("killed"))
        std::raise(SIGKILL);
    if (ending == QLatin1String("stall"))
        for (;;)
            QThread::sleep(1); // until the reader gives up and ends it
    if (ending == QLatin1String("endless-row")) {
        QByteArray heading = "Row: " + QByteArray::number(index) + ' ';
        for (qsizetype c = 0; c + 1 < columns.size(); ++c)
            heading += columns[c].toUtf8() + "=1, ";
        WriteOut(heading + columns.back().toUtf8() + '=', terminal);
        const QByteArray endless(1 << 16, 'x');
        for (;;)
            WriteOut(endless, terminal);
    }
    return 0;
}

} // namespace

int AnswerContentQuery(const QStringList& command, const AdbSimConfig& config, bool terminal) {
    const qsizetype uri = command.indexOf(QStringLiteral("--uri"));
    if (command.value(uri + 1).startsWith(QLatin1String("content://mms")))
        return AnswerMmsContent(command, config, terminal);
    if (command.value(1) != QLatin1String("query") ||
        command.value(uri + 1) != QLatin1String("content://sms")) {
        WriteOut("usage: adb shell content query --uri <URI> [--projection <PROJECTION>] "
                 "[--where <WHERE>]\n",
                 terminal);
        return 1;
    }
    if (config.content == QLatin1String("denied")) {
        WriteOut("Error while accessing provider:sms\n"
                 "java.lang.SecurityException: Permission Denial: reading "
                 "com.android.providers.telephony.SmsProvider uri content://sms from pid=4242, "
                 "uid=2000 requires android.permission.READ_SMS, or grantUriPermission()\n"
                 "\tat android.os.Parcel.createExceptionOrNull(Parcel.java:2425)\n",
                 terminal);
        return 0; // the tool ends normally after telling
    }
    const qsizetype projection = command.indexOf(QStringLiteral("--projection"));
    const QStringList columns = command.value(projection + 1).split(QLatin1Char(':'));
    // Only the question which bodies are NULL is understood; an empty body
    // stands for a NULL one.
    const qsizetype whereAt = command.indexOf(QStringLiteral("--where"));
    const bool nullBodies = whereAt >= 0;
    if (nullBodies && unquoted(command.value(whereAt + 1)) != QLatin1String("body IS NULL")) {
        WriteOut("Error while accessing provider:sms\nandroid.database.sqlite.SQLiteException: "
                 "no such column\n",
                 terminal);
        return 1;
    }
    const QString ending = nullBodies                                ? QStringLiteral("ok")
                           : columns.contains(QLatin1String("body")) ? config.read
                                                                     : config.count;
    const qint64 stopAt = stopsEarly(ending) ? messageCount(config) / 3 : -1;
    qint64 index = 0;
    bool stopped = false;
    QByteArray out;
    const bool ok = ForEachMessage(config, [&](const Message& message) {
        if (stopped || (nullBodies && !message.value(QStringLiteral("body")).isEmpty()))
            return;
        if (index == stopAt) {
            WriteOut(std::exchange(out, {}), terminal);
            stopped = true;
            return;
        }
        out += rowOf(index, message, columns, config.nulBytes);
        ++index;
        if (out.size() > 1 << 16) {
            WriteOut(std::exchange(out, {}), terminal);
        }
        if (config.pauseMs > 0 && index % 100 == 0) {
            WriteOut(std::exchange(out, {}), terminal);
            std::fflush(stdout);
            QThread::msleep(config.pauseMs);
        }
    });
    if (!ok) {
        WriteOut("Error while accessing provider:sms\n", terminal);
        return 1;
    }
    if (stopped)
        return stopEarly(ending, index, columns, terminal);
    if (ending == QLatin1String("endless")) {
        const trv::phonesim::PhoneGenerator generator;
        Message message;
        for (;; ++index) {
            generated(generator, index, message);
            out += rowOf(index, message, columns, false);
            if (out.size() > 1 << 16)
                WriteOut(std::exchange(out, {}), terminal);
        }
    }
    if (index == 0)
        out += "No result found.\n";
    WriteOut(out, terminal);
    std::fflush(stdout);
    return 0;
}
