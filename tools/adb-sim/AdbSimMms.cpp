#include "AdbSimMms.h"

#include "AdbSimContent.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <cstdio>
#include <vector>

namespace {

using Values = QHash<QString, QString>; // provider column -> text

struct SimPart {
    qint64 id = 0;
    qint64 mid = 0;
    Values values;
    QByteArray bytes;
};

struct SimMms {
    qint64 id = 0;
    Values values;
    std::vector<Values> addresses;
};

struct SimPhone {
    std::vector<SimMms> messages;
    std::vector<SimPart> parts;
};

constexpr qint32 BOX_INBOX = 1;
constexpr qint32 BOX_SENT = 2;

// The shell sees only the received and sent MMS.
bool visible(const Values& values) {
    const int box = values.value(QStringLiteral("msg_box")).toInt();
    return box == BOX_INBOX || box == BOX_SENT;
}

void addPart(SimPhone& phone, SimMms& mms, Values values, const QByteArray& bytes, bool hasBytes) {
    SimPart& part = phone.parts.emplace_back();
    part.id = qint64(phone.parts.size());
    part.mid = mms.id;
    part.bytes = bytes;
    values[QStringLiteral("_id")] = QString::number(part.id);
    values[QStringLiteral("mid")] = QString::number(mms.id);
    if (hasBytes)
        values[QStringLiteral("_data")] =
            QStringLiteral("/data/user/0/com.android.providers.telephony/app_parts/PART_%1")
                .arg(part.id);
    part.values = values;
}

// The <mms> of an "<smses>" backup; their dates in ms become the
// provider's seconds.
bool readFile(const QString& path, SimPhone& phone) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    SimMms* open = nullptr;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        Values values;
        for (const QXmlStreamAttribute& attribute : a)
            if (attribute.value() != QLatin1String("null")) // the backup's NULL
                values[attribute.name().toString()] = attribute.value().toString();
        if (reader.name() == QLatin1String("mms")) {
            open = &phone.messages.emplace_back();
            open->id = qint64(phone.messages.size());
            for (const char* date : {"date", "date_sent"})
                if (values.contains(QLatin1String(date)))
                    values[QLatin1String(date)] =
                        QString::number(values[QLatin1String(date)].toLongLong() / 1000);
            values[QStringLiteral("_id")] = QString::number(open->id);
            if (!values.contains(QStringLiteral("thread_id")))
                values[QStringLiteral("thread_id")] = QString::number(100 + open->id);
            open->values = values;
        } else if (reader.name() == QLatin1String("part") && open) {
            const QString data = values.take(QStringLiteral("data"));
            const bool hasBytes = !data.isEmpty() && data != QLatin1String("null");
            addPart(phone, *open, values, QByteArray::fromBase64(data.toLatin1()), hasBytes);
        } else if (reader.name() == QLatin1String("addr") && open) {
            open->addresses.push_back(values);
        }
    }
    return !reader.hasError();
}

QByteArray picture(const QColor& from, const QColor& to, int width, int height,
                   const char* format) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(width * 3 / 4, height / 3), height / 6, height / 6);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The demo phone's MMS: pictures between two people, and a group of three
