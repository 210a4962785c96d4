// Text import on any bytes. The first byte picks the encoding, the insertion direction, whether a
// box is there to insert next to, DeleteAbsentFields, a date/time field and whether indentation is
// looked for, so every path of the importer is explored. The chart must keep its invariants, and its outline
// export must read back into a new chart as the same outline export.
#include "persist/archive_bytes.h"
#include "persist/indented_list.h"
#include "persist/text_export.h"
#include "persist/text_import.h"
#include "persist/text_stream.h"

#include "model/box_insertion.h"
#include "model/corvanelledoc.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "model/wtextlayout.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

namespace {

std::vector<std::uint8_t> outline(COrvanelleDoc& doc)
{
    MemorySink sink;
    TextWriter writer(sink);
    WriteText(writer, doc, TextExportOptionsFor(SaveKind::OutlineText), TextDisplay{});
    if (!writer.finish())
        std::abort();
    return sink.bytes();
}

void import(COrvanelleDoc& doc, std::span<const std::uint8_t> bytes, TextEncoding encoding,
            InsertDirection direction, const TextImportOptions& options, bool lookForIndentation)
{
    std::optional<IndentedList> indented;
    if (lookForIndentation) {
        MemorySource probe(bytes);
        TextReader probeReader(probe, encoding);
        indented = DetectIndentedList(probeReader);
    }
    MemorySource source(bytes);
    TextReader reader(source, encoding);
    (void)ImportText(reader, doc, direction, options, indented);
    doc.m_tree->commitNew();
    if (!doc.m_tree->checkInvariants())
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t bits = data[0];
    const std::span<const std::uint8_t> text(data + 1, size - 1);
    static constexpr InsertDirection s_directions[] = {InsertDirection::Left, InsertDirection::Right,
                                                       InsertDirection::Below, InsertDirection::Left};
    TextImportOptions options;
    options.deleteAbsentFields = (bits & 0x08) != 0;

    COrvanelleDoc doc;
    doc.newDocument();
    if (bits & 0x10)
        doc.m_template->layouts().at(0)->fieldLayout(1)->m_fieldKind = FK_DATE;
    if (bits & 0x20) {
        // A superior with a collapsed current box below it, which has a subordinate of its own.
        InsertNewBox(doc, InsertDirection::FirstChild, NewBoxLayout::LevelDefault);
        WTreeNode* current = InsertNewBox(doc, InsertDirection::FirstChild, NewBoxLayout::LevelDefault);
        InsertNewBox(doc, InsertDirection::FirstChild, NewBoxLayout::LevelDefault);
        doc.m_tree->collapse(current);
        doc.m_current = current;
    }
    import(doc, text, (bits & 0x01) ? TextEncoding::Utf8 : TextEncoding::Windows1252,
           s_directions[(bits >> 1) & 0x03], options, (bits & 0x40) != 0);

    const std::vector<std::uint8_t> first = outline(doc);
    COrvanelleDoc again;
    again.newDocument();
    import(again, first, TextEncoding::Windows1252, InsertDirection::Left, TextImportOptions{}, true);
    if (!options.deleteAbsentFields && outline(again) != first)
        std::abort();
    return 0;
}
