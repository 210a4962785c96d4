#include "chart_reader.h"

#include "chart_records.h"

#include "model/corvanelledoc.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace {

// Text layouts added to repair layouts with fewer fields than the chart: a file written by the
// program never needs any, so a repair this large means a hostile file (a few bytes of field names
// that would multiply over every layout), not a damaged one.
constexpr std::size_t MAX_REPAIRED_FIELDS = 0x7FFE;

// Whether an arrangement can be kept: exactly five zone ends.
bool hasFiveZones(const std::vector<std::int16_t>& words)
{
    return std::count(words.begin(), words.end(), AR_ZONE_END) == ZONE_COUNT;
}

// Keeps the words that make sense for this layout: markers, and codes of fields it has a text
// layout for, each once; AR_HIDDEN only before such a code; at most two group steps per line;
// nothing after the fifth zone end.
void cleanArrangement(WLayout& layout)
{
    std::vector<std::int16_t>& words = *layout.m_arrangement;
    const std::size_t fields = layout.m_fieldLayouts ? layout.m_fieldLayouts->size() : 0;
    const std::size_t autos = layout.m_autoLayouts ? layout.m_autoLayouts->size() : 0;
    std::vector<bool> seen(fields + autos);
    auto slotOf = [&](int code) -> std::optional<std::size_t> {
        if (code >= 0 && static_cast<std::size_t>(code) < fields)
            return static_cast<std::size_t>(code);
        if (code < 0 && code >= -AUTO_FIELD_COUNT && static_cast<std::size_t>(-code) <= autos)
            return fields + static_cast<std::size_t>(-code - 1);
        return std::nullopt;
    };
    std::vector<std::int16_t> kept;
    kept.reserve(words.size());
    int zones = 0;
    int groupSteps = 0;
    for (std::size_t i = 0; i < words.size() && zones < ZONE_COUNT; ++i) {
        const std::int16_t w = words[i];
        if (w == AR_ZONE_END || w == AR_LINE_END) {
            zones += w == AR_ZONE_END;
            groupSteps = 0;
            kept.push_back(w);
        } else if (w == AR_NEXT_GROUP) {
            if (groupSteps < GROUP_RIGHT) {
                ++groupSteps;
                kept.push_back(w);
            }
        } else {
            const bool hidden = w == AR_HIDDEN;
            const std::int16_t code = hidden ? (i + 1 < words.size() ? words[i + 1] : AR_NONE) : w;
            const std::optional<std::size_t> slot = slotOf(code);
            if (hidden && slot)
                ++i;
            if (!slot || seen[*slot])
                continue;
            seen[*slot] = true;
            if (hidden)
                kept.push_back(AR_HIDDEN);
            kept.push_back(code);
        }
    }
    words = std::move(kept);
}

// Repairs what a damaged layout lacks; false when it cannot be repaired. `repaired` counts the
// text layouts added so far over the whole chart.
bool repairLayout(WLayout& layout, std::size_t fieldCount, AutoFieldSet set, std::size_t& repaired)
{
    if (layout.m_arrangement && !hasFiveZones(*layout.m_arrangement))
        return false;
    // Missing fields become hidden ones: a field absent from the arrangement is hidden.
    const std::size_t have = layout.m_fieldLayouts ? layout.m_fieldLayouts->size() : 0;
    if (have < fieldCount) {
        repaired += fieldCount - have;
        if (repaired > MAX_REPAIRED_FIELDS)
            return false;
        if (!layout.m_fieldLayouts)
            layout.m_fieldLayouts.emplace();
        layout.m_fieldLayouts->resize(fieldCount);
    }
    if (layout.m_autoLayouts) {
        WLayout full;
        full.addAutoFields(set);
        for (std::size_t k = layout.m_autoLayouts->size(); k < full.m_autoLayouts->size(); ++k)
            layout.m_autoLayouts->push_back((*full.m_autoLayouts)[k]);
    }
    // Cleaned before missing automatic fields are placed: their codes are not valid until then.
    if (layout.m_arrangement) {
        cleanArrangement(layout);
        layout.recountZoneLines();
    }
    layout.addAutoFields(set); // only when the layout has none
    return true;
}

