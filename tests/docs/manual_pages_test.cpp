// The manual's checks and conversions: help comments, the contents tree, link rewriting and the
// refusals that keep the built help from going stale.
#include "man_page.h"
#include "manual_pages.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {
// The file names InSet accepts. A test fills the set before it hands InSet to CheckManual.
QSet<QString> s_files;

// Looks the name up as it is written and ignores the second argument.
bool InSet(const QString& name, const QString&)
{
    return s_files.contains(name);
}

// Parses a page that is expected to be valid. An error fails the test with its text, but the page
// is still returned.
ManualPage Page(const QString& file, const QString& source)
{
    QStringList errors;
    ManualPage page = ParseManualPage(file, source, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    return page;
}
} // namespace

TEST(ManualPages, HelpCommentGivesTitleIdsAndKeywords)
{
    const ManualPage page =
        Page("box-text.md",
             "<!-- help: title=Box text; ids=33033,34053; keywords=Box Text;typing -->\n# Typing\nbody\n");
    EXPECT_EQ(page.title, "Box text");
    EXPECT_EQ(page.ids, QList<int>({33033, 34053}));
    EXPECT_EQ(page.keywords, QStringList({"Box Text", "typing"}));
    EXPECT_EQ(page.markdown, "# Typing\nbody\n");
    // Without a title in the help comment the first heading supplies it.
    EXPECT_EQ(Page("a.md", "<!-- help: keywords=x -->\n# Heading title\n").title, "Heading title");

    QStringList errors;
    // Both calls append to the same list: one error for the absent help comment, one for "12a",
    // which is no number.
    ParseManualPage("b.md", "# No comment\n", errors);
    ParseManualPage("c.md", "<!-- help: ids=12a -->\n# T\n", errors);
    EXPECT_EQ(errors.size(), 2) << errors.join(u'\n').toStdString();
}

TEST(ManualPages, ContentsNestByIndentation)
{
    // Two spaces of indentation make B and C children of A. The web link gets no entry, so two
    // top-level entries remain, not three.
    const std::vector<TocEntry> toc =
        ParseContents("- [A](a.md)\n  - [B](b.md#x)\n  - [C](c.md)\n- [D](d.md)\n"
                      "- [Web](https://example.org)\n");
    ASSERT_EQ(toc.size(), 2u);
    EXPECT_EQ(toc[0].file, "a.md");
    ASSERT_EQ(toc[0].children.size(), 2u);
    EXPECT_EQ(toc[0].children[0].file, "b.md") << "the fragment is not part of the page";
    EXPECT_EQ(toc[1].title, "D");
}

TEST(ManualPages, LinksPointAtTheHtmlPages)
{
    // A fragment survives the change of extension, README.md becomes index.html, and a web address
    // stays as it is even when it ends in .md.
    EXPECT_EQ(HtmlLinks("See [x](files.md#outline-text), [home](README.md) and [w](https://a.md/b)."),
              "See [x](files.html#outline-text), [home](index.html) and [w](https://a.md/b).");
    // Only links to local files are collected, pictures included. Fragments within the page, web
    // addresses and anything inside a code fence are left out.
    EXPECT_EQ(
        LocalLinks("[a](a.md) [b](#top) [c](http://x)\n```\n[d](inside-code.md)\n```\n![p](images/p.png)"),
        QStringList({"a.md", "images/p.png"}));
}

TEST(ManualPages, CheckRefusesBrokenLinksMissingPagesAndSharedTopics)
{
    s_files = {"README.md", "a.md", "b.md"};
    const std::vector<ManualPage> pages = {
        Page("README.md", "<!-- help: ids=1 -->\n# M\n- [A](a.md)\n"),
        Page("a.md", "<!-- help: ids=2 -->\n# A\n[gone](gone.md) [b](b.md)\n"),
        Page("b.md", "<!-- help: ids=2 -->\n# B\n"),
    };
    // b.md is in the file set, so the link to it from a.md is good, but the contents list only
    // a.md. Command 2 belongs to the first page that claims it, so the later page is reported.
    const QStringList errors = CheckManual(pages, ParseContents(pages[0].markdown), InSet, {});
    EXPECT_EQ(errors, QStringList({"a.md: broken link \"gone.md\"", "b.md: not in the contents of README.md",
                                   "b.md: command 2 is already the topic of a.md"}));
}

TEST(ManPage, SectionsCodeAndEscapes)
{
    const QString roff =
        ManPage("ovchart",
                "# ovchart: charts in scripts\n\n## Exit codes\n\n| Code | Meaning |\n|---|---|\n"
                "| 0 | done |\n\n```\novchart -x \\n\n```\n- **new** writes\n",
                "1.0", "2026-01-01");
    EXPECT_TRUE(roff.startsWith(".TH OVCHART 1 \"2026-01-01\" \"Orvanelle 1.0\""));
    EXPECT_TRUE(roff.contains(".SH NAME\novchart \\- charts in scripts"));
    EXPECT_TRUE(roff.contains(".SH EXIT CODES"));
    EXPECT_TRUE(roff.contains(".TP\n.B Code\nMeaning\n.TP\n0\ndone"));
    // The source holds a backslash followed by an n, not a line break. Roff reads a backslash as
    // the start of an escape, so it is written as \e, and the hyphen as \-.
    EXPECT_TRUE(roff.contains(".nf\novchart \\-x \\en\n.fi")) << roff.toStdString();
    EXPECT_TRUE(roff.contains(".IP \\(bu 2\n\\fBnew\\fR writes"));
}
