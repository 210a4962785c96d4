// ov_make_manual SOURCE_DIR OUT_DIR VERSION [SHOTS_DIR]: checks the manual's Markdown pages and writes their
// HTML, the Qt Help project and collection project that qhelpgenerator turns into the help the
// editor shows, and the manual pages orvanelle.1 and ovchart.1. Fails (exit 1) on any broken link,
// a page missing from the contents or a command id claimed by two pages, so the manual cannot
// quietly go stale. Pictures come from SOURCE_DIR/images, replaced by those of SHOTS_DIR (the
// screenshots of this build) where both have one.
#include "man_page.h"
#include "manual_pages.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextDocument>
#include <QXmlStreamWriter>

#include <cstdio>

namespace {
// Resolves the name against the folder, so a link such as "images/x.png" is looked up inside the
// manual's source. It has the signature of CheckManual's `exists` parameter, and main passes it
// there.
bool Exists(const QString& name, const QString& folder)
{
    return QFileInfo::exists(QDir(folder).filePath(name));
}

// A short write counts as a failure just as a failed open does. The message is printed here, so
// callers only have to stop and return 1.
bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "ov_make_manual: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QByteArray PageHtml(const ManualPage& page)
{
    QTextDocument document;
    // Links are rewritten while the page is still Markdown, so the HTML that toHtml produces
    // already points at the .html names main gives the pages.
    document.setMarkdown(HtmlLinks(page.markdown), QTextDocument::MarkdownDialectGitHub);
    document.setMetaInformation(QTextDocument::DocumentTitle, page.title);
    return document.toHtml().toUtf8();
}

// Nests one section element per entry by calling itself between the start and the end element; an
// entry without children ends the recursion, as its empty list writes nothing.
void WriteToc(QXmlStreamWriter& xml, const std::vector<TocEntry>& entries)
{
    for (const TocEntry& e : entries) {
        xml.writeStartElement(QStringLiteral("section"));
        xml.writeAttribute(QStringLiteral("title"), e.title);
        xml.writeAttribute(QStringLiteral("ref"), HtmlName(e.file));
        WriteToc(xml, e.children);
        xml.writeEndElement();
    }
}

// Builds the help project's text in memory. The pages must not be empty and the contents page must
// come first, since the root section takes its title from pages.front(). The paths are relative to
// the output folder, where main puts the project next to the pages.
QByteArray HelpProject(const std::vector<ManualPage>& pages, const std::vector<TocEntry>& contents,
                       const QStringList& images)
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("QtHelpProject"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    xml.writeTextElement(QStringLiteral("namespace"), QStringLiteral("org.orvanelle.manual"));
    xml.writeTextElement(QStringLiteral("virtualFolder"), QStringLiteral("manual"));
    xml.writeStartElement(QStringLiteral("filterSection"));
    xml.writeStartElement(QStringLiteral("toc"));
    xml.writeStartElement(QStringLiteral("section"));
    xml.writeAttribute(QStringLiteral("title"), pages.front().title);
    xml.writeAttribute(QStringLiteral("ref"), QStringLiteral("index.html"));
    WriteToc(xml, contents);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("keywords"));
    for (const ManualPage& page : pages) {
        // With the title "Box text", the ids 33033 and 34053 and the keywords "Box Text" and
        // "typing", a page gets five keyword elements: the title, the two keywords, and the title
        // twice more with the ids command.33033 and command.34053.
        auto keyword = [&](const QString& name, const QString& id) {
            xml.writeStartElement(QStringLiteral("keyword"));
            xml.writeAttribute(QStringLiteral("name"), name);
            if (!id.isEmpty())
                xml.writeAttribute(QStringLiteral("id"), id);
            xml.writeAttribute(QStringLiteral("ref"), HtmlName(page.file));
            xml.writeEndElement();
        };
        keyword(page.title, {});
        for (const QString& k : page.keywords)
            keyword(k, {});
        // Context help finds a command's topic by this identifier.
        for (int id : page.ids)
            keyword(page.title, QStringLiteral("command.%1").arg(id));
    }
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("files"));
    for (const ManualPage& page : pages)
        xml.writeTextElement(QStringLiteral("file"), HtmlName(page.file));
    for (const QString& image : images)
        xml.writeTextElement(QStringLiteral("file"), image);
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

