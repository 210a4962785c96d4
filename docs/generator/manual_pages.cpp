/*
 * Reads the manual's Markdown into page records and a contents tree, rewrites page links for the
 * HTML output and checks the manual as a whole. ParseManualPage splits the help comment from the
 * text, and ParseContents turns the nested list into the tree; CheckManual then compares the two,
 * using LocalLinks for the targets each page names. Problems are collected as text rather than
 * stopping the work, so one run can report many.
 */
#include "manual_pages.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <functional>

namespace {
const QRegularExpression s_comment(QStringLiteral(R"(^<!--\s*help:(.*)-->\s*$)"));
const QRegularExpression s_link(QStringLiteral(R"(\]\(([^)\s]+)\))"));
const QRegularExpression s_tocLine(QStringLiteral(R"(^( *)[-*] \[([^\]]+)\]\(([^)]+)\))"));

bool IsExternal(const QString& target)
{
    return target.contains(QStringLiteral("://")) || target.startsWith(QStringLiteral("mailto:"));
}

QString WithoutFragment(const QString& target)
{
    const qsizetype hash = target.indexOf(u'#');
    return hash < 0 ? target : target.left(hash);
}

void CollectFiles(const std::vector<TocEntry>& entries, QSet<QString>& files)
{
    for (const TocEntry& e : entries) {
        files.insert(e.file);
        CollectFiles(e.children, files);
    }
}
} // namespace

ManualPage ParseManualPage(const QString& file, const QString& source, QStringList& errors)
{
    ManualPage page;
    page.file = file;
    const qsizetype newline = source.indexOf(u'\n');
    const QString first = newline < 0 ? source : source.left(newline);
    const QRegularExpressionMatch m = s_comment.match(first.trimmed());
    if (!m.hasMatch()) {
        errors << file + QStringLiteral(": the first line is not a help comment");
        // Without the comment the whole source is kept as Markdown, so CheckManual can still
        // examine the page's links.
        page.markdown = source;
        return page;
    }
    page.markdown = newline < 0 ? QString() : source.mid(newline + 1);
    // For "title=Box text; ids=33033,34053; keywords=Box Text;typing" the parts are title, ids,
    // keywords and a bare "typing", which joins the keywords. A later keyword holding an equals
    // sign would be read as a key.
    for (const QString& part : m.captured(1).split(u';', Qt::SkipEmptyParts)) {
        const qsizetype eq = part.indexOf(u'=');
        if (eq < 0) {
            // A keyword list's later entries follow the last "keywords=" without a key of their own.
            if (!page.keywords.isEmpty())
                page.keywords << part.trimmed();
            continue;
        }
        const QString key = part.left(eq).trimmed();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == QStringLiteral("title")) {
            page.title = value;
        } else if (key == QStringLiteral("ids")) {
            for (const QString& id : value.split(u',', Qt::SkipEmptyParts)) {
                bool ok = false;
                const int n = id.trimmed().toInt(&ok);
                // toInt also clears ok when the number does not fit an int. A bad id is reported
                // and left out, and the ones after it are still read.
                if (!ok || n <= 0)
                    errors << file + QStringLiteral(": bad command id \"") + id + u'"';
                else
                    page.ids << n;
            }
        } else if (key == QStringLiteral("keywords")) {
            page.keywords << value;
        } else {
            errors << file + QStringLiteral(": unknown key \"") + key + u'"';
        }
    }
    if (page.title.isEmpty()) {
        for (const QString& line : page.markdown.split(u'\n')) {
            if (line.startsWith(QStringLiteral("# "))) {
                page.title = line.mid(2).trimmed();
                break;
            }
        }
    }
    if (page.title.isEmpty())
        errors << file + QStringLiteral(": no title");
    return page;
}

