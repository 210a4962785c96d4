/*
 * Moves charts between the document and disk while keeping the remembered box, the path name and
 * the modified mark in step. Opening and template reading share read(), which replaces the
 * document's contents. Closing goes through saveModified() into save(), which settles the target
 * and kind first, then either hands over to an export or writes the native format. A Cancel from
 * any question or dialog returns false before a file is written.
 */
#include "document_files.h"

#include "model/strings.h"

#include "model/corvanelledoc.h"
#include "model/preferences.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <algorithm>
#include <cctype>

// Only the last four characters count: "plan.OVT" is a template, "plan.ovt.bak" and an empty path
// are charts.
SaveKind saveKindForPath(const std::string& path)
{
    constexpr std::string_view TEMPLATE_EXTENSION = ".ovt";
    // Without this test the subtraction below would wrap around for a short path.
    if (path.size() < TEMPLATE_EXTENSION.size())
        return SaveKind::Chart;
    const std::string_view tail = std::string_view(path).substr(path.size() - TEMPLATE_EXTENSION.size());
    const bool isTemplate =
        std::equal(tail.begin(), tail.end(), TEMPLATE_EXTENSION.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    // The comparison lowers only the path's characters, so the extension constant itself must stay
    // in lower case.
    return isTemplate ? SaveKind::Template : SaveKind::Chart;
}

DocumentFiles::DocumentFiles(COrvanelleDoc& doc, DocumentHost& host, const Preferences& preferences)
    : m_doc(doc), m_host(host), m_preferences(preferences)
{
}

void DocumentFiles::reportError(ChartFileError error, FileAccess access, const std::string& path)
{
    m_host.showError(chartFileMessage(error, access, path));
}

bool DocumentFiles::read(const std::string& path, const char* waitText, bool withMessages)
{
    if (withMessages)
        m_host.setStatusText(formatMessage(waitText, path));
    ChartFileRead file = readChartFile(path, ChartReadOptions{m_preferences.posterOverlap});
    if (withMessages)
        m_host.setStatusText(MSG_IDLE);
    // The old contents go before the result is examined, whether or not the read succeeded.
    // m_remembered points into the old tree and has to be dropped with it.
    m_doc.deleteContents();
    m_remembered = nullptr;
    if (file.error) {
        if (withMessages)
            reportError(*file.error, FileAccess::Read, path);
        return false;
    }
    ChartContents& chart = file.contents;
    // Only ownership of the tree moves; its nodes stay where they are, so chart.remembered still
    // points into it afterwards. The first visible box becomes current, not the remembered one.
    m_doc.m_tree = std::move(chart.tree);
    m_doc.m_template = std::move(chart.settings);
    m_doc.m_converted = chart.converted;
    m_doc.m_current = m_doc.m_tree->firstVisible();
    m_remembered = chart.remembered;
    return true;
}

void DocumentFiles::newDocument()
{
    // Needed here because read() does not run when no template is configured.
    m_remembered = nullptr;
    if (!m_preferences.templateFile.empty() && readTemplateFile(m_preferences.templateFile, true))
        return;
    m_doc.newDocument();
    m_host.setModified(false); // a failed template read left the mark of its loading
}

bool DocumentFiles::openDocument(const std::string& path)
{
    if (!read(path, MSG_WAIT_OPEN_NATIVE, true))
        return false;
    m_host.setModified(false);
    return true;
}

bool DocumentFiles::readTemplateFile(const std::string& path, bool withMessages)
{
    m_doc.deleteContents();
    m_host.setModified(true);
    if (!read(path, MSG_WAIT_OPEN_TEMPLATE, withMessages))
        return false;
    m_host.setModified(false);
    return true;
}

bool DocumentFiles::saveModified()
{
    if (!m_host.isModified())
        return true;
    const std::string path = m_host.pathName();
    switch (m_host.askYesNoCancel(formatMessage(MSG_SAVE_CHANGES, path.empty() ? m_host.title() : path))) {
    case DocumentHost::Answer::Yes:
        // An untitled chart has an empty path, passed on as nullopt so that save() opens the
        // dialog. Cancelling that dialog also stops the close.
        return save(path.empty() ? std::nullopt : std::optional(path), true);
    case DocumentHost::Answer::No:
        return true;
    case DocumentHost::Answer::Cancel:
        return false;
    }
    // Reached only by a value outside the three answers, and treated like Cancel.
    return false;
}

bool DocumentFiles::save(std::optional<std::string> path, bool replaceName)
{
    // Without a path the question is skipped, since the dialog below lets the user pick another
    // name.
    if (m_doc.m_converted && path) {
        switch (m_host.askYesNoCancel(formatMessage(MSG_EARLIER_VERSION, *path))) {
        case DocumentHost::Answer::Yes:
            break;
        case DocumentHost::Answer::No:
            path.reset(); // becomes Save As
            break;
        case DocumentHost::Answer::Cancel:
            return false;
        }
    }
    std::string target;
    SaveKind kind = SaveKind::Chart;
    if (path) {
        target = *path;
        kind = saveKindForPath(target);
    } else {
        const std::string initial = m_host.pathName();
        const std::optional<DocumentHost::SaveChoice> choice =
            m_host.chooseSaveFile(initial, saveKindForPath(initial));
        if (!choice)
            return false;
        target = choice->path;
        // After the dialog the chosen filter decides the kind, whatever extension the path has.
        kind = choice->kind;
    }

    // Stays null for the two native kinds. A new export kind needs a case here, or it would be
    // written as a native file.
    const char* exportWait = nullptr;
    switch (kind) {
    case SaveKind::Chart:
    case SaveKind::Template:
        break;
    case SaveKind::OutlineText:
        exportWait = MSG_WAIT_SAVE_OUTLINE;
        break;
    case SaveKind::TextCommas:
        exportWait = MSG_WAIT_SAVE_COMMAS;
        break;
    case SaveKind::TextTabs:
        exportWait = MSG_WAIT_SAVE_TABS;
        break;
    case SaveKind::Metafile:
        exportWait = MSG_WAIT_SAVE_METAFILE;
        break;
    case SaveKind::PdfPicture:
        exportWait = MSG_WAIT_SAVE_PDF;
        break;
    case SaveKind::SvgPicture:
        exportWait = MSG_WAIT_SAVE_SVG;
        break;
    case SaveKind::PngPicture:
        exportWait = MSG_WAIT_SAVE_PNG;
        break;
    }
    if (exportWait) {
        // Exports keep the document's own name and modified state.
        m_host.setStatusText(formatMessage(exportWait, target));
        const bool exported = m_host.exportChart(kind, target);
        m_host.setStatusText(MSG_IDLE);
        return exported;
    }

    WTemplate& settings = *m_doc.m_template;
    // An empty tree has no box to remember, so a template saved from it skips the settings dialog
    // too.
    if (kind == SaveKind::Chart || m_doc.m_tree->count() == 0) {
        m_remembered = nullptr;
        settings.m_insertDirection = INSERT_LEFT;
    } else {
        const std::optional<std::uint8_t> direction = m_host.askTemplateSettings(settings.m_insertDirection);
        // Cancelling leaves both the insertion direction and the remembered box as they were.
        if (!direction)
            return false;
        settings.m_insertDirection = *direction;
        // Set before the write, which stores this box with its level negated.
        m_remembered = m_doc.m_current;
    }
    m_host.setStatusText(formatMessage(MSG_WAIT_SAVE_NATIVE, target));
    const std::optional<ChartFileError> error = writeChartFile(target, settings, *m_doc.m_tree, m_remembered);
    m_host.setStatusText(MSG_IDLE);
    // On failure the name and the modified mark stay, so closing will still ask to save.
    if (error) {
        reportError(*error, FileAccess::Write, target);
        return false;
    }
    // The converted mark goes together with the name: the document's own file is now in the
    // current schema, and the earlier-version question need not return. With replaceName false,
    // both are kept.
    if (replaceName) {
        m_doc.m_converted = false;
        m_host.setPathName(target);
    }
    m_host.setModified(false);
    return true;
}
