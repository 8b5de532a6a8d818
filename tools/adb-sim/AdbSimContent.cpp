/*
 * Prints the phone's messages as rows of text, in place of Android's content tool.
 * AnswerContentQuery checks the command and the configured refusal, then has ForEachMessage push
 * messages one at a time into a callback that formats each as a row. The messages come from the
 * generator or from an XML document, both under the document's field names, so each asked column
 * is translated first. Rows gather in a buffer that is written out as it fills, so a long list is
 * not held whole.
 */
#include "AdbSimContent.h"

#include "PhoneGenerator.h"

#include <QFile>
#include <QHash>
#include <QThread>
#include <QXmlStreamReader>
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

// Calls each with every message of the phone, in order; false when the file
// phone cannot be read.
bool ForEachMessage(const AdbSimConfig& config, const std::function<void(const Message&)>& each) {
    if (config.smsFile.isEmpty()) {
        const trv::phonesim::PhoneGenerator generator;
        // One map serves every round, since each round overwrites all FIELD_COUNT fields and
        // nothing of the previous message is left.
        Message message;
        for (qint64 i = 0; i < config.sms; ++i) {
            const trv::phonesim::PhoneMessage m = generator.message(i);
            for (int f = 0; f < trv::phonesim::FIELD_COUNT; ++f)
                message[QLatin1String(trv::phonesim::FIELD_NAMES[f])] = m[f];
            each(message);
        }
        return true;
    }
    QFile file(config.smsFile);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    // Depth 1 is the root, 2 a list, 3 a record and 4 a field. Records count only inside a list
    // named "sms", whatever the record element itself is called.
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
                // readElementText also consumes the field's end tag, so no EndElement arrives for
                // it and depth is lowered by hand.
                message[name] = reader.readElementText(); // up to the field's end
                --depth;
            }
            break;
        case QXmlStreamReader::EndElement:
            // A record is complete at its end tag. The map was cleared at the start tag, so a
            // field this record lacks is absent and prints as NULL instead of the previous
            // record's value.
            if (depth == 3 && inList)
                each(message);
            --depth;
            break;
        default:
            break;
        }
    }
    // A parse error is reported after the records before it have already been passed on.
    return !reader.hasError();
}

void Write(const QByteArray& bytes, bool terminal) {
    if (!terminal) {
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        return;
    }
    QByteArray converted = bytes;
    converted.replace("\n", "\r\n");
    std::fwrite(converted.constData(), 1, size_t(converted.size()), stdout);
}

} // namespace

int AnswerContentQuery(const QStringList& command, const AdbSimConfig& config, bool terminal) {
    // Without "--uri" indexOf gives -1, and the command's first word is compared instead. value
    // gives an empty string past the end, so a short command ends in the usage text.
    const qsizetype uri = command.indexOf(QStringLiteral("--uri"));
    if (command.value(1) != QLatin1String("query") ||
        command.value(uri + 1) != QLatin1String("content://sms")) {
        Write("usage: adb shell content query --uri <URI> [--projection <PROJECTION>]\n", terminal);
        return 1;
    }
    if (config.content == QLatin1String("denied")) {
        Write("Error while accessing provider:sms\n"
              "java.lang.SecurityException: Permission Denial: reading "
              "com.android.providers.telephony.SmsProvider uri content://sms from pid=4242, "
              "uid=2000 requires android.permission.READ_SMS, or grantUriPermission()\n"
              "\tat android.os.Parcel.createExceptionOrNull(Parcel.java:2425)\n",
              terminal);
        return 0; // the tool ends normally after telling
    }
    const qsizetype projection = command.indexOf(QStringLiteral("--projection"));
    const QStringList columns = command.value(projection + 1).split(QLatin1Char(':'));
    qint64 index = 0;
    QByteArray out;
    const bool ok = ForEachMessage(config, [&](const Message& message) {
        out += "Row: " + QByteArray::number(index) + ' ';
        for (qsizetype c = 0; c < columns.size(); ++c) {
            const QString value = message.value(FieldOfColumn(columns[c]));
            out += (c ? ", " : "") + columns[c].toUtf8() + '=' +
                   (value.isEmpty() ? QByteArray("NULL") : value.toUtf8());
        }
        out += '\n';
        ++index;
        // Written out once past 65536 bytes; the exchange leaves the buffer empty for the next
        // row.
        if (out.size() > 1 << 16) {
            Write(std::exchange(out, {}), terminal);
        }
        // index is already raised here, so the first pause falls after rows 0 to 99. The buffer is
        // written and flushed first, so the reader has those rows while this side sleeps.
        if (config.pauseMs > 0 && index % 100 == 0) {
            Write(std::exchange(out, {}), terminal);
            std::fflush(stdout);
            QThread::msleep(config.pauseMs);
        }
    });
    if (!ok) {
        Write("Error while accessing provider:sms\n", terminal);
        return 1;
    }
    if (index == 0)
        out += "No result found.\n";
    Write(out, terminal);
    std::fflush(stdout);
    return 0;
}
