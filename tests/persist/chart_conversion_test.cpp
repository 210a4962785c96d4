/*
 * Checks how a chart stored with schema 0 classes is read, converted and written again. oldChart
 * builds the bytes with ArchiveWriter through the putOld helpers, which nest a text style in a
 * text layout and text layouts in a layout. The tests hand those bytes to readBytes and inspect
 * the settings that result: arrangements, text layouts, styles and page flags. The last test
 * writes the converted chart, looks for the newer class records and reads the output once more.
 * Layouts are told apart by the address passed as identity, so one address stands for one shared
 * layout.
 */
#include "archive_bytes_builder.h"
#include "chart_sketch.h"
#include "chart_test_support.h"

#include <gtest/gtest.h>

namespace {

// Class records as the first program version wrote them: schema 0 for every class.
const ArchiveClass OLD_TEMPLATE{"WTemplate", 0, nullptr};
const ArchiveClass OLD_LAYOUT{"WLayout", 0, nullptr};
const ArchiveClass OLD_TEXT_LAYOUT{"WTextLayout", 0, nullptr};
const ArchiveClass OLD_TEXT_FORMAT{"WTextFormat", 0, nullptr};

// One field of an old layout: alignment byte, hidden word, placement word (zone × 8192 + order).
struct OldField {
    std::uint8_t alignment;
    std::uint16_t hidden;
    std::uint16_t placement;
    bool styled = false; // with a schema-0 text style (Times New Roman 12 pt, red)
};

// The values carry no tags, so their order and widths are the format. The conversion test finds
// the fifth word, 700, as the font weight.
void putOldTextFormat(ArchiveWriter& w)
{
    w.putEmbedded(OLD_TEXT_FORMAT, [](ArchiveWriter& a) {
        // Negative values go out in two's complement: -16 becomes 0xFFF0.
        for (std::int16_t v : {-16, 0, 0, 0, 700})
            a.putWord(static_cast<std::uint16_t>(v));
        for (std::uint8_t v : {0, 0, 0, 0, 3, 2, 1, 0x12})
            a.putByte(v);
        a.putString("Times New Roman");
        a.putDword(0x000000FF);
        a.putString("left over"); // the string schema 0 kept after the colour
        // Stored after the leftover string, so a reader that did not consume that string would get
        // a wrong point size here.
        a.putWord(12);
    });
}

// The first call for an identity writes the record and later calls refer back to it, which lets
// the slot, the list and the boxes share one layout. Text layouts come first, then one placement
// word per field at the same index. Unlike schema 3, no array of automatic fields lies between
// them; the conversion has to supply it.
void putOldLayout(ArchiveWriter& w, const void* identity, const char* name,
                  const std::vector<OldField>& fields)
{
    w.putObject(identity, OLD_LAYOUT, [&](ArchiveWriter& a) {
        a.putString(name);
        a.putWord(1);
        a.putDword(0x00108111);
        a.putWord(2);
        a.putDword(0);
        a.putWord(0);
        a.putWord(0);
        a.putDword(0);
        a.putDword(0x00FFFFFF);
        a.putDword(0);
        a.putByte(0x1B);
        a.putByte(0);
        putMeasures(a);
        putObArray(a, fields.size(), [&](ArchiveWriter& b, std::size_t i) {
            b.putEmbedded(OLD_TEXT_LAYOUT, [&](ArchiveWriter& c) {
                c.putByte(fields[i].alignment);
                c.putWord(fields[i].hidden);
                if (fields[i].styled)
                    putOldTextFormat(c);
                else
                    c.putNull();
            });
        });
        std::vector<std::uint16_t> placements;
        for (const OldField& f : fields)
            placements.push_back(f.placement);
        putWordArray(a, placements);
    });
}

// 8192 is 2 to the 13th, so the order fills the low thirteen bits and the zone the top three: zone
// 2 with order 3 gives 16387. An order of 8192 or more would spill into the next zone.
constexpr std::uint16_t placeAt(int zone, int order)
{
    return static_cast<std::uint16_t>(zone * 8192 + order);
}

std::vector<std::uint8_t> oldChart(std::uint8_t pageFlags)
{
    // These two serve as identities through their addresses; the value 0 is not used.
    static const int boxLayout = 0;
    static const int borderLayout = 0;
    const std::vector<OldField> boxFields = {
        {1, 0, placeAt(ZONE_CENTER, 0), true}, // centre, visible
        {0, 1, placeAt(ZONE_CENTER, 1)},       // left, hidden
        {2, 0, placeAt(ZONE_ABOVE, 0)},        // right
        {1, 0, placeAt(ZONE_CENTER, 3)},       // after a gap in the orders: not placed
    };
    MemorySink sink;
    ArchiveWriter w(sink);
    w.putEmbedded(OLD_TEMPLATE, [&](ArchiveWriter& a) {
        a.putString("Old Template");
        a.putByte(0);
        a.putByte(0);
        a.putByte(pageFlags); // no insertion direction in schema 0
        putOldLayout(a, &boxLayout, "Old", boxFields);
        // Slot 0 was written above, so these eight nulls complete the nine slots.
        for (int i = 1; i < 9; ++i)
            a.putNull();
        a.putByte(0);
        a.putByte(0);
        a.putEmbedded(LayoutListRecord::s_class, [&](ArchiveWriter& b) {
            b.putCount(1);
            putOldLayout(b, &boxLayout, "Old", boxFields);
        });
        // Four names for the four entries of boxFields, and below one title for the one border
        // field, so the counts already agree.
        putStringArray(a, std::vector<std::string>{"Name", "Position", "Phone", "Note"});
        putStringArray(a, std::vector<std::string>{"Title"});
        putElement(a, nullPart(), [&](ArchiveWriter& b) {
            putOldLayout(b, &borderLayout, "Frame", {{1, 0, placeAt(ZONE_TOP, 0)}});
        });
        for (int i = 0; i < 16; ++i)
            a.putDword(0x00FFFFFF);
    });
    w.putEmbedded(TreeRecord::s_class, [&](ArchiveWriter& a) {
        a.putCount(2);
        for (std::uint16_t level : {1, 2}) {
            a.putWord(level);
            putElement(a, nullPart(),
                       [&](ArchiveWriter& b) { putOldLayout(b, &boxLayout, "Old", boxFields); });
        }
    });
    // An empty result means the writer met no failure; checking it here keeps a writing error from
    // looking like a conversion error.
    EXPECT_FALSE(w.finish());
    return sink.bytes();
}

constexpr std::int16_t ZE = AR_ZONE_END;
constexpr std::int16_t LE = AR_LINE_END;
constexpr std::int16_t NG = AR_NEXT_GROUP;
constexpr std::int16_t HI = AR_HIDDEN;

TEST(ChartConversion, OldLayoutsAndTextLayoutsAreConverted)
{
    const ChartReadResult read = readBytes(oldChart(0));
    ASSERT_FALSE(read.failure) << archiveCauseCode(*read.failure);
    const ChartContents& c = read.contents;
    EXPECT_TRUE(c.converted);
    EXPECT_EQ(c.settings->m_insertDirection, INSERT_LEFT);
    const WLayout& old = *c.settings->layouts().at(0);
    // Slot 0 and the two boxes count as uses, the entry in the layout list does not: 1 + 2 = 3.
    EXPECT_EQ(old.m_useCount, 3u);
    // Fields by zone and order, each on a new line in the group of its old alignment; field 3
    // follows a gap and stays unplaced (hidden); then the automatic box fields.
    const std::vector<std::int16_t> boxWords = {NG, NG, 2,  LE, ZE, ZE, NG, 0,  LE, HI, 1,
                                                LE, NG, HI, -1, LE, NG, HI, -2, LE, NG, HI,
                                                -3, LE, NG, HI, -4, LE, ZE, ZE, ZE};
    // Five zones, each closed by ZE. Field 2 was right-aligned, so two NG steps precede it in the
    // first zone. In the third, field 0 was centred and takes one NG, while field 1 was
    // left-aligned and takes none, but has HI because its hidden word was 1.
    EXPECT_EQ(*old.m_arrangement, boxWords);
    // Field 3 counts as hidden because the arrangement does not mention it, field 1 because of its
    // AR_HIDDEN.
    EXPECT_TRUE(old.isHidden(3));
    ASSERT_EQ(old.m_fieldLayouts->size(), 4u);
    for (const WTextLayout& field : *old.m_fieldLayouts) {
        EXPECT_EQ(field.m_options, TL_AUTO_WIDTH); // the old bits are cleared
        EXPECT_EQ(field.m_spaces, 1);
        EXPECT_EQ(field.m_maxChars, 0);
        EXPECT_EQ(field.m_fieldKind, FK_TEXT);
        EXPECT_EQ(field.m_formatCode, 0);
        EXPECT_EQ(field.m_widths[TW_BEFORE].value(), 127); // 0.05 in
        EXPECT_EQ(field.m_widths[TW_TEXT].value(), 1270);  // 0.5 in
        EXPECT_EQ(field.m_widths[TW_AFTER].value(), 127);
        EXPECT_TRUE(field.m_prefix.empty() && field.m_suffix.empty());
    }
    const WTextFormat* style = (*old.m_fieldLayouts)[0].formatIfAny();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->logFont().faceName, "Times New Roman");
    EXPECT_EQ(style->logFont().weight, 700);
    EXPECT_EQ(style->color(), 0x000000FFu);
    EXPECT_EQ(style->pointSize(), 12);

