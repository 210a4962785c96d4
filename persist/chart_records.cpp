/*
 * Loads the chart's archive records: each load() pulls its fields from the reader in file order
 * and asks for nested records through getNewObject or getLayout, so one call for the template and
 * one for the tree read the whole graph. Older schemas are converted while loading, with the
 * ChartArchiveReader carrying the state this needs across nested loads: the poster preference,
 * whether the border is being read, and whether anything was converted. Problems are recorded on
 * the reader instead of being returned, so the results count only once reader.failed() is known to
 * be false.
 */
#include "chart_records.h"

#include "archive_collections.h"

#include <algorithm>
#include <initializer_list>

// Where a load() below checks its schema, the number here is the highest one it accepts, for
// example 3 for WLayout, which takes 0 and 3. Change the two together. The addresses of these
// objects serve as class identity in getTextLayouts.
const ArchiveClass MeasurementRecord::s_class{"WMeasurement", 0, createArchiveObject<MeasurementRecord>};
const ArchiveClass TextFormatRecord::s_class{"WTextFormat", 1, createArchiveObject<TextFormatRecord>};
const ArchiveClass TextLayoutRecord::s_class{"WTextLayout", 2, createArchiveObject<TextLayoutRecord>};
const ArchiveClass LayoutRecord::s_class{"WLayout", 3, createArchiveObject<LayoutRecord>};
const ArchiveClass LayoutListRecord::s_class{"WLayoutList", 0, createArchiveObject<LayoutListRecord>};
const ArchiveClass ElementRecord::s_class{"WDiagElement", 0, createArchiveObject<ElementRecord>};
const ArchiveClass TemplateRecord::s_class{"WTemplate", 1, createArchiveObject<TemplateRecord>};
const ArchiveClass TreeRecord::s_class{"WObNTree", 0, createArchiveObject<TreeRecord>};

const ArchiveRegistry& chartRegistry()
{
    // Built on the first call and shared by all readers after that. The last three entries are the
    // general collections (strings, objects, words) that the loads below ask for.
    static const ArchiveRegistry registry = [] {
        ArchiveRegistry r;
        for (const ArchiveClass* cls :
             {&TemplateRecord::s_class, &LayoutListRecord::s_class, &LayoutRecord::s_class,
              &TextLayoutRecord::s_class, &TextFormatRecord::s_class, &MeasurementRecord::s_class,
              &TreeRecord::s_class, &ElementRecord::s_class, &ArchiveStringArray::s_class,
              &ArchiveObArray::s_class, &ArchiveWordArray::s_class})
            r.add(*cls);
        return r;
    }();
    return registry;
}

ChartArchiveReader::ChartArchiveReader(ByteSource& source, bool posterOverlap)
    : ArchiveReader(source, chartRegistry()), m_posterOverlap(posterOverlap)
{
}

