/*
 * Flattens a chart into archive records, the settings first and the tree after them. Both go
 * through one ArchiveWriter, so a layout met in the settings and again under a box is known to be
 * the same object. The helpers nest by callback: each names a record class and passes a function
 * that puts the record's fields, and the order of those put calls is the order in the file. A
 * failure inside a callback stays with the writer and comes out of writeChart() through finish().
 */
#include "chart_writer.h"

#include "archive_collections.h"
#include "archive_writer.h"
#include "chart_records.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

namespace {

// The negated form fits as well: -32767 is still a signed 16-bit value, so marking the remembered
// box cannot overflow.
constexpr std::uint16_t MAX_STORED_LEVEL = 0x7FFF;

void putMeasurement(ArchiveWriter& w, WMeasurement measure)
{
    w.putEmbedded(MeasurementRecord::s_class, [&](ArchiveWriter& a) { a.putWord(measure.value()); });
}

void putTextFormat(ArchiveWriter& w, const WTextFormat* format)
{
    if (format == nullptr) {
        w.putNull();
        return;
    }
    w.putEmbedded(TextFormatRecord::s_class, [&](ArchiveWriter& a) {
        const WLogFont& font = format->logFont();
        // Signed values keep their 16 bits in the cast: a height of -13 goes out as 0xFFF3.
        for (std::int16_t value : {font.height, font.width, font.escapement, font.orientation, font.weight})
            a.putWord(static_cast<std::uint16_t>(value));
        for (std::uint8_t value : {font.italic, font.underline, font.strikeOut, font.charSet,
                                   font.outPrecision, font.clipPrecision, font.quality, font.pitchAndFamily})
            a.putByte(value);
        a.putString(font.faceName);
        a.putDword(format->color());
        a.putWord(format->pointSize());
    });
}

// An absent list and an empty one stay distinct: nullopt becomes a null reference, an empty vector
// an array of size 0.
void putTextLayouts(ArchiveWriter& w, const std::optional<std::vector<WTextLayout>>& layouts)
{
    if (!layouts) {
        w.putNull();
        return;
    }
    putObArray(w, layouts->size(), [&](ArchiveWriter& a, std::size_t i) {
        const WTextLayout& t = (*layouts)[i];
        a.putEmbedded(TextLayoutRecord::s_class, [&](ArchiveWriter& b) {
            b.putWord(t.m_options);
            b.putByte(t.m_spaces);
            b.putWord(t.m_maxChars);
            b.putByte(t.m_fieldKind);
            b.putByte(t.m_formatCode);
            for (WMeasurement width : t.m_widths)
                putMeasurement(b, width);
            b.putString(t.m_prefix);
            b.putString(t.m_suffix);
            // A null format still puts something, so the last field is present in every text
            // layout.
            putTextFormat(b, t.formatIfAny());
        });
    });
}

// A layout is the one object shared by reference: written in full the first time, by index after.
void putLayout(ArchiveWriter& w, const WLayout* layout)
{
    if (layout == nullptr) {
        w.putNull();
        return;
    }
    // The address stands for the layout, not its values: two layouts with equal settings are two
    // objects in the file.
    w.putObject(layout, LayoutRecord::s_class, [&](ArchiveWriter& a) {
        a.putString(layout->m_name);
        a.putCount(layout->m_useCount);
        a.putDword(layout->m_connectStyle);
        a.putWord(static_cast<std::uint16_t>(layout->m_lineWidth));
        a.putDword(layout->m_lineColor);
        a.putWord(layout->m_shape);
        a.putWord(static_cast<std::uint16_t>(layout->m_borderWidth));
        a.putDword(layout->m_borderColor);
        a.putDword(layout->m_fillColor);
        a.putDword(layout->m_shadowColor);
        a.putByte(layout->m_sizeFlags);
        a.putByte(layout->m_shadow);
        for (WMeasurement measure : layout->m_measures)
            putMeasurement(a, measure);
        putTextLayouts(a, layout->m_fieldLayouts);
        putTextLayouts(a, layout->m_autoLayouts);
        if (layout->m_arrangement) {
            const std::vector<std::int16_t>& words = *layout->m_arrangement;
            // putWordArray is given unsigned words, so the signed ones are copied first; -1
            // becomes 0xFFFF.
            const std::vector<std::uint16_t> stored(words.begin(), words.end());
            putWordArray(a, stored);
        } else {
            a.putNull();
        }
    });
}

void putElement(ArchiveWriter& w, const WDiagElement& element)
{
    w.putEmbedded(ElementRecord::s_class, [&](ArchiveWriter& a) {
        if (element.m_texts)
            putStringArray(a, *element.m_texts);
        else
            a.putNull();
        // putLayout() would accept null and write it, so the test has to come before that call.
        if (element.layout() == nullptr) {
            a.fail(ArchiveFailure::Generic); // the format has no box without layout
            return;
        }
        putLayout(a, element.layout());
        a.putWord(element.m_marks);
    });
}

void putSettings(ArchiveWriter& w, const WTemplate& t)
{
    w.putEmbedded(TemplateRecord::s_class, [&](ArchiveWriter& a) {
        a.putString(t.m_templateName);
        a.putByte(t.m_heightRule);
        a.putByte(t.m_widthRule);
        a.putByte(t.m_insertDirection);
        a.putByte(t.m_pageFlags);
        // The number of slots is not written, which makes DEFAULT_SLOT_COUNT part of the format.
        // Empty slots are written as null. A layout that fills a slot is written in full here, and
        // its entry in the list below becomes a reference.
        for (std::size_t slot = 0; slot < DEFAULT_SLOT_COUNT; ++slot)
            putLayout(a, t.defaultLayout(slot));
        a.putByte(static_cast<std::uint8_t>(t.m_copyLayoutPerBox));
        a.putByte(static_cast<std::uint8_t>(t.m_matchScope));
        a.putEmbedded(LayoutListRecord::s_class, [&](ArchiveWriter& b) {
            const WLayoutList& list = t.layouts();
            b.putCount(list.size());
            for (std::size_t i = 0; i < list.size(); ++i)
                putLayout(b, list.at(i));
        });
        putStringArray(a, t.m_fieldNames);
        putStringArray(a, t.m_borderFieldNames);
        // The border goes through the same check as a box, so a border without a layout fails the
        // whole write.
        putElement(a, t.border());
        // No count precedes the colours, so how many there are is fixed by the format too.
        for (WColor color : t.m_customColors)
            a.putDword(color);
    });
}

void putTree(ArchiveWriter& w, WObNTree& tree, const WTreeNode* remembered)
{
    w.putEmbedded(TreeRecord::s_class, [&](ArchiveWriter& a) {
        // Opened before count() and kept until the loop ends, so the count and the walk cover the
        // same list even while a sub-tree is focused.
        const WObNTree::WholeListAccess whole(tree);
        a.putCount(tree.count());
        // A failure inside putElement() ends the walk at the next node.
        for (WTreeNode* node = tree.head(); node && !a.failed(); node = node->next) {
            if (!WObNTree::isLive(node))
                continue;
            // The stored level is signed 16-bit: a chain deeper than that has no form in the file.
            if (node->level > MAX_STORED_LEVEL) {
                a.fail(ArchiveFailure::Generic);
                return;
            }
            const auto level = static_cast<std::int16_t>(node->level);
            // The remembered box at level 3 is stored as -3, the word 0xFFFD. The pointer is only
            // compared, so null matches no node.
            a.putWord(static_cast<std::uint16_t>(node == remembered ? -level : level));
            putElement(a, *node->object);
        }
    });
}

} // namespace

std::optional<ArchiveFailure> writeChart(ByteSink& sink, const WTemplate& settings, WObNTree& tree,
                                         const WTreeNode* remembered)
{
    // Purging comes before the count is taken, and it is why the tree cannot be passed as const.
    tree.purge();
    ArchiveWriter writer(sink);
    putSettings(writer, settings);
    putTree(writer, tree, remembered);
    return writer.finish();
}