// besides the owner.
void demoPhone(SimPhone& phone) {
    // Recent, so that the demo's load dates none in the future.
    constexpr qint64 DAY = 24 * 3600;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString own = QStringLiteral("insert-address-token");
    const QStringList group{QStringLiteral("+15550140"), QStringLiteral("+15550141"),
                            QStringLiteral("+15550142")};
    struct Demo {
        int box;
        QString from;
        QStringList to;
        qint64 date;
        QString text;
        QByteArray image;
        const char* type;
    };
    const QByteArray sunset = picture(QColor(250, 140, 60), QColor(90, 40, 120), 320, 240, "PNG");
    const QByteArray sea = picture(QColor(40, 120, 200), QColor(220, 240, 255), 240, 320, "JPEG");
    const QByteArray cake = picture(QColor(255, 220, 230), QColor(200, 80, 120), 300, 200, "JPEG");
    const std::vector<Demo> demos = {
        {BOX_INBOX,
         QStringLiteral("+15550123"),
         {own},
         now - 3 * DAY,
         QStringLiteral("Sunset from the hill"),
         sunset,
         "image/png"},
        {BOX_SENT,
         own,
         {QStringLiteral("+15550123")},
         now - 3 * DAY + 300,
         QStringLiteral("And the sea this morning"),
         sea,
         "image/jpeg"},
        {BOX_SENT,
         own,
         group,
         now - DAY,
         QStringLiteral("Dinner on Saturday at eight?"),
         {},
         nullptr},
        {BOX_INBOX,
         group[0],
         {own, group[1], group[2]},
         now - DAY + 300,
         QStringLiteral("Yes, I'll be there"),
         {},
         nullptr},
        {BOX_INBOX,
         group[1],
         {own, group[0], group[2]},
         now - DAY + 600,
         QStringLiteral("I'll bring the cake"),
         cake,
         "image/jpeg"},
        {BOX_INBOX,
         group[2],
         {own, group[0], group[1]},
         now - DAY + 900,
         QStringLiteral("See you all then"),
         {},
         nullptr},
    };
    for (const Demo& demo : demos) {
        SimMms& mms = phone.messages.emplace_back();
        mms.id = qint64(phone.messages.size());
        const bool inGroup = demo.to.size() + 1 > 2;
        mms.values = {
            {QStringLiteral("_id"), QString::number(mms.id)},
            {QStringLiteral("thread_id"), inGroup ? QStringLiteral("900") : QStringLiteral("901")},
            {QStringLiteral("date"), QString::number(demo.date)},
            {QStringLiteral("msg_box"), QString::number(demo.box)},
            {QStringLiteral("read"), QStringLiteral("1")},
            {QStringLiteral("seen"), QStringLiteral("1")},
            {QStringLiteral("locked"), QStringLiteral("0")},
            {QStringLiteral("m_id"), QStringLiteral("demo-%1@mms").arg(mms.id)},
            {QStringLiteral("m_type"),
             demo.box == BOX_INBOX ? QStringLiteral("132") : QStringLiteral("128")},
            {QStringLiteral("ct_t"), QStringLiteral("application/vnd.wap.multipart.related")}};
        mms.addresses.push_back({{QStringLiteral("address"), demo.from},
                                 {QStringLiteral("type"), QStringLiteral("137")}});
        for (const QString& to : demo.to)
            mms.addresses.push_back(
                {{QStringLiteral("address"), to}, {QStringLiteral("type"), QStringLiteral("151")}});
        addPart(
            phone, mms,
            {{QStringLiteral("seq"), QStringLiteral("-1")},
             {QStringLiteral("ct"), QStringLiteral("application/smil")},
             {QStringLiteral("text"), QStringLiteral("<smil><body><par><img src=\"image\"/><text "
                                                     "src=\"text.txt\"/></par></body></smil>")}},
            {}, false);
        if (!demo.image.isEmpty()) {
            const QString name = demo.type == QLatin1String("image/png")
                                     ? QStringLiteral("IMG_%1.png")
                                     : QStringLiteral("IMG_%1.jpg");
            addPart(phone, mms,
                    {{QStringLiteral("seq"), QStringLiteral("0")},
                     {QStringLiteral("ct"), QLatin1String(demo.type)},
                     {QStringLiteral("name"), name.arg(mms.id)},
                     {QStringLiteral("cl"), name.arg(mms.id)}},
                    demo.image, true);
        }
        addPart(phone, mms,
                {{QStringLiteral("seq"), QStringLiteral("0")},
                 {QStringLiteral("ct"), QStringLiteral("text/plain")},
                 {QStringLiteral("chset"), QStringLiteral("106")},
                 {QStringLiteral("cl"), QStringLiteral("text.txt")},
                 {QStringLiteral("text"), demo.text}},
                {}, false);
    }
}

bool loadPhone(const AdbSimConfig& config, SimPhone& phone) {
    if (config.mmsFile.isEmpty())
        return true;
    if (config.mmsFile == QLatin1String("demo")) {
        demoPhone(phone);
        return true;
    }
    return readFile(config.mmsFile, phone);
}

QByteArray rowOf(qint64 index, const Values& values, const QStringList& columns) {
    QByteArray row = "Row: " + QByteArray::number(index) + ' ';
    for (qsizetype c = 0; c < columns.size(); ++c) {
        QByteArray value = values.value(columns[c]).toUtf8();
        if (value.isEmpty())
            value = "NULL";
        row += (c ? ", " : "") + columns[c].toUtf8() + '=' + value;
    }
    return row + '\n';
}

