/*
 * Writes a chart as text, one line per box. WriteText picks the boxes and their levels and hands
 * each to a LineWriter, which puts out the fields with the separator and quoting the options call
 * for. WriteTextData and ExportTextFile run that same path into memory or into a file. Either way
 * the writer must be finished before the sink's bytes are used or committed.
 */
#include "text_export.h"

#include "archive_bytes.h"
#include "archive_file.h"
#include "text_fields.h"
#include "text_import.h"
#include "text_stream.h"

#include "model/corvanelledoc.h"
#include "model/date_text.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <memory>
#include <vector>

namespace {

class LineWriter {
public:
    // Holds references only, so everything passed in must outlive the writer. A comma separator
    // has each field quoted; other separators use the WhenLeading rule.
    LineWriter(TextWriter& writer, const WTemplate& settings, const TextExportOptions& options,
               const TextDisplay& display)
        : m_writer(writer), m_settings(settings), m_options(options), m_display(display),
          m_quoting(options.separator == ',' ? FieldQuoting::Always : FieldQuoting::WhenLeading)
    {
    }

    // The three fixed columns must stay in the order in which box() writes level, layout name and
    // marks, or the headings stand over the wrong values.
    void header()
    {
        field(OUTLINE_HEADER);
        m_writer.put(m_options.separator);
        field(LAYOUT_COLUMN);
        m_writer.put(m_options.separator);
        field(MARKS_COLUMN);
        m_writer.put(m_options.separator);
        texts(m_settings.m_fieldNames.size(), [&](std::size_t n) { field(m_settings.m_fieldNames[n]); });
    }

    void box(const WDiagElement& box, unsigned level)
    {
        if (m_options.outline) {
            // number() adds its own separator and field() does not, hence the single explicit put
            // after the name. A box without a layout writes an empty name, which keeps the later
            // columns in place.
            number(level);
            field(box.layout() ? std::string_view(box.layout()->m_name) : std::string_view());
            m_writer.put(m_options.separator);
            number(box.m_marks);
        }
        texts(m_settings.m_fieldNames.size(), [&](std::size_t n) { field(displayed(box, n)); });
    }

private:
    void field(std::string_view text) { WriteField(m_writer, text, m_quoting); }

    // A decimal number and its separator.
    void number(unsigned value)
    {
        // A 32-bit unsigned has at most 10 digits, so 16 characters are enough and the error
        // result of to_chars needs no check.
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        m_writer.put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
        m_writer.put(m_options.separator);
    }

    // count items separated by the separator, then the line end.
    template <typename WriteItem>
    void texts(std::size_t count, WriteItem writeItem)
    {
        // The separator goes before each item but the first, so three fields have two separators.
        // With no fields just the line end is written.
        for (std::size_t n = 0; n < count; ++n) {
            if (n > 0)
                m_writer.put(m_options.separator);
            writeItem(n);
        }
        m_writer.endLine();
    }

    std::string displayed(const WDiagElement& box, std::size_t n) const
    {
        const std::string& text = box.text(n);
        // An outline carries the stored text unchanged; only the other forms show dates as
        // displayed.
        if (m_options.outline || text.empty())
            return text;
        const WTextLayout* placement =
            box.layout() ? box.layout()->fieldLayout(static_cast<int>(n)) : nullptr;
        // Only a field that the box's layout places as a date is formatted; without a layout or a
        // placement the stored text is used.
        if (!placement || placement->m_fieldKind != FK_DATE)
            return text;
        return FormatDateText(text, placement->m_formatCode, m_display.intl, m_display.dateFormat);
    }

    TextWriter& m_writer;
    const WTemplate& m_settings;
    const TextExportOptions& m_options;
    const TextDisplay& m_display;
    FieldQuoting m_quoting;
};

// The selected boxes (or the current box alone) with their re-based levels: a box whose parent is
// written is one level below it, any other box is at level 1. A stack of the visible ancestors of
// the box at hand gives each parent and what was written for it (0: not written).
void writeSelection(LineWriter& lines, WObNTree& tree, const WTreeNode* current)
{
    // The current box matters only when nothing is selected. With neither, no line is written.
    const bool anySelected = tree.selectedCount() > 0;
    const auto isWritten = [&](const WTreeNode* node) {
        return anySelected ? (node->flags & NF_SELECTED) != 0 : node == current;
    };
    if (!anySelected && !current)
        return;
    // `level` is the box's level in the chart, `written` its level in the output.
    struct Ancestor {
        std::uint16_t level;
        unsigned written;
    };
    std::vector<Ancestor> ancestors;
    for (WTreeNode* node = tree.firstVisible(); node; node = WObNTree::nextVisible(node)) {
        // Boxes come parent first, so dropping entries at this level or deeper leaves the parent
        // on top, or nothing for a top box.
        while (!ancestors.empty() && ancestors.back().level >= node->level)
            ancestors.pop_back();
        unsigned written = 0;
        if (isWritten(node)) {
            // With levels 1, 2 and 3 below each other and only the outer two selected, the box at
            // level 2 has `written` 0 and the one at level 3 starts again at 1. If the first two
            // are selected they get 1 and 2.
            written = !ancestors.empty() && ancestors.back().written > 0 ? ancestors.back().written + 1 : 1;
            lines.box(*node->object, written);
        }
        // Pushed even when not written, so that its children find 0 here instead of attaching
        // themselves to a box further up.
        ancestors.push_back({node->level, written});
    }
}

} // namespace

