/*
 * Converts one Markdown page to roff in a single pass over its lines, testing each line for the
 * block forms in a fixed order: fence, comment, headings, table row, list item, plain text. Two
 * flags carry state from line to line: whether a code block is open and whether the current table
 * has had its first row. Running text goes through Inline, which relies on Escaped, while code
 * lines are just escaped.
 */
#include "man_page.h"

#include <QRegularExpression>
#include <QStringList>

namespace {
// Roff reads a backslash as an escape and a leading dot or quote as a request.
QString Escaped(QString text)
{
    // Backslashes come first, because the later steps insert backslashes of their own: `a-b\c`
    // becomes `a-b\ec` and then `a\-b\ec`.
    text.replace(u'\\', QStringLiteral("\\e"));
    text.replace(u'-', QStringLiteral("\\-"));
    if (text.startsWith(u'.') || text.startsWith(u'\''))
        text.prepend(QStringLiteral("\\&"));
    return text;
}

// Inline Markdown: `code` in bold, **strong** in bold, links as their text.
QString Inline(const QString& text)
{
    static const QRegularExpression link(QStringLiteral(R"(\[([^\]]+)\]\([^)]*\))"));
    static const QRegularExpression code(QStringLiteral(R"(`([^`]+)`)"));
    static const QRegularExpression strong(QStringLiteral(R"(\*\*([^*]+)\*\*)"));
    QString t = text;
    // Links go before Escaped so that its check for a leading dot sees the text that will start
    // the line; the font codes go after it, or their backslashes would be escaped too.
    t.replace(link, QStringLiteral("\\1"));
    t = Escaped(t);
    t.replace(code, QStringLiteral("\\fB\\1\\fR"));
    t.replace(strong, QStringLiteral("\\fB\\1\\fR"));
    return t;
}
} // namespace

QString ManPage(const QString& name, const QString& markdown, const QString& version, const QString& date)
{
    QStringList out;
    out << QStringLiteral(".TH %1 1 \"%2\" \"Orvanelle %3\" \"Orvanelle manual\"")
               .arg(name.toUpper(), date, version);
    bool inCode = false;
    bool headerRowSeen = false;
    for (const QString& raw : markdown.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(QStringLiteral("```"))) {
            out << (inCode ? QStringLiteral(".fi\n.RE") : QStringLiteral(".RS 4\n.nf"));
            inCode = !inCode;
            continue;
        }
        if (inCode) {
            out << Escaped(raw);
            continue;
        }
        if (line.startsWith(QStringLiteral("<!--")))
            continue;
        if (line.startsWith(QStringLiteral("# "))) {
            const QString title = line.mid(2);
            const qsizetype colon = title.indexOf(u':');
            const QString summary = colon < 0 ? title : title.mid(colon + 1).trimmed();
            out << QStringLiteral(".SH NAME") << Escaped(name) + QStringLiteral(" \\- ") + Inline(summary);
            continue;
        }
        if (line.startsWith(QStringLiteral("## "))) {
            out << QStringLiteral(".SH ") + Escaped(line.mid(3).toUpper());
            headerRowSeen = false;
            continue;
        }
        if (line.startsWith(u'|')) {
            if (line.contains(QStringLiteral("---")))
                continue;
            // Cutting the outer bars from "| a | b | c |" leaves three cells: "a" becomes the tag
            // under .TP and "b; c" its text.
            QStringList cells = line.mid(1, line.size() - 2).split(u'|');
            for (QString& cell : cells)
                cell = Inline(cell.trimmed());
            // The first row of a table names its columns; the others are its entries.
            out << QStringLiteral(".TP\n") + (headerRowSeen ? QString() : QStringLiteral(".B ")) +
                       cells.takeFirst()
                << cells.join(QStringLiteral("; "));
            headerRowSeen = true;
            continue;
        }
        // A line that is not a table row ends the table, so the first row of the next one is
        // treated as its header again.
        headerRowSeen = false;
        if (line.startsWith(QStringLiteral("- "))) {
            out << QStringLiteral(".IP \\(bu 2") << Inline(line.mid(2));
            continue;
        }
        out << (line.isEmpty() ? QStringLiteral(".PP") : Inline(line));
    }
    return out.join(u'\n') + u'\n';
}