std::vector<TocEntry> ParseContents(const QString& markdown)
{
    std::vector<TocEntry> roots;
    // The chain of open entries by indentation: a deeper line is a child of the last shallower one.
    std::vector<std::pair<qsizetype, std::vector<TocEntry>*>> open{{-1, &roots}};
    for (const QString& line : markdown.split(u'\n')) {
        const QRegularExpressionMatch m = s_tocLine.match(line);
        if (!m.hasMatch() || IsExternal(m.captured(3)))
            continue;
        const qsizetype indent = m.capturedLength(1);
        // Entries at the same or a greater depth are closed before the push below. Besides finding
        // the parent, this keeps the pointers valid: push_back may move the elements of siblings,
        // and no open pointer then refers to the children of one of them. With indents 0, 2, 2, 0
        // the two middle entries become children of the first, and the last becomes a second root.
        while (open.size() > 1 && open.back().first >= indent)
            open.pop_back();
        std::vector<TocEntry>& siblings = *open.back().second;
        siblings.push_back({m.captured(2), WithoutFragment(m.captured(3)), {}});
        open.emplace_back(indent, &siblings.back().children);
    }
    return roots;
}

QStringList LocalLinks(const QString& markdown)
{
    QStringList links;
    bool inCode = false;
    for (const QString& line : markdown.split(u'\n')) {
        // Fence lines toggle the state; links inside a fenced block are not collected, since they
        // are shown as text rather than followed.
        if (line.trimmed().startsWith(QStringLiteral("```"))) {
            inCode = !inCode;
            continue;
        }
        if (inCode)
            continue;
        for (const QRegularExpressionMatch& m : s_link.globalMatch(line)) {
            const QString target = m.captured(1);
            if (!IsExternal(target) && !target.startsWith(u'#'))
                links << target;
        }
    }
    return links;
}

QString HtmlName(const QString& file)
{
    if (file == QStringLiteral("README.md"))
        return QStringLiteral("index.html");
    return file.endsWith(QStringLiteral(".md")) ? file.chopped(3) + QStringLiteral(".html") : file;
}

QString HtmlLinks(const QString& markdown)
{
    static const QRegularExpression pageLink(QStringLiteral(R"(\]\(([A-Za-z0-9_.-]+\.md)(#[^)]*)?\))"));
    // Only the page name changes, so each match is rewritten by hand around its first capture.
    QString result;
    qsizetype last = 0;
    // For "(files.md#outline-text)" the text up to the name is copied, "files.html" is added, and
    // copying resumes at "#outline-text". Names with a slash or colon do not match, which leaves
    // web addresses ending in .md alone.
    for (const QRegularExpressionMatch& m : pageLink.globalMatch(markdown)) {
        result += markdown.mid(last, m.capturedStart(1) - last);
        result += HtmlName(m.captured(1));
        last = m.capturedEnd(1);
    }
    result += markdown.mid(last);
    return result;
}

QStringList CheckManual(const std::vector<ManualPage>& pages, const std::vector<TocEntry>& contents,
                        bool (*exists)(const QString& name, const QString& folder), const QString& folder)
{
    QStringList errors;
    QSet<QString> inContents;
    CollectFiles(contents, inContents);
    QMap<int, QString> topicOf;
    for (const ManualPage& page : pages) {
        for (const QString& link : LocalLinks(page.markdown)) {
            const QString target = WithoutFragment(link);
            if (!target.isEmpty() && !exists(target, folder))
                errors << page.file + QStringLiteral(": broken link \"") + link + u'"';
        }
        if (page.file != QStringLiteral("README.md") && !inContents.contains(page.file))
            errors << page.file + QStringLiteral(": not in the contents of README.md");
        // The first page to claim an id keeps it; a later claim is reported against that page,
        // even a repeat within the same page.
        for (int id : page.ids) {
            if (topicOf.contains(id))
                errors << page.file + QStringLiteral(": command ") + QString::number(id) +
                              QStringLiteral(" is already the topic of ") + topicOf[id];
            else
                topicOf.insert(id, page.file);
        }
    }
    // s_link skips targets with a space while s_tocLine accepts them, so for such an entry this
    // loop is what finds a missing page. The set has no fixed order, so neither have these
    // messages.
    for (const QString& file : inContents) {
        if (!exists(file, folder))
            errors << QStringLiteral("README.md: the contents name a missing page \"") + file + u'"';
    }
    return errors;
}
