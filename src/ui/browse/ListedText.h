#pragma once

#include <QString>

namespace trv {

struct TreeNodeData;

// What the status bar and the printed report say is listed. node is the
// tree's focused node (null for none); contact its caption when it is a
// contact; days the day filter's words ("from 3/7/2013 on"), or empty.

// Where a search looks: "in Inbox", "in the conversation with Ann",
// "in all folders".
QString SearchPlaceText(const TreeNodeData* node, const QString& contact);

// The report's heading: the node, the days and the keyword
// ("Inbox from 3/7/2013 on, messages with \"tea\"").
QString ListedText(const TreeNodeData* node, const QString& contact, const QString& days,
                   const QString& keyword);

// The status bar's count of a list: listed, or found for a keyword, where.
QString FoundText(int found, const QString& keyword, const QString& where);

} // namespace trv
