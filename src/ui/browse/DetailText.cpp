#include "ui/browse/DetailText.h"

#include "ui/browse/MainQueryModel.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

namespace trv {

void showDetail(QTextEdit& view, const QString& text) {
    view.setPlainText(text);
    QTextDocument& document = *view.document();
    const QFontMetricsF metrics(document.defaultFont());
    const QStringList labels = MainQueryModel::detailLabels();
    // The lines that start with the labels, in their order, start the
    // values; any other line (a body's own " Number:" among them) goes on
    // with the value before it, under that value's first character.
    double indent = 0;
    qsizetype nextLabel = 0;
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const bool startsValue =
            nextLabel < labels.size() && block.text().startsWith(labels[nextLabel]);
        if (startsValue)
            indent = metrics.horizontalAdvance(labels[nextLabel++]);
        QTextBlockFormat format = block.blockFormat();
        format.setLeftMargin(indent);
        format.setTextIndent(startsValue ? -indent : 0);
        cursor.setPosition(block.position());
        cursor.setBlockFormat(format);
    }
    cursor.endEditBlock();
}

} // namespace trv