void writeRows(const std::vector<const Values*>& rows, const QStringList& columns, bool terminal) {
    QByteArray out;
    for (size_t i = 0; i < rows.size(); ++i)
        out += rowOf(qint64(i), *rows[i], columns);
    if (rows.empty())
        out = "No result found.\n";
    WriteOut(out, terminal);
}

void writeError(const QByteArray& text) {
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
}

int readPart(const QString& uri, const SimPhone& phone, const AdbSimConfig& config, bool terminal) {
    const QString id = uri.section(QLatin1Char('/'), -1);
    const QStringList failing = config.partFail.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QByteArray failure =
        "Error while accessing provider:mms\njava.io.FileNotFoundException: No entry for " +
        uri.toUtf8() +
        "\n\tat android.database.DatabaseUtils.readExceptionWithFileNotFoundExceptionFromParcel("
        "DatabaseUtils.java:151)\n";
    // "<id>:out": told on standard output, as an exec-out that joins the streams passes it.
    if (failing.contains(id + QLatin1String(":out"))) {
        WriteOut(failure, terminal);
        return 0;
    }
    for (const SimPart& part : phone.parts) {
        if (QString::number(part.id) != id || failing.contains(id))
            continue;
        WriteOut(part.bytes, terminal);
        return 0;
    }
    writeError(failure);
    return 0; // the tool ends normally after telling
}

} // namespace

int AnswerMmsContent(const QStringList& command, const AdbSimConfig& config, bool terminal) {
    const QString uri = command.value(command.indexOf(QStringLiteral("--uri")) + 1);
    if (config.mmsContent == QLatin1String("denied")) {
        WriteOut("Error while accessing provider:mms\n"
                 "java.lang.SecurityException: Permission Denial: reading "
                 "com.android.providers.telephony.MmsProvider uri content://mms from pid=4242, "
                 "uid=2000 requires android.permission.READ_SMS, or grantUriPermission()\n",
                 terminal);
        return 0;
    }
    SimPhone phone;
    if (!loadPhone(config, phone)) {
        writeError("Error while accessing provider:mms\n");
        return 1;
    }
    if (command.value(1) == QLatin1String("read") &&
        uri.startsWith(QLatin1String("content://mms/part/")))
        return readPart(uri, phone, config, terminal);
    const QStringList columns =
        command.value(command.indexOf(QStringLiteral("--projection")) + 1).split(QLatin1Char(':'));
    if (command.value(1) != QLatin1String("query")) {
        writeError("usage: adb shell content [query|read] --uri <URI> ...\n");
        return 1;
    }
    if (config.mmsContent == QLatin1String("error")) {
        writeError("Error while accessing provider:mms\njava.lang.IllegalStateException: "
                   "Couldn't read row 0, col -1 from CursorWindow\n");
        return 0; // the tool ends normally after telling
    }
    std::vector<const Values*> rows;
    QHash<qint64, bool> shown;
    for (const SimMms& mms : phone.messages)
        shown.insert(mms.id, visible(mms.values));
    if (uri == QLatin1String("content://mms")) {
        for (const SimMms& mms : phone.messages)
            if (shown.value(mms.id))
                rows.push_back(&mms.values);
        // The read (more than "_id") cut short after its first row, or
        // rows without end.
        if (config.mmsContent == QLatin1String("short") && columns.size() > 1 && rows.size() > 1)
            rows.resize(1);
        if (config.mmsContent == QLatin1String("endless") && !rows.empty())
            for (qint64 index = 0;; ++index)
                WriteOut(rowOf(index, *rows.front(), columns), terminal);
    } else if (uri == QLatin1String("content://mms/part")) {
        for (const SimPart& part : phone.parts)
            rows.push_back(&part.values); // the parts table is not limited by box
    } else if (uri.endsWith(QLatin1String("/addr"))) {
        const qint64 id = uri.section(QLatin1Char('/'), -2, -2).toLongLong();
        for (const SimMms& mms : phone.messages)
            if (mms.id == id && shown.value(mms.id))
                for (const Values& address : mms.addresses)
                    rows.push_back(&address);
    } else {
        writeError("Error while accessing provider:mms\njava.lang.IllegalArgumentException: "
                   "Unknown URL " +
                   uri.toUtf8() + "\n");
        return 0;
    }
    writeRows(rows, columns, terminal);
    std::fflush(stdout);
    return 0;
}
