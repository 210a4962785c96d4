#include "positioning/box_sizing.h"

#include "sizing_fixture.h"

#include "model/intl_settings.h"
#include "model/wtextlayout.h"

namespace {

using ZoneHeightTest = SizingTest;

// Above: field 0 alone. Top: nothing. Center: field 1 (10 pt: 11 + 2) with field 2 in 15 pt
// (-(15 × 96 + 36) / 72 = -20: ascent 16, descent 4) on one line, so 16 + 4 = 20; then a line holding
// only the hidden field 3, which counts nothing. Bottom: field 4 on a line never closed, which adds
// nothing. Below: the automatic field -1 (13).
TEST_F(ZoneHeightTest, LinesTakeTheLargestAscentAndDescentOfTheirFields)
{
    Arrange(layout, {0, L, Z, Z, 1, 2, L, H, 3, L, Z, 4, Z, -1, L, Z}, 5);
    (*layout.m_fieldLayouts)[2].format().setPointSize(15);
    layout.m_matchWidth = 7;
    layout.m_matchHeight = 9;
    measureZones(layout, surface);
    EXPECT_EQ(layout.m_zoneHeight, (std::array<std::uint16_t, 5>{13, 0, 20, 0, 13}));
    EXPECT_EQ(layout.m_zoneLines, (std::array<std::uint16_t, 5>{1, 0, 1, 0, 1}));
    EXPECT_EQ((*layout.m_fieldLayouts)[2].m_ascent, 16);
    EXPECT_EQ((*layout.m_fieldLayouts)[2].m_descent, 4);
    EXPECT_EQ((*layout.m_fieldLayouts)[1].m_ascent, 11);
    EXPECT_EQ(layout.m_matchWidth, 0);
    EXPECT_EQ(layout.m_matchHeight, 0);
}

TEST_F(ZoneHeightTest, NoArrangementMeasuresNothing)
{
    layout.m_zoneHeight[ZONE_CENTER] = 40;
    layout.m_zoneLines[ZONE_CENTER] = 2;
    measureZones(layout, surface);
    EXPECT_EQ(layout.m_zoneHeight, (std::array<std::uint16_t, 5>{}));
    EXPECT_EQ(layout.m_zoneLines, (std::array<std::uint16_t, 5>{}));
}

using GroupWidthTest = SizingTest;

// One Center line; widths 8 per byte, a trailing gap of m_spaces spaces (8 each).
TEST_F(GroupWidthTest, SumsFieldsWithTheGapsBetweenThem)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts; // fields 0, 1, 2 in the left group
        int spaces;
        bool manualMiddle; // field 1 has manual width: Before 2 + Text 30 + After 3 = 35
        GroupWidth expected;
    };
    const Case cases[] = {
        {"oneField", {"ab"}, 1, false, {16, 8}},
        {"noSpaces", {"ab"}, 0, false, {16, 0}},
        {"twoFieldsTwoSpaces", {"ab", "cd"}, 2, false, {16 + 16 + 16, 16}},
        {"emptyFieldKeepsTheGap", {"ab", "", "cd"}, 1, false, {16 + 8 + 16, 8}},
        {"manualFieldTakesTheGapAndResetsIt", {"ab", "", "cd"}, 1, true, {16 + 8 + 35 + 16, 8}},
        {"allEmpty", {"", ""}, 1, false, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Arrange(layout, {Z, Z, 0, 1, 2, L, Z, Z, Z}, 3);
        for (WTextLayout& text : *layout.m_fieldLayouts)
            text.m_spaces = static_cast<std::uint8_t>(c.spaces);
        if (c.manualMiddle) {
            WTextLayout& manual = (*layout.m_fieldLayouts)[1];
            manual.m_options &= static_cast<std::uint16_t>(~TL_AUTO_WIDTH);
            manual.m_widths = {Units(2), Units(30), Units(3)};
        }
        box.m_texts.reset();
        setTexts(c.texts);
        measureZones(layout, surface);
        EXPECT_EQ(groupWidth(ctx, box, ZONE_CENTER, 0, GROUP_LEFT), c.expected);
        EXPECT_EQ(groupWidth(ctx, box, ZONE_CENTER, 0, GROUP_CENTER), GroupWidth{});
        EXPECT_EQ(groupWidth(ctx, box, ZONE_CENTER, 1, GROUP_LEFT), GroupWidth{}); // no such line
    }
}

