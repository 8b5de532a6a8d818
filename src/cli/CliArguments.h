#pragma once

#include "app/Error.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace trv::cli {

// The tool's own texts (messages, help) are translated in this context.
class CliText {
    Q_DECLARE_TR_FUNCTIONS(TextroveCli)
};

// Wrong usage: the tool prints the message and its usage text, exit status 2.
class UsageError : public Error {
public:
    using Error::Error;
};

// The words after the command: "--name value" or "--name=value" options,
// bare "--flag"s and positional words. Each command says which it takes.
class CliArguments {
public:
    CliArguments(const QStringList& words, const QSet<QString>& valueOptions,
                 const QSet<QString>& flags);

    bool has(const QString& name) const;
    QString value(const QString& name) const; // empty when absent
    const QStringList& positional() const { return positional_; }

    // Raises UsageError unless exactly one of names is given.
    QString exactlyOne(const QStringList& names) const;
    // Raises UsageError when more than one of names is given.
    void atMostOne(const QStringList& names) const;
    // The value of name as a whole number in [low, high]; fallback when absent.
    int number(const QString& name, int low, int high, int fallback) const;

private:
    QHash<QString, QString> values_;
    QSet<QString> flags_;
    QStringList positional_;
};

} // namespace trv::cli