namespace {

ChartArchiveReader& chartReader(ArchiveReader& reader)
{
    // The cast is unchecked: these records may be loaded only through a ChartArchiveReader, never
    // through a plain ArchiveReader.
    return static_cast<ChartArchiveReader&>(reader);
}

// The schema this document uses for cls, or BadSchema (answering -1) when it is not accepted.
int acceptedSchema(ArchiveReader& reader, const ArchiveClass& cls, std::initializer_list<int> accepted)
{
    const int schema = reader.keptSchema(cls);
    // Callers don't stop on -1. It differs from 0, so they go on along their newer-schema branch,
    // and the failure recorded here is what makes readChart refuse the chart.
    if (std::find(accepted.begin(), accepted.end(), schema) == accepted.end()) {
        reader.fail(ArchiveFailure::BadSchema);
        return -1;
    }
    return schema;
}

// A layout reference: the one place where the format shares objects, so back-references are fine.
LayoutRecord* getLayout(ArchiveReader& reader, NullRef null)
{
    LayoutRecord* layout = reader.getObjectOf<LayoutRecord>();
    if (!reader.failed() && layout == nullptr && null == NullRef::Refused)
        reader.fail(ArchiveFailure::BadClass);
    // Null means either an allowed null reference or a failure; only reader.failed() tells them
    // apart.
    return reader.failed() ? nullptr : layout;
}

WMeasurement getMeasurement(ArchiveReader& reader)
{
    const MeasurementRecord* m = getNewObject<MeasurementRecord>(reader, NullRef::Refused);
    return m ? m->value : WMeasurement();
}

// A CObArray of text layouts, each a new WTextLayout; null stays absent.
std::optional<std::vector<WTextLayout>> getTextLayouts(ArchiveReader& reader)
{
    // Absent also results from a failed read, so callers have to check the reader before relying
    // on it.
    ArchiveObArray* array = getNewObject<ArchiveObArray>(reader, NullRef::Allowed);
    if (array == nullptr)
        return std::nullopt;
    std::vector<WTextLayout> layouts;
    layouts.reserve(array->items.size());
    for (std::size_t i = 0; i < array->items.size(); ++i) {
        // An item must be present, new and exactly a WTextLayout. The class test makes the
        // static_cast below valid, and refusing back-references matters because the value is moved
        // out: a second reference to the same record would find it emptied.
        ArchiveObject* item = array->items[i];
        if (item == nullptr || array->backReferences[i] ||
            &item->archiveClass() != &TextLayoutRecord::s_class) {
            reader.fail(ArchiveFailure::BadClass);
            return std::nullopt;
        }
        layouts.push_back(std::move(static_cast<TextLayoutRecord*>(item)->value));
    }
    return layouts;
}

// Schema-0 text layouts carried their alignment in bits 4-5 and their hidden flag in bit 0 of the
// converted options, for the layout's conversion to read.
constexpr std::uint16_t OLD_HIDDEN_BIT = 0x0001;
constexpr unsigned OLD_ALIGN_SHIFT = 4;
constexpr std::uint16_t OLD_BITS = 0x003F;

// A schema-0 layout kept one word per field, (zone × 8192) + order, order numbering the fields of a
// zone from 0. Each zone gets its fields as one new line each, by order, in the group of the old
// alignment; the arrangement is built in one pass (every line goes to the end of its zone, which
// is where the zone being built ends).
void convertPlacementList(WLayout& layout, const std::vector<std::uint16_t>& placement)
{
    // An absent list is treated as an empty one, which makes count 0 and leaves five empty zones.
    std::vector<WTextLayout> none;
    std::vector<WTextLayout>& fields = layout.m_fieldLayouts ? *layout.m_fieldLayouts : none;
    // Surplus words or surplus fields are ignored. A field without a word gets no place in the
    // arrangement, which means it is hidden.
    const std::size_t count = std::min(placement.size(), fields.size());
    // Fields by (zone, order), ties in field order.
    std::vector<std::size_t> byPlace(count);
    for (std::size_t i = 0; i < count; ++i)
        byPlace[i] = i;
    // Comparing whole words sorts by zone first, because an order below 8192 never reaches the
    // next zone's range. Placement {8193, 0, 8192} gives byPlace {1, 2, 0}: field 1 in zone 0,
    // then fields 2 and 0 in zone 1.
    std::stable_sort(byPlace.begin(), byPlace.end(),
                     [&](std::size_t a, std::size_t b) { return placement[a] < placement[b]; });

    std::vector<std::int16_t> words;
    std::size_t next = 0;
    for (int zone = 0; zone < ZONE_COUNT; ++zone) {
        // The loop after this skips words left over from the previous zone, those behind a gap.
        // With orders 0, 1 and 3 in zone 0, the field with order 3 is passed over here and stays
        // out of the arrangement.
        const unsigned zoneStart = static_cast<unsigned>(zone) * 8192;
        while (next < count && placement[byPlace[next]] < zoneStart)
            ++next;
        // Orders 0, 1, 2, ... while a field with that order exists; a gap ends the zone.
        unsigned order = 0;
        while (next < count && placement[byPlace[next]] == zoneStart + order) {
            // Fields that share an order are all taken, each on a line of its own, before the next
            // order is tried.
            while (next < count && placement[byPlace[next]] == zoneStart + order) {
                const std::size_t field = byPlace[next++];
                const std::uint16_t options = fields[field].m_options;
                const int group = (options >> OLD_ALIGN_SHIFT) & 3;
                // Two bits can hold 3, which names no group; such a field is consumed but gets no
                // words. Alignment 2 on a hidden field 7 writes AR_NEXT_GROUP twice, then
                // AR_HIDDEN, 7 and AR_LINE_END.
                if (group <= GROUP_RIGHT) {
                    words.insert(words.end(), static_cast<std::size_t>(group), AR_NEXT_GROUP);
                    if (options & OLD_HIDDEN_BIT)
                        words.push_back(AR_HIDDEN);
                    words.push_back(static_cast<std::int16_t>(field));
                    words.push_back(AR_LINE_END);
                }
            }
            ++order;
        }
        // Written for empty zones too, since the reader refuses an arrangement without exactly
        // five zone ends.
        words.push_back(AR_ZONE_END);
    }
    // The old bits can go only now, because the loop above reads them. All fields are cleared,
    // including those that got no place.
    for (WTextLayout& field : fields)
        field.m_options &= static_cast<std::uint16_t>(~OLD_BITS);
    layout.m_arrangement = std::move(words);
    // Has to follow the assignment, as it counts from the new arrangement.
    layout.recountZoneLines();
}

} // namespace

