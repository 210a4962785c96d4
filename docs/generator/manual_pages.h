#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// One page of the manual as its Markdown source declares it. The first line of every page is an
// HTML comment that the repository's renderer hides:
//   <!-- help: title=Box text; ids=33033,34053; keywords=Box Text;typing -->
// `ids` are the editor's command ids whose help topic the page is; `keywords` go into the index.
struct ManualPage {
    QString file;   // "box-text.md"
    QString title;  // the comment's title, else the first "# " heading
    QList<int> ids; // command ids this page is the topic of
    QStringList keywords;
    QString markdown; // the source without the comment line
};

// Reads the help comment and the rest of a page. Errors (a missing comment, a malformed id) are
// appended to `errors` as "file: message".
ManualPage ParseManualPage(const QString& file, const QString& source, QStringList& errors);

// The contents tree: the nested list of links of the contents page (README.md), by indentation.
struct TocEntry {
    QString title;
    QString file; // "editing.md"
    std::vector<TocEntry> children;
};
std::vector<TocEntry> ParseContents(const QString& markdown);

// The local link targets of a page ("files.md", "files.md#outline-text", "images/x.png"), external
// links (with a scheme) left out.
QStringList LocalLinks(const QString& markdown);

// The page's Markdown with every link to a page "x.md" pointing at "x.html" instead (README.md at
// "index.html"), fragments kept.
QString HtmlLinks(const QString& markdown);
// The output name of a page: README.md is index.html, every other x.md is x.html.
QString HtmlName(const QString& file);

// Every check the manual must pass before it is built: each local link names a page or file that
// exists (`exists` answers for a name relative to the manual folder), every page is in the
// contents, and no command id is the topic of two pages. Returns the errors, empty when it passes.
QStringList CheckManual(const std::vector<ManualPage>& pages, const std::vector<TocEntry>& contents,
                        bool (*exists)(const QString& name, const QString& folder), const QString& folder);