// Each field is measured in its own font, also where neighbouring styles are separate objects
// that share a size or differ only in what the fixed metrics ignore (weight, face); the surface
// keeps the last field's font. 15 pt: em 20, 12 per byte; 10 pt: em 13, 8 per byte.
TEST_F(GroupWidthTest, EachFieldIsMeasuredInItsOwnFont)
{
    Arrange(layout, {Z, Z, 0, 1, 2, 3, L, Z, Z, Z}, 4);
    std::vector<WTextLayout>& fields = *layout.m_fieldLayouts;
    fields[0].format().setPointSize(15);
    fields[1].format().setPointSize(10);
    fields[2].format().setPointSize(15);
    fields[3].format().setPointSize(15);
    fields[3].format().setBold(true);
    setTexts({"ab", "cd", "ef", "gh"});
    measureZones(layout, surface);
    EXPECT_EQ(groupWidth(ctx, box, ZONE_CENTER, 0, GROUP_LEFT),
              (GroupWidth{24 + 12 + 16 + 8 + 24 + 12 + 24, 12}));
    EXPECT_EQ(surface.selectFont(WLogFont{}), fields[3].format().fontRequest(TEST_LPI));

    fields[3].format().setFaceName("Courier New");
    fields[3].format().setBold(false);
    EXPECT_EQ(groupWidth(ctx, box, ZONE_CENTER, 0, GROUP_LEFT),
              (GroupWidth{24 + 12 + 16 + 8 + 24 + 12 + 24, 12}));
    EXPECT_EQ(surface.selectFont(WLogFont{}), fields[3].format().fontRequest(TEST_LPI));
}

using BoxSizeTest = SizingTest;