void MeasurementRecord::load(ArchiveReader& reader)
{
    // The answer isn't needed, since only one schema is accepted; the call is made for the failure
    // it records.
    acceptedSchema(reader, s_class, {0});
    // Lengths beyond the valid range come only from damaged files; they are held at the largest.
    value = WMeasurement(std::min(reader.getWord(), WMeasurement::MEASURE_MAX));
}

void TextFormatRecord::load(ArchiveReader& reader)
{
    const int schema = acceptedSchema(reader, s_class, {0, 1});
    WLogFont font;
    // The order of these calls is the order of the bytes in the file, so they can't be rearranged.
    font.height = reader.getShort();
    font.width = reader.getShort();
    font.escapement = reader.getShort();
    font.orientation = reader.getShort();
    font.weight = reader.getShort();
    font.italic = reader.getByte();
    font.underline = reader.getByte();
    font.strikeOut = reader.getByte();
    font.charSet = reader.getByte();
    font.outPrecision = reader.getByte();
    font.clipPrecision = reader.getByte();
    font.quality = reader.getByte();
    font.pitchAndFamily = reader.getByte();
    font.faceName = reader.getString();
    value->setLogFont(std::move(font));
    value->setColor(reader.getDword());
    if (schema == 0)
        (void)reader.getString(); // schema 0 kept one more string, no longer used
    value->setPointSize(reader.getWord());
}

void TextLayoutRecord::load(ArchiveReader& reader)
{
    const int schema = acceptedSchema(reader, s_class, {0, 2});
    if (schema == 0) {
        const std::uint8_t alignment = reader.getByte();
        const std::uint16_t hidden = reader.getWord();
        // The new fields take their defaults (widths 0.05, 0.5 and 0.05 in, one space, text kind).
        value = WTextLayout(FK_TEXT);
        // Alignment 2 with a non-zero hidden word gives TL_AUTO_WIDTH | 0x21. These bits are
        // temporary: convertPlacementList turns them into arrangement words and clears them.
        value.m_options = static_cast<std::uint16_t>(TL_AUTO_WIDTH | ((alignment & 3) << OLD_ALIGN_SHIFT) |
                                                     (hidden != 0 ? OLD_HIDDEN_BIT : 0));
        // readChart passes this on as ChartContents::converted.
        chartReader(reader).m_converted = true;
    } else {
        value.m_options = reader.getWord();
        value.m_spaces = reader.getByte();
        value.m_maxChars = reader.getWord();
        value.m_fieldKind = reader.getByte();
        value.m_formatCode = reader.getByte();
        for (WMeasurement& width : value.m_widths)
            width = getMeasurement(reader);
        value.m_prefix = reader.getString();
        value.m_suffix = reader.getString();
    }
    // Stored last in both schemas. A null reference leaves the value with the format it already
    // has.
    if (TextFormatRecord* format = getNewObject<TextFormatRecord>(reader, NullRef::Allowed))
        value.setFormat(std::move(format->value));
}

void LayoutRecord::load(ArchiveReader& reader)
{
    const int schema = acceptedSchema(reader, s_class, {0, 3});
    WLayout& l = *layout;
    l.m_name = reader.getString();
    l.m_useCount = reader.getCount(0); // rebuilt from the references once the chart is read
    l.m_connectStyle = reader.getDword();
    l.m_lineWidth = reader.getShort();
    l.m_lineColor = reader.getDword();
    l.m_shape = reader.getWord();
    l.m_borderWidth = reader.getShort();
    l.m_borderColor = reader.getDword();
    l.m_fillColor = reader.getDword();
    l.m_shadowColor = reader.getDword();
    l.m_sizeFlags = reader.getByte();
    l.m_shadow = reader.getByte();
    for (WMeasurement& measure : l.m_measures)
        measure = getMeasurement(reader);
    l.m_fieldLayouts = getTextLayouts(reader);
    // Schema 0 stored no automatic fields; they are added at the end of this method.
    if (schema != 0)
        l.m_autoLayouts = getTextLayouts(reader);
    const ArchiveWordArray* words = getNewObject<ArchiveWordArray>(reader, NullRef::Allowed);
    // A failed read also leaves words null, so without this test a failure would pass for a layout
    // with no arrangement.
    if (reader.failed())
        return;
    if (schema != 0) {
        // The stored words are unsigned and become signed here, so 0xFFFF turns into -1; negative
        // codes stand for automatic fields. A null array leaves the arrangement absent.
        if (words)
            l.m_arrangement.emplace(words->items.begin(), words->items.end());
        return;
    }
    ChartArchiveReader& chart = chartReader(reader);
    // The arrangement is built before the automatic fields are added, because conversion replaces
    // the whole arrangement and would drop anything placed in it earlier.
    convertPlacementList(l, words ? words->items : std::vector<std::uint16_t>());
    l.addAutoFields(chart.m_readingBorder ? AutoFieldSet::Border : AutoFieldSet::Box);
    chart.m_converted = true;
}