TextExportOptions TextExportOptionsFor(SaveKind kind)
{
    switch (kind) {
    case SaveKind::OutlineText:
        return {'\t', true, false};
    case SaveKind::TextCommas:
        return {',', false, false};
    case SaveKind::TextTabs:
    // Kinds that are not text are listed with TextTabs and get its tab-separated form. Without a
    // default label, compilers can warn when a new kind is not handled.
    case SaveKind::Chart:
    case SaveKind::Template:
    case SaveKind::Metafile:
    case SaveKind::PdfPicture:
    case SaveKind::SvgPicture:
    case SaveKind::PngPicture:
        break;
    }
    return {'\t', false, false};
}

std::optional<SaveKind> TextKindForPath(const std::string& path)
{
    struct Extension {
        std::string_view name;
        SaveKind kind;
    };
    constexpr Extension extensions[] = {
        {".txt", SaveKind::OutlineText}, {".csv", SaveKind::TextCommas}, {".tsv", SaveKind::TextTabs}};
    for (const Extension& e : extensions) {
        // The size test comes first, so the start of the comparison cannot fall before the path.
        // Only the path's characters are lowered, so the table must stay in lower case;
        // "Staff.CSV" gives TextCommas.
        if (path.size() >= e.name.size() &&
            std::equal(e.name.begin(), e.name.end(), path.end() - static_cast<std::ptrdiff_t>(e.name.size()),
                       [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
            return e.kind;
    }
    return std::nullopt;
}

void WriteText(TextWriter& writer, COrvanelleDoc& doc, const TextExportOptions& options,
               const TextDisplay& display)
{
    LineWriter lines(writer, *doc.m_template, options, display);
    if (options.outline)
        lines.header();
    WObNTree& tree = *doc.m_tree;
    if (options.selectionOnly) {
        writeSelection(lines, tree, doc.m_current);
        return;
    }
    WObNTree::WholeListAccess whole(tree);
    // Unlike a selection, this follows the list's own links, visible or not, and keeps each box's
    // own level. Nodes that are not live are passed over.
    for (WTreeNode* node = tree.head(); node; node = node->next) {
        if (WObNTree::isLive(node))
            lines.box(*node->object, node->level);
    }
}

std::string WriteTextData(COrvanelleDoc& doc, const TextExportOptions& options, const TextDisplay& display)
{
    MemorySink sink;
    TextWriter writer(sink);
    WriteText(writer, doc, options, display);
    // finish() must come before the bytes are read. The result is used only by the assert, which
    // is gone when NDEBUG is defined, hence maybe_unused.
    [[maybe_unused]] const bool written = writer.finish();
    assert(written && "a memory sink takes every write");
    return std::string(sink.bytes().begin(), sink.bytes().end());
}

std::optional<ChartFileError> ExportTextFile(const std::string& path, COrvanelleDoc& doc, SaveKind kind,
                                             const TextDisplay& display)
{
    FileError fileError{};
    const std::unique_ptr<ReplacingFileSink> sink = ReplacingFileSink::create(path, fileError);
    if (!sink)
        return fromFileError(fileError);
    TextWriter writer(*sink);
    WriteText(writer, doc, TextExportOptionsFor(kind), display);
    // The order matters: when finish() fails, commit() is not called at all.
    if (!writer.finish() || !sink->commit())
        return ChartFileError::FileSystem;
    return std::nullopt;
}

std::optional<ChartFileError> ExportTextFile(const std::string& path, ChartContents& chart, SaveKind kind,
                                             const TextDisplay& display)
{
    // Lends the chart's settings and tree to a temporary document, because the other overload
    // works on one. The chart is without both during the call, and they are moved back on success
    // and on a returned error alike, so the result is kept until that is done.
    COrvanelleDoc doc;
    doc.m_template = std::move(chart.settings);
    doc.m_tree = std::move(chart.tree);
    const std::optional<ChartFileError> error = ExportTextFile(path, doc, kind, display);
    chart.settings = std::move(doc.m_template);
    chart.tree = std::move(doc.m_tree);
    return error;
}