// The input name has to match the orvanelle.qhp that main writes beside this file, and the
// registered .qch has to be the one the generate step puts out.
QByteArray CollectionProject()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<QHelpCollectionProject version=\"1.0\">\n"
           "  <docFiles>\n"
           "    "
           "<generate><file><input>orvanelle.qhp</input><output>orvanelle.qch</output></file></generate>\n"
           "    <register><file>orvanelle.qch</file></register>\n"
           "  </docFiles>\n"
           "</QHelpCollectionProject>\n";
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: ov_make_manual SOURCE_DIR OUT_DIR VERSION [SHOTS_DIR]\n");
        return 1;
    }
    // Markdown import needs the font machinery, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Constructing the application loads the platform plugin, so QT_QPA_PLATFORM has to be set
    // before this line.
    QGuiApplication app(argc, argv);
    const QString source = QString::fromLocal8Bit(argv[1]);
    const QDir out(QString::fromLocal8Bit(argv[2]));
    const QString version = QString::fromLocal8Bit(argv[3]);
    const QString shots = argc == 5 ? QString::fromLocal8Bit(argv[4]) : QString();

    QStringList errors;
    std::vector<ManualPage> pages;
    QStringList names = QDir(source).entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name);
    // README.md is taken out of the sorted list and put first, because pages.front() is later read
    // as the contents page.
    names.removeAll(QStringLiteral("README.md"));
    names.prepend(QStringLiteral("README.md"));
    for (const QString& name : names) {
        QFile file(QDir(source).filePath(name));
        if (!file.open(QIODevice::ReadOnly)) {
            errors << name + QStringLiteral(": cannot be read");
            continue;
        }
        pages.push_back(ParseManualPage(name, QString::fromUtf8(file.readAll()), errors));
    }
    const std::vector<TocEntry> contents = ParseContents(pages.front().markdown);
    errors << CheckManual(pages, contents, Exists, source);
    // Parse errors and check errors are in one list by now, and nothing has been written yet: a
    // manual with errors leaves the output folder untouched.
    if (!errors.isEmpty()) {
        for (const QString& e : errors)
            std::fprintf(stderr, "ov_make_manual: %s\n", qPrintable(e));
        return 1;
    }

    if (!out.mkpath(QStringLiteral("man")))
        return 1;
    for (const ManualPage& page : pages) {
        if (!Write(out.filePath(HtmlName(page.file)), PageHtml(page)))
            return 1;
    }
    QStringList images;
    const QDir imageDir(QDir(source).filePath(QStringLiteral("images")));
    for (const QString& image : imageDir.entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        out.mkpath(QStringLiteral("images"));
        // SOURCE_DIR/images decides which pictures there are; a screenshot replaces the one with
        // the same name, and a screenshot without a counterpart there is not copied.
        const QString fresh = shots.isEmpty() ? QString() : QDir(shots).filePath(image);
        const QString from = !fresh.isEmpty() && QFileInfo::exists(fresh) ? fresh : imageDir.filePath(image);
        const QString target = out.filePath(QStringLiteral("images/") + image);
        // QFile::copy does not overwrite, so a picture left by an earlier run would make it fail.
        QFile::remove(target);
        if (!QFile::copy(from, target))
            return 1;
        images << QStringLiteral("images/") + image;
    }
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    for (const char* program : {"orvanelle", "ovchart"}) {
        const QString name = QString::fromLatin1(program);
        for (const ManualPage& page : pages) {
            // Write runs only for the page whose name matches, orvanelle.md giving
            // man/orvanelle.1; the whole condition is true, and the run ends, when that write
            // fails.
            if (page.file == name + QStringLiteral(".md") &&
                !Write(out.filePath(QStringLiteral("man/") + name + QStringLiteral(".1")),
                       ManPage(name, page.markdown, version, date).toUtf8()))
                return 1;
        }
    }
    // The collection project is written only once the help project is, and a failure of either
    // gives exit code 1.
    return Write(out.filePath(QStringLiteral("orvanelle.qhp")), HelpProject(pages, contents, images)) &&
                   Write(out.filePath(QStringLiteral("orvanelle.qhcp")), CollectionProject())
               ? 0
               : 1;
}