void LayoutListRecord::load(ArchiveReader& reader)
{
    // The 2 is the least a layout reference takes, one tag word.
    const std::uint32_t count = reader.getCount(2);
    layouts.reserve(count);
    // A failed read appends a null before the loop stops. readChart tests reader.failed() before
    // it looks at the list.
    for (std::uint32_t i = 0; i < count && !reader.failed(); ++i)
        layouts.push_back(getLayout(reader, NullRef::Refused));
}

void ElementRecord::load(ArchiveReader& reader)
{
    acceptedSchema(reader, s_class, {0});
    if (ArchiveStringArray* strings = getNewObject<ArchiveStringArray>(reader, NullRef::Allowed))
        texts = std::move(strings->items);
    layout = getLayout(reader, NullRef::Refused);
    // Asked straight after getLayout because it speaks of the last reference read. Boxes may share
    // a layout; only the border's loader acts on this.
    layoutShared = reader.lastWasBackReference();
    marks = reader.getWord();
}

void TemplateRecord::load(ArchiveReader& reader)
{
    ChartArchiveReader& chart = chartReader(reader);
    const int schema = acceptedSchema(reader, s_class, {0, 1});
    WTemplate& t = *settings;
    t.m_templateName = reader.getString();
    t.m_heightRule = reader.getByte();
    t.m_widthRule = reader.getByte();
    // A schema-0 file has no such byte, and reading one would shift everything after it. The
    // setting keeps its default.
    if (schema != 0)
        t.m_insertDirection = reader.getByte();
    t.m_pageFlags = reader.getByte();
    constexpr std::uint8_t PRINT_STYLE_MASK = 0x03;
    constexpr std::uint8_t PRINT_OVERLAPPED_POSTER = 2;
    // The preference applies only if both style bits are clear: flags 0x04 become 0x06, while 0x05
    // stays as it is.
    if (schema == 0 && chart.m_posterOverlap && (t.m_pageFlags & PRINT_STYLE_MASK) == 0)
        t.m_pageFlags |= PRINT_OVERLAPPED_POSTER;
    // The slots come before the layout list, so a layout may be read in full here and only
    // referred to in the list; getLayout accepts either form. Null slots are allowed, and
    // checkAndRepair fills an empty Default slot.
    for (LayoutRecord*& slot : slots)
        slot = getLayout(reader, NullRef::Allowed);
    t.m_copyLayoutPerBox = reader.getByte();
    t.m_matchScope = reader.getByte();
    layouts = getNewObject<LayoutListRecord>(reader, NullRef::Refused);
    if (ArchiveStringArray* names = getNewObject<ArchiveStringArray>(reader, NullRef::Refused))
        fieldNames = std::move(names->items);
    if (ArchiveStringArray* names = getNewObject<ArchiveStringArray>(reader, NullRef::Refused))
        borderFieldNames = std::move(names->items);
    // Set only around the border's read, as LayoutRecord::load consults it to choose between
    // border and box automatic fields when converting schema 0. Left on, it would give later
    // layouts the border's set.
    chart.m_readingBorder = true;
    border = getNewObject<ElementRecord>(reader, NullRef::Refused);
    chart.m_readingBorder = false;
    // The border owns its layout: it is never one read earlier.
    if (border && border->layoutShared)
        reader.fail(ArchiveFailure::BadClass);
    for (WColor& color : t.m_customColors)
        color = reader.getDword();
}

void TreeRecord::load(ArchiveReader& reader)
{
    acceptedSchema(reader, s_class, {0});
    const std::uint32_t count = reader.getCount(4); // a level and at least a tag per node
    nodes.reserve(count);
    for (std::uint32_t i = 0; i < count && !reader.failed(); ++i) {
        // A negative level marks the box the template remembers: -3 is a box on level 3 that
        // build() also stores as remembered. The sign is kept here, and levels are clamped there.
        const std::int16_t level = reader.getShort();
        nodes.push_back({level, getNewObject<ElementRecord>(reader, NullRef::Refused)});
    }
}
