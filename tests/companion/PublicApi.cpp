#include "PublicApi.h"

#include <QRegularExpression>

namespace {

const QSet<QString> kModifiers = {"public",    "protected",  "static",       "final",
                                  "abstract",  "deprecated", "synchronized", "native",
                                  "transient", "volatile",   "default"};

QString WithoutGenerics(QString type) {
    static const QRegularExpression generic(QStringLiteral("<[^<>]*>"));
    while (type.contains(QLatin1Char('<')))
        type.remove(generic);
    return type.trimmed();
}

// A line without its annotations, "@NonNull" or "@Dimension(unit=...)".
QString WithoutAnnotations(QString line) {
    static const QRegularExpression annotation(
        QStringLiteral("@(?!interface\\b)[\\w.]+(?:\\([^()]*\\))?\\s*"));
    return line.remove(annotation);
}

// The words of a declaration, without its modifiers.
QStringList Words(const QString& declaration) {
    QStringList words;
    for (const QString& word : declaration.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (!kModifiers.contains(word))
            words << word;
    return words;
}

} // namespace

QString PublicApi::descriptor(QString type) {
    type = WithoutGenerics(type);
    QString arrays;
    if (type.endsWith(QLatin1String("...")))
        type.chop(3), arrays += QLatin1Char('[');
    while (type.endsWith(QLatin1String("[]")))
        type.chop(2), arrays += QLatin1Char('[');
    static const QHash<QString, QString> primitives = {
        {"void", "V"}, {"boolean", "Z"}, {"byte", "B"},  {"char", "C"},  {"short", "S"},
        {"int", "I"},  {"long", "J"},    {"float", "F"}, {"double", "D"}};
    if (primitives.contains(type))
        return arrays + primitives.value(type);
    // Packages are lower case, classes start with a capital; a nested
    // class follows its outer class after a point.
    const QStringList parts = type.split(QLatin1Char('.'));
    // One word: a type parameter ("T"), erased to Object, or a java.lang
    // class the later lists write without its package ("String").
    if (parts.size() == 1)
        return arrays + (type.size() == 1
                             ? QStringLiteral("Ljava/lang/Object;")
                             : QStringLiteral("Ljava/lang/") + type + QLatin1Char(';'));
    QStringList package, nested;
    for (const QString& part : parts)
        (nested.isEmpty() && part.at(0).isLower() ? package : nested) << part;
    return arrays + QLatin1Char('L') + package.join(QLatin1Char('/')) + QLatin1Char('/') +
           nested.join(QLatin1Char('$')) + QLatin1Char(';');
}

PublicApi::PublicApi(const QString& text, QStringList* errors) {
    static const QRegularExpression packageLine(QStringLiteral("^package ([\\w.]+) \\{$"));
    static const QRegularExpression classLine(
        QStringLiteral("^(.*?)\\b(class|interface|enum|@interface) ([\\w.]+)"
                       "(?: extends ([\\w.<>, ]+?))?(?: implements ([\\w.<> ,]+?))? \\{$"));
    static const QRegularExpression memberLine(
        QStringLiteral("^(ctor|method|field) (.*?)(?: throws [\\w., ]+)?;(?: //.*)?$"));
    QString package, current;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        const QString line = WithoutAnnotations(lines.at(n)).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) ||
            line.startsWith(QLatin1String("//")) || line == QLatin1String("}"))
            continue;
        QRegularExpressionMatch m;
        if ((m = packageLine.match(line)).hasMatch()) {
            package = m.captured(1);
            continue;
        }
        if ((m = classLine.match(line)).hasMatch()) {
            current = descriptor(package + QLatin1Char('.') + m.captured(3));
            classes_.insert(current);
            QStringList supers;
            for (const QString& list : {m.captured(4), m.captured(5)})
                for (const QString& name :
                     WithoutGenerics(list).split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts))
                    supers << descriptor(name);
            if (m.captured(2) != QLatin1String("interface") && supers.isEmpty() &&
                current != QLatin1String("Ljava/lang/Object;"))
                supers << QStringLiteral("Ljava/lang/Object;");
            supers_.insert(current, supers);
            continue;
        }
        if ((m = memberLine.match(line)).hasMatch() && !current.isEmpty()) {
            const QString kind = m.captured(1);
            QString declaration = m.captured(2);
            if (kind == QLatin1String("field")) {
                declaration = declaration.section(QLatin1String(" = "), 0, 0);
                const QStringList words = Words(declaration);
                if (words.size() == 2) {
                    members_[current].insert(words.at(1) + QLatin1Char(':') +
                                             descriptor(words.at(0)));
                    continue;
                }
            } else {
                const qsizetype open = declaration.indexOf(QLatin1Char('('));
                const QStringList head = Words(WithoutGenerics(declaration.left(open)));
                QString params = declaration.mid(open + 1);
                params.chop(1);
                QString args;
                for (const QString& param :
                     WithoutGenerics(params).split(QLatin1Char(','), Qt::SkipEmptyParts))
                    args += descriptor(param.trimmed().section(QLatin1Char(' '), 0, 0));
                if (kind == QLatin1String("ctor") && !head.isEmpty()) {
                    members_[current].insert(QStringLiteral("<init>:(") + args +
                                             QStringLiteral(")V"));
                    continue;
                }
                if (head.size() >= 2) {
                    members_[current].insert(head.last() + QStringLiteral(":(") + args +
                                             QLatin1Char(')') +
                                             descriptor(head.at(head.size() - 2)));
                    continue;
                }
            }
        }
        if (errors)
            errors->append(QStringLiteral("line %1: %2").arg(n + 1).arg(line));
    }
}

bool PublicApi::has(const QString& reference) const {
    if (!reference.contains(QLatin1String(";.")))
        return classes_.contains(reference);
    const QString owner = reference.section(QLatin1String(";."), 0, 0) + QLatin1Char(';');
    const QString member = reference.section(QLatin1String(";."), 1);
    if (member.startsWith(QLatin1String("<init>:"))) // constructors are not inherited
        return members_.value(owner).contains(member);
    // Through every class it extends or implements.
    QStringList open{owner};
    QSet<QString> seen;
    while (!open.isEmpty()) {
        const QString type = open.takeFirst();
        if (seen.contains(type))
            continue;
        seen.insert(type);
        if (members_.value(type).contains(member))
            return true;
        open << supers_.value(type);
    }
    return false;
}
