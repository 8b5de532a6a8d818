#pragma once

#include "store/Connection.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace trv {

// A keyword search through the full-text index, read a part at a time in
// rising RecID order. The index keeps no columns: it hands over every
// message holding all the keyword's trigrams in either column, and one
// statement a column checks them with that column's LIKE. Both statements
// skip the messages their column does not match, so they run over a window
// of RecIDs at a time, small at first and growing: one column matching
// nothing cannot hold up the other's first matches, and a keyword that most
// messages hold shows so in the first window.
class IndexedSearch {
public:
    // Binds the scope's parameters, numbered from firstIndex on.
    using BindScope = std::function<void(Statement& query, int firstIndex)>;

    // A search of RecIDs first to last. Nothing when the index cannot serve
    // the keyword: it is missing or not complete, or the keyword has no run
    // of three characters it can look up. scopeCondition is fixed text on SmsTable as s, with
    // parameters numbered from ?5 on (or empty for every message); bindScope binds them.
    static std::unique_ptr<IndexedSearch> Open(Connection& connection, const QString& keyword,
                                               const QString& scopeCondition, BindScope bindScope,
                                               qint64 first, qint64 last);

    // Reads on from where the last read stopped (from RecID first, the
    // first time, up to last), appending the RecIDs in the scope to ids,
    // until maxRows are found, the range is read, or the index is no longer
    // worth reading. Returns the greatest RecID read: every match up to it
    // is handed over.
    qint64 read(Connection& connection, int maxRows, std::vector<qint64>& ids);

    // False once the keyword has proved to match so large a share of the
    // messages read that reading every message is quicker.
    bool worthReading() const;

private:
    struct Match {
        qint64 id;
        bool inScope;
    };

    IndexedSearch(QString indexPattern, QString pattern, QString scopeCondition,
                  BindScope bindScope, qint64 first, qint64 last);
    // Reads the next window of RecIDs into pending_.
    void readWindow(Connection& connection);

    QString indexPattern_;
    QString pattern_;
    QString scopeCondition_;
    BindScope bindScope_;
    qint64 first_;
    qint64 windowEnd_; // the last RecID of the window read last
    qint64 last_;
    qint64 window_;
    std::vector<Match> pending_; // the window's matches
    size_t taken_ = 0;           // of pending_, handed over
    qint64 textMatches_ = 0;     // of every window read, in the scope or not
};

} // namespace trv