    // The border's layout gets the automatic border fields.
    const std::vector<std::int16_t> borderWords = {-3, LE, ZE, NG, 0,  LE, NG, HI,
                                                   -2, LE, ZE, ZE, ZE, -1, LE, ZE};
    // One NG centres field 0 in the second zone, with -2 hidden after it; -3 and -1 fill the first
    // and the fifth zone.
    EXPECT_EQ(*c.settings->borderLayout()->m_arrangement, borderWords);
    EXPECT_EQ(c.settings->borderLayout()->m_autoLayouts->size(), 3u);
}

// With the preference on, reading sets bit 0x02 unless bit 0x01 is stored: 0x14 becomes 0x16, but
// 0x01 stays 0x01. Without it the byte is kept.
TEST(ChartConversion, OldTemplatePosterBecomesOverlappedWhenPreferred)
{
    struct Case {
        const char* name;
        std::uint8_t stored;
        bool posterOverlap;
        std::uint8_t expected;
    };
    const Case cases[] = {
        {"posterKept", 0x00, false, 0x00},
        {"posterOverlapped", 0x00, true, 0x02},
        {"alignmentKept", 0x14, true, 0x16},
        {"fitToPageKept", 0x01, true, 0x01},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartReadResult read = readBytes(oldChart(c.stored), c.posterOverlap);
        ASSERT_FALSE(read.failure);
        EXPECT_EQ(read.contents.settings->m_pageFlags, c.expected);
    }
}

TEST(ChartConversion, ConvertedChartIsWrittenInTheCurrentSchemas)
{
    ChartReadResult read = readBytes(oldChart(0));
    ASSERT_FALSE(read.failure);
    const std::vector<std::uint8_t> bytes = chartBytes(*read.contents.settings, *read.contents.tree);
    for (const auto& [schema, name] : {std::pair<std::uint16_t, const char*>{1, "WTemplate"},
                                       {3, "WLayout"},
                                       {2, "WTextLayout"},
                                       {1, "WTextFormat"}}) {
        SCOPED_TRACE(name);
        // The record holds the schema as well as the name, so a class still written as schema 0
        // would not be found.
        const std::vector<std::uint8_t> record = ArchiveBytes().newClass(schema, name);
        EXPECT_NE(std::search(bytes.begin(), bytes.end(), record.begin(), record.end()), bytes.end());
    }
    // Conversion happens once: the rewritten file reads as current and gives the same bytes again.
    const ChartReadResult again = readBytes(bytes);
    ASSERT_FALSE(again.failure);
    EXPECT_FALSE(again.contents.converted);
    EXPECT_EQ(chartBytes(*again.contents.settings, *again.contents.tree), bytes);
}

} // namespace
