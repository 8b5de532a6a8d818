#include "store/ReadOnlyQuery.h"

#include "store/StoreError.h"
#include "store/StoreText.h"

#include <QByteArray>
#include <QList>
#include <sqlite3.h>

namespace trv {
namespace {

// The pragmas that read and change nothing. Those that take an argument
// take it as what to read (a table's name); the others would take it as a
// new value, so they are run without one.
struct ReadPragma {
    const char* name;
    bool takesArgument;
};
constexpr ReadPragma READ_PRAGMAS[] = {
    {"application_id", false}, {"collation_list", false}, {"data_version", false},
    {"database_list", false},  {"encoding", false},       {"foreign_key_list", true},
    {"freelist_count", false}, {"function_list", false},  {"index_info", true},
    {"index_list", true},      {"index_xinfo", true},     {"integrity_check", true},
    {"module_list", false},    {"page_count", false},     {"page_size", false},
    {"pragma_list", false},    {"quick_check", true},     {"schema_version", false},
    {"table_info", true},      {"table_list", true},      {"table_xinfo", true},
    {"user_version", false},
};

bool PragmaReads(const QByteArray& name, bool hasArgument) {
    for (const ReadPragma& pragma : READ_PRAGMAS)
        if (name.compare(pragma.name, Qt::CaseInsensitive) == 0)
            return pragma.takesArgument || !hasArgument;
    return false;
}

// The functions that reach past the store (another file, the engine's set-up).
bool FunctionAllowed(const char* name) {
    for (const char* denied : {"sqlcipher_export", "load_extension", "fts3_tokenizer"})
        if (qstricmp(name, denied) == 0)
            return false;
    return true;
}

int Authorize(void*, int action, const char* first, const char* second, const char*, const char*) {
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return second && FunctionAllowed(second) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_PRAGMA:
        return first && PragmaReads(QByteArray(first), second != nullptr) ? SQLITE_OK : SQLITE_DENY;
    default:
        return SQLITE_DENY; // writes, ATTACH, transactions, schema changes, ...
    }
}

// The text's words and marks: comments and spaces dropped, a quoted string
// or name kept as one token, each ';' a token of its own.
struct Token {
    enum Kind { Word, Quoted, Mark } kind;
    QString text;
};

// Empty with problem set when the text ends inside a string, name or comment.
QList<Token> Tokens(const QString& sql, QString& problem) {
    QList<Token> tokens;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            while (i < n && sql[i] != QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0) {
                problem = StoreText::tr("The statement ends inside a comment.");
                return {};
            }
            i = end + 2;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') ||
                   c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype end = i + 1;
            for (;; ++end) {
                if (end >= n) {
                    problem = StoreText::tr("The statement ends inside a quoted text.");
                    return {};
                }
                if (sql[end] == close) {
                    if (close != QLatin1Char(']') && end + 1 < n && sql[end + 1] == close) {
                        ++end; // a doubled quote stands for itself
                        continue;
                    }
                    break;
                }
            }
            tokens.append({Token::Quoted, sql.mid(i, end + 1 - i)});
            i = end + 1;
        } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c.unicode() > 0x7f) {
            qsizetype end = i;
            while (end < n && (sql[end].isLetterOrNumber() || sql[end] == QLatin1Char('_') ||
                               sql[end] == QLatin1Char('$') || sql[end].unicode() > 0x7f))
                ++end;
            tokens.append({Token::Word, sql.mid(i, end - i)});
            i = end;
        } else {
            tokens.append({Token::Mark, QString(c)});
            ++i;
        }
    }
    return tokens;
}

bool IsWord(const QList<Token>& tokens, qsizetype at, const char* word) {
    return at < tokens.size() && tokens[at].kind == Token::Word &&
           tokens[at].text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
}

bool IsMark(const QList<Token>& tokens, qsizetype at, char mark) {
    return at < tokens.size() && tokens[at].kind == Token::Mark &&
           tokens[at].text == QLatin1Char(mark);
}

QString NotReadOnly() {
    return StoreText::tr("Only a statement that reads is run here.");
}

// "PRAGMA [schema.]name [(argument)]" with name a pragma that reads.
QString PragmaProblem(const QList<Token>& tokens, qsizetype at) {
    if (at + 1 < tokens.size() && IsMark(tokens, at + 1, '.'))
        at += 2;
    if (at >= tokens.size() || tokens[at].kind == Token::Mark)
        return NotReadOnly();
    QString name = tokens[at].text;
    if (tokens[at].kind == Token::Quoted)
        name = name.mid(1, name.size() - 2);
    ++at;
    const bool hasArgument = IsMark(tokens, at, '(');
    if (hasArgument) {
        at += 2;
        if (!IsMark(tokens, at, ')'))
            return NotReadOnly();
        ++at;
    }
    if (at < tokens.size() || !PragmaReads(name.toUtf8(), hasArgument))
        return StoreText::tr("Only a pragma that reads is run here, not \"%1\".").arg(name);
    return {};
}

} // namespace

QString ReadOnlyTextProblem(const QString& sql) {
    QString problem;
    QList<Token> tokens = Tokens(sql, problem);
    if (!problem.isEmpty())
        return problem;
    // One statement: only further ';' may follow the first one.
    qsizetype end = 0;
    while (end < tokens.size() && !IsMark(tokens, end, ';'))
        ++end;
    for (qsizetype i = end; i < tokens.size(); ++i)
        if (!IsMark(tokens, i, ';'))
            return StoreText::tr("Give one statement only.");
    tokens.resize(end);
    if (tokens.isEmpty())
        return StoreText::tr("No statement given.");

    qsizetype at = 0;
    if (IsWord(tokens, at, "explain")) {
        ++at;
        if (IsWord(tokens, at, "query") && IsWord(tokens, at + 1, "plan"))
            at += 2;
    }
    if (IsWord(tokens, at, "select") || IsWord(tokens, at, "with"))
        return {};
    if (IsWord(tokens, at, "pragma"))
        return PragmaProblem(tokens, at + 1);
    return NotReadOnly();
}

Statement PrepareReadOnlyQuery(Connection& connection, const QString& sql) {
    if (const QString problem = ReadOnlyTextProblem(sql); !problem.isEmpty())
        throw StoreError(problem);
    // The text passed; the engine's own view guards what it prepares.
    sqlite3_set_authorizer(connection.handle(), Authorize, nullptr);
    Statement statement = connection.prepare(sql);
    if (!statement.handle())
        throw StoreError(StoreText::tr("No statement given."));
    if (!sqlite3_stmt_readonly(statement.handle()))
        throw StoreError(NotReadOnly());
    return statement;
}

} // namespace trv
