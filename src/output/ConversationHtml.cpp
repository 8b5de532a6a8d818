#include "output/ConversationHtml.h"

#include "output/AttachmentLook.h"
#include "output/Base64Device.h"
#include "output/ConversationBubble.h"
#include "output/OutputError.h"
#include "output/OutputText.h"
#include "output/PageFolder.h"
#include "store/MmsWriter.h"

#include <QBuffer>

namespace trv {
namespace {

constexpr char STYLE[] = R"(
body { font-family: sans-serif; background: #f4f4f6; color: #1c1c1e; margin: 0; }
h1 { font-size: 1.2em; padding: 12px 16px; margin: 0; background: #fff;
     border-bottom: 1px solid #ddd; }
main { max-width: 720px; margin: 0 auto; padding: 8px 16px 24px; }
.day { text-align: center; color: #6e6e73; font-size: 0.85em; margin: 16px 0 8px; }
.msg { display: flex; margin: 4px 0; }
.msg.sent { justify-content: flex-end; }
.bubble { max-width: 75%; padding: 8px 12px; border-radius: 16px; background: #e5e5ea;
          white-space: pre-wrap; overflow-wrap: anywhere; }
.sent .bubble { background: #0a84ff; color: #fff; }
.failed .bubble { background: #ffd7d5; color: #1c1c1e; border: 1px solid #d70015; }
.meta { display: block; font-size: 0.75em; opacity: 0.75; margin-top: 4px; }
.mark { font-weight: bold; }
.picture { display: block; max-width: 100%; height: auto; border-radius: 10px; margin: 2px 0 6px; }
.chip { display: inline-block; padding: 2px 10px; margin: 2px 0 6px; border-radius: 10px;
        background: rgba(0, 0, 0, 0.08); font-size: 0.9em; color: inherit; }
@media (prefers-color-scheme: dark) {
  body { background: #1c1c1e; color: #f2f2f7; }
  h1 { background: #2c2c2e; border-color: #3a3a3c; }
  .bubble { background: #3a3a3c; }
  .failed .bubble { background: #5c1a17; color: #f2f2f7; }
}
)";

// Double quotes are replaced as well as angle brackets and ampersands.
QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// Writes the page's text as it is made, so pictures go out one at a time.
class HtmlOut {
public:
    explicit HtmlOut(QIODevice& out) : out_(out) {}
    HtmlOut& operator<<(const QString& text) {
        put(text.toUtf8());
        return *this;
    }
    void put(QByteArrayView bytes) {
        if (out_.write(bytes.data(), bytes.size()) != bytes.size())
            fail();
    }
    [[noreturn]] void fail() {
        throw OutputError(
            OutputText::tr("The page could not be written: %1").arg(out_.errorString()));
    }
    QIODevice& device() { return out_; }

private:
    QIODevice& out_;
};

QString Chip(const MmsPart& part, const QString& link = QString()) {
    const QString text = Escaped(attachmentChipText(part));
    if (link.isEmpty())
        return QStringLiteral("<span class=\"chip\">") + text + QStringLiteral("</span>");
    return QStringLiteral("<a class=\"chip\" href=\"") + Escaped(link) + QStringLiteral("\">") +
           text + QStringLiteral("</a>");
}

// A type a browser might run as a document when its file is opened: such a
// file is kept in the folder but not linked from the page.
bool MayRunAsDocument(const MmsPart& part) {
    static const QStringList types{QStringLiteral("html"), QStringLiteral("svg"),
                                   QStringLiteral("xml"), QStringLiteral("javascript")};
    static const QStringList endings{QStringLiteral(".htm"),   QStringLiteral(".html"),
                                     QStringLiteral(".xhtml"), QStringLiteral(".svg"),
                                     QStringLiteral(".svgz"),  QStringLiteral(".xml"),
                                     QStringLiteral(".js"),    QStringLiteral(".mht")};
    for (const QString& type : types)
        if (part.contentType.contains(type, Qt::CaseInsensitive))
            return true;
    for (const QString& name : {part.fileName, part.name, part.contentLocation})
        for (const QString& ending : endings)
            if (name.trimmed().endsWith(ending, Qt::CaseInsensitive))
                return true;
    return false;
}

// One attachment of a bubble: a picture (its bytes read once, whole: one
// picture at a time) or a chip.
void WriteAttachment(HtmlOut& html, const ConversationPage& page, const MmsPart& part,
                     PageFolder* folder) {
    if (mayBePicture(part) && page.copyPart) {
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            page.copyPart(part.partId, buffer);
        }
        const QString type = pictureMimeType(bytes);
        if (!type.isEmpty()) {
            const QString alt = Escaped(partDisplayName(part));
            if (folder) {
                const QString link = folder->add(part, [&](QIODevice& file) { file.write(bytes); });
                html << QStringLiteral("<img class=\"picture\" src=\"") + Escaped(link) +
                            QStringLiteral("\" alt=\"") + alt + QStringLiteral("\">");
            } else {
                html << QStringLiteral("<img class=\"picture\" alt=\"") + alt +
                            QStringLiteral("\" src=\"data:") + type + QStringLiteral(";base64,");
                Base64Device base64(html.device());
                base64.open(QIODevice::WriteOnly);
                if (base64.write(bytes) != bytes.size() || !base64.finish())
                    html.fail();
                html << QStringLiteral("\">");
            }
            return;
        }
    }
    if (!folder || part.unreadable || !page.copyPart) {
        html << Chip(part);
        return;
    }
    const QString link = folder->add(part, [&](QIODevice& file) {
        if (part.size > 0)
            page.copyPart(part.partId, file);
        else
            file.write(part.text.toUtf8());
    });
    html << Chip(part, MayRunAsDocument(part) ? QString() : link);
}

} // namespace

void WriteConversationHtml(const ConversationPage& page, QIODevice& out, PageFolder* folder) {
    HtmlOut html(out);
    const QString title = OutputText::tr("Conversation with %1").arg(page.person);
    html << QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width\">\n<title>") +
                Escaped(title) + QStringLiteral("</title>\n<style>") + QLatin1String(STYLE) +
                QStringLiteral("</style>\n</head>\n<body>\n<h1 dir=\"auto\">") + Escaped(title) +
                QStringLiteral("</h1>\n<main>\n");
    QString day;
    bool first = true;
    for (const MessageRow& message : page.messages) {
        const QString messageDay = DayOf(message);
        if (first || messageDay != day) {
            first = false;
            day = messageDay;
            html << QStringLiteral("<div class=\"day\">") + Escaped(DayCaption(day)) +
                        QStringLiteral("</div>\n");
        }
        const BubbleLook look = LookOf(page, message);
        QString classes = look.own ? QStringLiteral("msg sent") : QStringLiteral("msg received");
        if (look.failed)
            classes += QStringLiteral(" failed");
        html << QStringLiteral("<div class=\"") + classes +
                    QStringLiteral("\"><div class=\"bubble\" dir=\"auto\">");
        if (page.attachments)
            for (const MmsPart& part : page.attachments(message.recId))
                WriteAttachment(html, page, part, folder);
        QString rest = Escaped(message.body) + QStringLiteral("<span class=\"meta\">");
        if (!look.mark.isEmpty())
            rest += QStringLiteral("<span class=\"mark\">") + Escaped(look.mark) +
                    QStringLiteral("</span> ");
        html << rest + Escaped(look.meta) + QStringLiteral("</span></div></div>\n");
    }
    html << QStringLiteral("</main>\n</body>\n</html>\n");
}

QByteArray ConversationHtml(const ConversationPage& page) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteConversationHtml(page, buffer);
    return bytes;
}

} // namespace trv
