/*
 * Checks the conversions that turn a packed style word, a body rectangle and a layout's measures
 * into the numbers connection lines are built from. The tests share no state and need no chart:
 * each feeds literal inputs to one or two functions and compares the results with values worked
 * out by hand. Loops trace the current case, so a failure names its row.
 */
#include "positioning/connect_style.h"

#include "sizing_fixture.h"

namespace {

TEST(ConnectStyle, FieldsOfOfferedStyleWords)
{
    struct Case {
        const char* name;
        std::uint32_t word;
        ConnectStyle expected; // A, B, C, D, E, arrange, align, family
    };
    // The last row sets bits 26 and 28, just below the family at bit 29, so alignment must read 5
    // while family stays 0.
    const Case cases[] = {
        {"rowFromCentre", CONNECT_STYLES[0], {1, 1, 1, 8, 8, 0, 0, FAMILY_ROW}},
        {"leafColumns", CONNECT_STYLES[1], {4, 1, 1, 8, 8, 0, 0, FAMILY_LEAF_COLUMNS}},
        {"encloses", CONNECT_STYLES[31], {0, 0, 0, 8, 8, ARRANGE_ENCLOSE, 0, FAMILY_ROW}},
        {"leftColumn", CONNECT_STYLES[55], {2, 5, 7, 8, 8, 4, 0, FAMILY_LEFT_COLUMN}},
        {"alignmentBits", CONNECT_STYLES[0] | (5u << 26), {1, 1, 1, 8, 8, 0, 5, FAMILY_ROW}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ConnectStyle cs = ConnectStyle::of(c.word);
        const ConnectStyle& e = c.expected;
        EXPECT_EQ(cs.lineKind, e.lineKind);
        EXPECT_EQ(cs.stemKind, e.stemKind);
        EXPECT_EQ(cs.stemSide, e.stemSide);
        EXPECT_EQ(cs.childAnchor, e.childAnchor);
        EXPECT_EQ(cs.parentAnchor, e.parentAnchor);
        EXPECT_EQ(cs.arrange, e.arrange);
        EXPECT_EQ(cs.childAlign, e.childAlign);
        EXPECT_EQ(cs.family, e.family);
    }
    // Setting a field touches no other; values are cut to the field's width.
    EXPECT_EQ(csSet(CONNECT_STYLES[0], CS_PARENT_ANCHOR, 6), 0x000C8111u);
    // Family starts at bit 29 and has three bits: 9 (binary 1001) loses its top bit and leaves 1,
    // and 1 << 29 is 0x20000000.
    EXPECT_EQ(csSet(0, CS_FAMILY, 9), 0x20000000u);
}

// Body (10, 20, 110, 70) with border 1 and margins L 5, R 6, T 3, Bm 4: inner edges x 16 and 103,
// y 24 and 65; centre (100 / 2 + 10, 50 / 2 + 20) = (60, 45).
TEST(AnchorPoint, CornersEdgesAndCentre)
{
    const WRect body{10, 20, 110, 70};
    const BodyInsets in{1, 5, 6, 3, 4};
    // Codes 0 to 3 go clockwise from the top left corner, 4 to 7 clockwise from the top edge. Edge
    // midpoints take the body's centre, 60, not the middle of the inner edges, (16 + 103) / 2 =
    // 59. Codes 8 and 9 both give the centre.
    const WPoint expected[] = {{16, 24},  {103, 24}, {103, 65}, {16, 65}, {60, 24},
                               {103, 45}, {60, 65},  {16, 45},  {60, 45}, {60, 45}};
    for (unsigned code = 0; code < 10; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(anchorPoint(body, code, in), expected[code]);
    }
    // The halving truncates toward zero: 11 / 2 - 11 = -6, 5 / 2 - 5 = -3.
    EXPECT_EQ(bodyCentre({-11, -5, 0, 0}), (WPoint{-6, -3}));
}

TEST(WidthToLogical, HalfPointsRoundedAtHalfAUnit)
{
    // (w × 96 + 72) / 144: none and hairline are 0.
    const std::pair<std::int16_t, int> cases[] = {{-1, 0}, {0, 0}, {1, 1}, {2, 1}, {4, 3}, {16, 11}};
    // Code 1 is 0.67 units and code 2 is 1.33, so both give 1.
    for (const auto& [code, expected] : cases) {
        SCOPED_TRACE(code);
        EXPECT_EQ(widthToLogical(code, TEST_LPI), expected);
    }
}

TEST(Spacing, LayoutMeasuresInLogicalUnits)
{
    WLayout layout;
    // The six distances must be consecutive measures; distinct values expose a swapped pair.
    for (std::size_t i = 0; i < 6; ++i)
        layout.m_measures[M_SUB_DISTANCE + i] = Units(static_cast<int>(10 * (i + 1)));
    const Spacing s = Spacing::of(layout, TEST_LPI);
    EXPECT_EQ((std::array<int, 6>{s.d1, s.d2, s.d3, s.d4, s.d5, s.d6}),
              (std::array<int, 6>{10, 20, 30, 40, 50, 60}));
}

} // namespace
