#pragma once

#include <QString>

class QTextEdit;

namespace trv {

// Shows the detail view's text (MainQueryModel::detailText()) with hanging
// indents: a line that wraps, and each further line of a body, continues
// under the first character of its value rather than under the label. The
// text itself is unchanged, so a copy from the view is the message as kept.
void showDetail(QTextEdit& view, const QString& text);

} // namespace trv