// Widths of one Center line from its groups, plus hOut 12; height 13 + vOut 8 = 21 throughout.
TEST_F(BoxSizeTest, LineWidthFromLeftCentreAndRightGroups)
{
    struct Case {
        const char* name;
        std::vector<std::string> texts; // field 0 left, 1 centre, 2 right
        int expectedWidth;
    };
    const Case cases[] = {
        // One group: its width. 32 + 12.
        {"leftOnly", {"Name"}, 32 + 12},
        {"rightOnly", {"", "", "Name"}, 32 + 12},
        // Left and right: left 16 + its gap 8 + right 24 = 48.
        {"leftAndRight", {"ab", "", "cde"}, 48 + 12},
        // All three: centre 8 + 2 × max(16 + 8, 32 + centre gap 8) = 88.
        {"threeGroups", {"ab", "x", "cdef"}, 88 + 12},
        // Left and centre count as three: 8 + 2 × max(16 + 8, 0 + 8) = 56.
        {"leftAndCentre", {"ab", "x"}, 56 + 12},
        // Centre and right: 8 + 2 × max(0 + 0, 24 + 8) = 72.
        {"centreAndRight", {"", "x", "cde"}, 72 + 12},
        // No text: the margins alone.
        {"empty", {}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTestMargins(layout);
        Arrange(layout, {Z, Z, 0, G, 1, G, 2, L, Z, Z, Z}, 3);
        box.m_texts.reset();
        setTexts(c.texts);
        EXPECT_EQ(measuredSize(), (WSize{c.expectedWidth, 21}));
    }
}

// Field 0 "Name" in the Center zone (32 × 13); field 1 "T" in the Top zone (13 + TM 2 = 15);
// field 2 the ten bytes "0123456789" (80) in the Above or Below zone.
TEST_F(BoxSizeTest, ZonesBandsAndPushFlags)
{
    struct Case {
        const char* name;
        std::vector<std::int16_t> words;
        std::uint8_t sizeFlags;
        WSize minimum;
        WSize expected;
        int above; // A
        int below; // B
    };
    const std::uint8_t autoSize = SZ_AUTO_WIDTH | SZ_AUTO_HEIGHT;
    const Case cases[] = {
        // Centre 13 + 2 × max(15, 0) = 43 keeps the Center zone in the middle; + 8.
        {"topZoneCentred", {Z, 1, L, Z, 0, L, Z, Z, Z}, autoSize, {}, {44, 51}, 0, 0},
        // With a minimum height the Top zone is simply added: max(13, 5) + 15 + 8.
        {"topZoneWithMinimumHeight", {Z, 1, L, Z, 0, L, Z, Z, Z}, autoSize, {0, 5}, {44, 36}, 0, 0},
        // The minimum width applies before the margins: max(32, 50) + 12.
        {"minimumWidth", {Z, Z, 0, L, Z, Z, Z}, autoSize, {50, 0}, {62, 21}, 0, 0},
        // Pushed Above text may reach the outer edges: 80 - 12 = 68 > 32, so 68 + 12 = 80.
        // A = 13 + Above margin 4.
        {"abovePushed", {2, L, Z, Z, 0, L, Z, Z, Z}, autoSize | SZ_PUSH_ABOVE, {}, {80, 21}, 17, 0},
        // Without pushing the body holds it inside the margins: 80 + 12.
        {"aboveNotPushed", {2, L, Z, Z, 0, L, Z, Z, Z}, autoSize, {}, {92, 21}, 17, 0},
        // The same below: B = 13 + Below margin 6.
        {"belowPushed", {Z, Z, 0, L, Z, Z, 2, L, Z}, autoSize | SZ_PUSH_BELOW, {}, {80, 21}, 0, 19},
        {"belowNotPushed", {Z, Z, 0, L, Z, Z, 2, L, Z}, autoSize | SZ_PUSH_ABOVE, {}, {92, 21}, 0, 19},
        // No arrangement: margins and border only.
        {"noArrangement", {}, autoSize, {}, {12, 8}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTestMargins(layout);
        Arrange(layout, c.words, 3);
        if (c.words.empty())
            layout.m_arrangement.reset();
        layout.m_sizeFlags = c.sizeFlags;
        setTexts({"Name", "T", "0123456789"});
        const WSize size = measuredSize(c.minimum);
        EXPECT_EQ(size, c.expected);
        applyBoxSize(box, size, TEST_LPI);
        const int total = c.above + size.cy + c.below;
        EXPECT_EQ(box.m_bodyRect, (WRect{0, c.above, size.cx, c.above + size.cy}));
        EXPECT_EQ(box.m_boxRect, (WRect{0, 0, size.cx, total}));
        EXPECT_EQ(box.m_treeRect, box.m_boxRect);
        EXPECT_TRUE(box.m_linkRect.isNull());
    }
}

TEST_F(BoxSizeTest, EmptyFieldAddsNoWidthButKeepsItsLineHeight)
{
    SetTestMargins(layout);
    Arrange(layout, {Z, Z, 0, L, Z, Z, Z}, 1);
    (*layout.m_fieldLayouts)[0].m_prefix = "Dr. "; // shown only with TL_SHOW_PREFIX_EMPTY
    EXPECT_EQ(measuredSize(), (WSize{12, 13 + 8}));
}

TEST_F(BoxSizeTest, NoBorderNoMarginsGivesTheOneUnitMinimum)
{
    layout.m_borderWidth = WIDTH_NONE;
    layout.m_measures.fill(WMeasurement(0));
    layout.m_arrangement.reset();
    EXPECT_EQ(measuredSize(), (WSize{1, 1}));
}

// Minimum 40 × 20 (not automatic). "Name" gives 44 × 21 before the ratio.
TEST_F(BoxSizeTest, FixedRatioFollowsTheMinimum)
{
    SetTestMargins(layout);
    layout.m_sizeFlags = SZ_FIXED_RATIO;
    layout.m_measures[M_MIN_WIDTH] = Units(40);
    layout.m_measures[M_MIN_HEIGHT] = Units(20);

    Arrange(layout, {Z, Z, 0, L, Z, Z, Z}, 1);
    setTexts({"Name"});
    // Wider than high: height = 20 × 44 / 40 = 22.
    EXPECT_EQ(measuredSize(), (WSize{44, 22}));

    // Four lines: 4 × 13 + 8 = 60 high, max(16 + 12, 40) = 40 wide; the height stays and the width
    // becomes 40 × 60 / 20 = 120.
    Arrange(layout, {Z, Z, 0, L, 0, L, 0, L, 0, L, Z, Z, Z}, 1);
    setTexts({"ab"});
    const WSize size = measuredSize();
    EXPECT_EQ(size, (WSize{120, 60}));

    // A matched height carries the width: 40 × 90 / 20 = 180, whatever width is passed.
    applyBoxSize(box, {7, 90}, TEST_LPI);
    EXPECT_EQ(box.m_bodyRect, (WRect{0, 0, 180, 90}));
}

// Sizes past any chart's coordinate limit are held at 2^28 while they are worked out instead of
// wrapping: a line of 200 of the widest texts at the largest font, and a fixed-ratio box whose
// derived side is thousands of times its widest text.
TEST_F(BoxSizeTest, HugeSidesAreHeldInsteadOfWrapping)
{
    constexpr int HELD = 1 << 28;
    constexpr std::size_t FIELDS = 200;
    std::vector<std::int16_t> words{Z, Z};
    for (std::size_t k = 0; k < FIELDS; ++k)
        words.push_back(static_cast<std::int16_t>(k));
    words.insert(words.end(), {L, Z, Z, Z});
    Arrange(layout, words, FIELDS);
    for (WTextLayout& text : *layout.m_fieldLayouts)
        text.format().setPointSize(0xFFFF);
    setTexts(std::vector<std::string>(FIELDS, std::string(1024, 'W')));
    measureZones(layout, surface);
    EXPECT_EQ(groupWidth(ctx, box, ZONE_CENTER, 0, GROUP_LEFT).width, HELD);
    const int width = measuredSize().cx;
    EXPECT_GE(width, HELD) << "the held line and the margins";
    EXPECT_LT(width, HELD + 100);

    Arrange(layout, {Z, Z, 0, L, Z, Z, Z}, 1);
    (*layout.m_fieldLayouts)[0].format().setPointSize(0xFFFF);
    layout.m_sizeFlags = SZ_FIXED_RATIO;
    layout.m_measures[M_MIN_WIDTH] = Units(1);
    layout.m_measures[M_MIN_HEIGHT] = WMeasurement(WMeasurement::MEASURE_MAX);
    const WSize size = measuredSize();
    EXPECT_GT(size.cx, 1 << 24);
    EXPECT_EQ(size.cy, HELD) << "thousands of times the width, held";
}

TEST(MinimumSize, AutomaticOrZeroBecomesOne)
{
    struct Case {
        const char* name;
        std::uint8_t flags;
        int width;
        int height;
        WSize expected;
    };
    const Case cases[] = {
        {"fixed", 0, 50, 30, {50, 30}},
        {"autoWidth", SZ_AUTO_WIDTH, 50, 30, {1, 30}},
        {"autoHeight", SZ_AUTO_HEIGHT, 50, 30, {50, 1}},
        {"bothAuto", SZ_AUTO_WIDTH | SZ_AUTO_HEIGHT, 50, 30, {1, 1}},
        {"zeroMeasures", 0, 0, 0, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WLayout layout;
        layout.m_sizeFlags = c.flags;
        layout.m_measures[M_MIN_WIDTH] = Units(c.width);
        layout.m_measures[M_MIN_HEIGHT] = Units(c.height);
        EXPECT_EQ(minimumSize(layout, TEST_LPI), c.expected);
    }
}

// The width measuring gives field 0 of a layout whose Center line holds it alone, working its
// text out afresh and through a recalculation's context; both must measure the text the field
// shows (8 per byte).
class DisplayTextTest : public SizingTest {
protected:
    void expectMeasuredAsShown(int code, const TextPreferences& prefs)
    {
        const int shown = 8 * static_cast<int>(displayText(box, code, prefs).size());
        EXPECT_EQ(groupWidth({&surface, TEST_LPI, prefs}, box, ZONE_CENTER, 0, GROUP_LEFT).width, shown);
        EXPECT_EQ(groupWidth(SizingContext::on(surface, prefs), box, ZONE_CENTER, 0, GROUP_LEFT).width,
                  shown);
    }
};

TEST_F(DisplayTextTest, TruncationPrefixSuffixAndEmptyValues)
{
    struct Case {
        const char* name;
        std::string value;
        std::uint16_t options;
        std::uint16_t maxChars;
        const char* prefix;
        const char* suffix;
        const char* expected;
    };
    const std::uint16_t autoW = TL_AUTO_WIDTH;
    const Case cases[] = {
        {"plain", "Hello", autoW, 0, "", "", "Hello"},
        {"oneCharFromTheEndMarked", "Hello", autoW | TL_TRUNCATE_START | TL_MARK_TRUNCATED, 1, "", "",
         "...o"},
        {"keepStart", "Hello", autoW, 3, "", "", "Hel"},
        {"keepStartMarked", "Hello", autoW | TL_MARK_TRUNCATED, 3, "", "", "Hel..."},
        {"keepEnd", "Hello", autoW | TL_TRUNCATE_START, 3, "", "", "llo"},
        {"exactlyTheLimit", "Hello", autoW | TL_MARK_TRUNCATED, 5, "", "", "Hello"},
        {"manualWidthIsNotCut", "Hello", TL_MARK_TRUNCATED, 3, "", "", "Hello"},
        {"prefixAndSuffixAroundTheCutValue", "Hello", autoW | TL_MARK_TRUNCATED, 2, "<", ">", "<He...>"},
        {"emptyShowsNothing", "", autoW, 0, "<", ">", ""},
        {"emptyShowsPrefix", "", autoW | TL_SHOW_PREFIX_EMPTY, 0, "<", ">", "<"},
        {"emptyShowsSuffix", "", autoW | TL_SHOW_SUFFIX_EMPTY, 0, "<", ">", ">"},
        {"emptyShowsBoth", "", autoW | TL_SHOW_PREFIX_EMPTY | TL_SHOW_SUFFIX_EMPTY, 0, "<", ">", "<>"},
    };
    Arrange(layout, {Z, Z, 0, L, Z, Z, Z}, 1);
    WTextLayout& text = (*layout.m_fieldLayouts)[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text.m_options = c.options;
        text.m_maxChars = c.maxChars;
        text.m_prefix = c.prefix;
        text.m_suffix = c.suffix;
        box.setText(0, c.value);
        EXPECT_EQ(displayText(box, 0, {}), c.expected);
        if (c.options & TL_AUTO_WIDTH)
            expectMeasuredAsShown(0, {});
    }
}

TEST_F(DisplayTextTest, AutomaticMissingAndDateFields)
{
    Arrange(layout, {Z, Z, 0, 1, -2, L, Z, Z, Z}, 2);
    box.m_autoTexts[1] = "3";
    box.setText(0, "199401312345");
    EXPECT_EQ(displayText(box, -2, {}), "3");
    EXPECT_EQ(displayText(box, 1, {}), "");             // the box has only one text
    EXPECT_EQ(displayText(box, 7, {}), "");             // no text layout for field 7
    EXPECT_EQ(displayText(box, 0, {}), "199401312345"); // a text field: shown as stored

    WTextLayout& date = (*layout.m_fieldLayouts)[0];
    date.m_fieldKind = FK_DATE;
    // Style 0 follows the DateFormat preference; a style of its own wins.
    EXPECT_EQ(displayText(box, 0, {nullptr, 1}), "1/31/94");
    EXPECT_EQ(displayText(box, 0, {nullptr, 3}), "January 31, 1994");
    date.m_formatCode = 9;
    EXPECT_EQ(displayText(box, 0, {nullptr, 3}), "31-Jan-94");
    WIntlSettings intl;
    intl.dateSeparator = ".";
    date.m_formatCode = 1;
    EXPECT_EQ(displayText(box, 0, {&intl, 3}), "1.31.94");
    box.m_autoTexts[1].clear(); // the date alone takes room on the line
    expectMeasuredAsShown(0, {&intl, 3});
}

using TextRectTest = SizingTest;

TEST_F(TextRectTest, BodyLessBorderMarginsAndTopAndBottomZones)
{
    SetTestMargins(layout);
    Arrange(layout, {Z, 0, L, Z, Z, 0, L, Z, Z}, 1);
    measureZones(layout, surface);
    box.m_bodyRect = {0, 0, 44, 60};
    // Left 0 + 1 + 5, right 44 - 1 - 5, top 0 + 1 + 3 + (13 + 2), bottom 60 - 1 - 3 - (13 + 2).
    EXPECT_EQ(textRect(box, TEST_LPI), (WRect{6, 19, 38, 41}));

    Arrange(layout, {Z, Z, 0, L, Z, Z, Z}, 1);
    measureZones(layout, surface);
    EXPECT_EQ(textRect(box, TEST_LPI), (WRect{6, 4, 38, 56}));
}

using SizeAroundTest = SizingTest;

TEST_F(SizeAroundTest, CentresTheTextRectangleOnTheContent)
{
    struct Case {
        const char* name;
        WRect content;
        std::uint8_t shadow;
        WRect body;
        WRect extent;
    };
    const Case cases[] = {
        // 200 × 60 content: body 212 × 68 (content + margins), text rect (6, 4, 206, 64) moved by
        // (100 - 6, 200 - 4).
        {"fitsTheContent", {100, 200, 300, 260}, 0, {94, 196, 306, 264}, {94, 196, 306, 264}},
        // Down-right shadow of 6 widens the extent to the right and below.
        {"withShadow", {100, 200, 300, 260}, 0xC5, {94, 196, 306, 264}, {94, 196, 312, 270}},
        // "Name" is larger than 10 × 10: body 44 × 21, text rect 32 × 13 at (6, 4); offsets
        // (10 - 32) / 2 - 6 = -17 and (10 - 13) / 2 - 4 = -5, the halvings truncating toward zero.
        {"largerThanTheContent", {0, 0, 10, 10}, 0, {-17, -5, 27, 16}, {-17, -5, 27, 16}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTestMargins(layout);
        layout.m_shadow = c.shadow;
        Arrange(layout, {Z, Z, 0, L, Z, Z, Z}, 1);
        setTexts({"Name"});
        EXPECT_EQ(sizeAround(box, c.content, ctx), c.extent);
        EXPECT_EQ(box.m_bodyRect, c.body);
        EXPECT_EQ(box.m_boxRect, c.extent);
    }
}

} // namespace

// One recalculation's context works each layout's measures and each style's font out once: boxes
// of several layouts and styles, in runs and interleaved, get the sizes and the font selections a
// context working everything out afresh gives.
TEST(SizingContextCache, KeepsWhatEveryBoxWouldWorkOut)
{
    struct Variant {
        int border;
        int margin;
        std::uint8_t flags;
        int minWidth;
        int minHeight;
        int points;
        bool bold;
        std::vector<std::int16_t> words;
    };
    const Variant variants[] = {
        {2, 5, SZ_AUTO_WIDTH | SZ_AUTO_HEIGHT, 0, 0, 10, false, {Z, Z, 0, L, Z, Z, Z}},
        {4, 3, 0, 60, 30, 12, true, {Z, 1, L, Z, 0, G, 1, L, Z, 0, L, Z, Z}},
        {0, 0, SZ_FIXED_RATIO, 40, 20, 15, false, {0, L, Z, Z, 0, 1, L, Z, Z, 1, L, Z}},
        {6, 8, SZ_AUTO_WIDTH, 0, 25, 8, true, {Z, Z, 1, G, 0, L, Z, Z, Z}},
        // A field beyond the right group, a hidden one, a code without a text layout and a line
        // left open at a zone's end.
        {2, 4, 0, 30, 0, 10, false, {Z, 1, L, 0, Z, 0, G, 1, G, 0, G, 1, L, H, 1, 0, 9, L, 1, Z, 0, L, Z, Z}},
        // Lines whose fields are all in the centre or all in the right group, outside texts pushed.
        {2,
         6,
         SZ_PUSH_ABOVE | SZ_PUSH_BELOW,
         20,
         0,
         9,
         true,
         {G, 0, L, Z, Z, G, 1, L, G, G, 0, 1, L, Z, Z, G, G, 1, L}},
    };
    std::vector<WLayout> layouts(std::size(variants));
    for (std::size_t k = 0; k < layouts.size(); ++k) {
        const Variant& v = variants[k];
        WLayout& layout = layouts[k];
        SetTestMargins(layout);
        layout.m_borderWidth = static_cast<std::int16_t>(v.border);
        layout.m_measures[M_LEFT] = Units(v.margin);
        layout.m_measures[M_TOP_MIDDLE] = Units(v.margin / 2);
        layout.m_measures[M_BOTTOM_MIDDLE] = Units(v.margin + 1);
        layout.m_measures[M_MIN_WIDTH] = Units(v.minWidth);
        layout.m_measures[M_MIN_HEIGHT] = Units(v.minHeight);
        layout.m_sizeFlags = v.flags;
        Arrange(layout, v.words, 2);
        (*layout.m_fieldLayouts)[1].format().setPointSize(static_cast<std::uint16_t>(v.points));
        (*layout.m_fieldLayouts)[1].format().setBold(v.bold);
    }
    // Layout of box i: runs of one layout, then every layout in turn.
    const std::size_t order[] = {0, 0, 0, 1, 1, 2, 0, 3, 3, 1, 2, 3, 0, 1,
                                 2, 3, 2, 2, 4, 4, 5, 4, 5, 5, 0, 4, 1, 5};
    std::vector<WDiagElement> boxes(std::size(order));
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i].setLayout(&layouts[order[i]]);
        boxes[i].setText(0, std::string(i % 5 + 1, 'n'));
        boxes[i].setText(1, std::string(7 - i % 4, 'w'));
    }
    const auto sizes = [&](FixedMetricsSurface& surface, const SizingContext& ctx) {
        for (WLayout& layout : layouts)
            measureZones(layout, surface);
        surface.setRecording(true);
        std::vector<WSize> out;
        for (const WDiagElement& box : boxes)
            out.push_back(computeBoxSize(box, {}, ctx));
        return out;
    };
    FixedMetricsSurface plain(TEST_LPI);
    FixedMetricsSurface cached(TEST_LPI);
    EXPECT_EQ(sizes(cached, SizingContext::on(cached)), sizes(plain, SizingContext(&plain, TEST_LPI, {})));
    EXPECT_EQ(cached.log(), plain.log());
    EXPECT_FALSE(plain.log().empty());
    const SizingContext cachedContext = SizingContext::on(cached);
    const SizingContext plainContext(&plain, TEST_LPI, {});
    for (const WDiagElement& box : boxes)
        for (int zone = ZONE_ABOVE; zone < ZONE_COUNT; ++zone)
            for (int line = 0; line < 3; ++line)
                for (int group = GROUP_LEFT; group <= GROUP_RIGHT; ++group)
                    EXPECT_EQ(groupWidth(cachedContext, box, zone, line, group),
                              groupWidth(plainContext, box, zone, line, group));
    for (WDiagElement& box : boxes)
        box.setLayout(nullptr);
}
