/*
 * Builds the page as one string in a single pass over the messages, which must already be in
 * reading order because a day line is written wherever the day differs from the message before.
 * Side, mark and small line come from LookOf and become class names and spans that the embedded
 * style sheet gives their look.
 */
#include "output/ConversationHtml.h"

#include "output/ConversationBubble.h"
#include "output/OutputText.h"

namespace trv {
namespace {

// The order of the rules matters: a failed message is also a sent one, and the two bubble rules
// weigh the same, so the failed one must come later to win. In the dark block the plain bubble
// rule weighs less than the sent one, so sent bubbles keep their blue.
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

} // namespace

QByteArray ConversationHtml(const ConversationPage& page) {
    QString html;
    // Kept unescaped here and escaped at each of its two uses, the page title and the heading.
    const QString title = OutputText::tr("Conversation with %1").arg(page.person);
    html += QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                           "<meta name=\"viewport\" content=\"width=device-width\">\n<title>") +
            Escaped(title) + QStringLiteral("</title>\n<style>") + QLatin1String(STYLE) +
            QStringLiteral("</style>\n</head>\n<body>\n<h1 dir=\"auto\">") + Escaped(title) +
            QStringLiteral("</h1>\n<main>\n");
    QString day;
    // An undated message has an empty day, which equals the starting value of day; without this
    // flag a conversation of undated messages only would get no day line.
    bool first = true;
    for (const MessageRow& message : page.messages) {
        const QString messageDay = DayOf(message);
        if (first || messageDay != day) {
            first = false;
            day = messageDay;
            html += QStringLiteral("<div class=\"day\">") + Escaped(DayCaption(day)) +
                    QStringLiteral("</div>\n");
        }
        const BubbleLook look = LookOf(page, message);
        QString classes = look.own ? QStringLiteral("msg sent") : QStringLiteral("msg received");
        if (look.failed)
            classes += QStringLiteral(" failed");
        // The body follows its opening tag directly: the bubble keeps white space as written, so a
        // line break or indent added here would show. The automatic direction lets each bubble
        // follow the script of its own text.
        html += QStringLiteral("<div class=\"") + classes +
                QStringLiteral("\"><div class=\"bubble\" dir=\"auto\">") + Escaped(message.body) +
                QStringLiteral("<span class=\"meta\">");
        if (!look.mark.isEmpty())
            html += QStringLiteral("<span class=\"mark\">") + Escaped(look.mark) +
                    QStringLiteral("</span> ");
        html += Escaped(look.meta) + QStringLiteral("</span></div></div>\n");
    }
    html += QStringLiteral("</main>\n</body>\n</html>\n");
    // Must stay UTF-8 to match the charset declared in the head.
    return html.toUtf8();
}

} // namespace trv