// Checks the whole record graph and repairs its layouts; false when the chart cannot be built from
// it. Nothing is moved out of the records before every check has passed, so a refusal leaves
// nothing half-owned.
bool checkAndRepair(TemplateRecord& settings, const TreeRecord& tree, std::size_t& repaired)
{
    std::unordered_set<const LayoutRecord*> listed;
    for (const LayoutRecord* layout : settings.layouts->layouts) {
        if (!listed.insert(layout).second)
            return false; // listed twice
    }
    // New boxes take the Default slot's layout when their level has none: without one they would
    // get no layout at all, which no chart can hold.
    if (settings.slots[DEFAULT_SLOT] == nullptr) {
        if (settings.layouts->layouts.empty())
            return false;
        settings.slots[DEFAULT_SLOT] = settings.layouts->layouts.front();
    }
    for (const LayoutRecord* slot : settings.slots) {
        if (slot && !listed.count(slot))
            return false;
    }
    for (const TreeRecord::Node& node : tree.nodes) {
        if (!listed.count(node.box->layout))
            return false;
    }
    if (listed.count(settings.border->layout))
        return false;
    for (const LayoutRecord* layout : settings.layouts->layouts) {
        if (!repairLayout(*layout->layout, settings.fieldNames.size(), AutoFieldSet::Box, repaired))
            return false;
    }
    return repairLayout(*settings.border->layout->layout, settings.borderFieldNames.size(),
                        AutoFieldSet::Border, repaired);
}

std::unique_ptr<WDiagElement> makeBox(ElementRecord& record)
{
    auto box = std::make_unique<WDiagElement>();
    box->m_texts = std::move(record.texts);
    box->m_marks = record.marks & MK_ALL;
    box->setLayout(record.layout->object); // counted: use counts are rebuilt from the references
    return box;
}

ChartContents build(TemplateRecord& record, TreeRecord& treeRecord)
{
    ChartContents chart;
    chart.settings = std::move(record.settings);
    WTemplate& settings = *chart.settings;
    settings.m_fieldNames = std::move(record.fieldNames);
    settings.m_borderFieldNames = std::move(record.borderFieldNames);
    for (LayoutRecord* layout : record.layouts->layouts) {
        layout->object->m_useCount = 0;
        settings.layouts().append(std::move(layout->layout));
    }
    for (std::size_t slot = 0; slot < DEFAULT_SLOT_COUNT; ++slot)
        settings.setDefaultLayout(slot, record.slots[slot] ? record.slots[slot]->object : nullptr);
    ElementRecord& border = *record.border;
    border.layout->object->m_useCount = 0;
    settings.setBorderLayout(std::move(border.layout->layout));
    settings.border().m_texts = std::move(border.texts);
    settings.border().m_marks = border.marks & MK_ALL;

    chart.tree = std::make_unique<WObNTree>(COrvanelleDoc::TREE_BLOCK_SIZE);
    int previous = 0;
    for (TreeRecord::Node& node : treeRecord.nodes) {
        const int stored = node.level < 0 ? -static_cast<int>(node.level) : node.level;
        const int level = std::clamp(stored, 1, previous + 1);
        previous = level;
        std::unique_ptr<WDiagElement> box = makeBox(*node.box);
        WTreeNode* added = chart.tree->append(box.get(), static_cast<std::uint16_t>(level));
        assert(added && "clamped levels lie in 1..32768, which the tree accepts");
        box.release();
        if (node.level < 0)
            chart.remembered = added;
    }
    chart.tree->commitNew();
    return chart;
}

} // namespace

ChartReadResult readChart(ByteSource& source, const ChartReadOptions& options)
{
    ChartArchiveReader reader(source, options.posterOverlap);
    TemplateRecord* settings = getNewObject<TemplateRecord>(reader, NullRef::Refused);
    TreeRecord* tree = getNewObject<TreeRecord>(reader, NullRef::Refused);
    if (reader.failed())
        return {reader.failure(), {}};
    std::size_t repaired = 0;
    if (!checkAndRepair(*settings, *tree, repaired))
        return {ArchiveFailure::BadClass, {}};
    ChartContents chart = build(*settings, *tree);
    chart.converted = reader.m_converted;
    return {std::nullopt, std::move(chart)};
}
