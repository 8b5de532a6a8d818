#pragma once

#include <QStringView>
#include <optional>

struct sqlite3;

// SQLite's own LIKE folds only ASCII letters, so "ПРИВЕТ" would not find
// "привет". This LIKE folds the case of every script (Unicode simple case
// folding) while % and _ keep their pattern meaning and ESCAPE works as usual.
namespace trv {

// Replaces like(pattern, text) and like(pattern, text, escape) on the
// connection. Every connection the store opens gets it.
void RegisterUnicodeLike(sqlite3* db);

// The same match outside SQL, for tests and for callers without a connection.
bool UnicodeLike(QStringView pattern, QStringView text,
                 std::optional<char32_t> escape = std::nullopt);

} // namespace trv
