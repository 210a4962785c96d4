#include "model/wtextformat.h"
#include "model/wtextlayout.h"

#include <gtest/gtest.h>

TEST(TextFormat, SizeStepsStopAtTheLimits)
{
    struct Case {
        const char* name;
        std::uint16_t start;
        bool enlarge;
        std::uint16_t expected;
    };
    const Case cases[] = {
        {"enlargeDefault", 10, true, 12},   {"enlargeBelowLimit", 198, true, 200},
        {"enlargeAtLimit", 200, true, 200}, {"reduceDefault", 10, false, 8},
        {"reduceAboveLimit", 4, false, 2},  {"reduceAtLimit", 2, false, 2},
        {"reduceOddSize", 3, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WTextFormat f;
        f.setPointSize(c.start);
        const auto version = f.version();
        c.enlarge ? f.enlarge() : f.reduce();
        EXPECT_EQ(f.pointSize(), c.expected);
        EXPECT_EQ(f.version() != version, c.start != c.expected); // a surface rebuilds only on change
    }
}

TEST(TextFormat, NewStyleAndResetHaveTheDefaults)
{
    WTextFormat f;
    EXPECT_EQ(f.pointSize(), 10);
    EXPECT_EQ(f.color(), COLOR_BLACK);
    EXPECT_EQ(f.logFont(), WLogFont{});
    EXPECT_EQ(f.logFont().faceName, "Arial");

    f.setBold(true);
    f.setItalic(true);
    f.setColor(RGBColor(1, 2, 3));
    f.setPointSize(30);
    EXPECT_EQ(f.logFont().weight, 700);
    f.reset();
    EXPECT_EQ(f, WTextFormat{});
}

TEST(TextFormat, FaceNamesAreCutTo31Bytes)
{
    WTextFormat f;
    f.setFaceName(std::string(40, 'x'));
    EXPECT_EQ(f.logFont().faceName, std::string(31, 'x'));
    WLogFont font;
    font.faceName = std::string(32, 'y');
    f.setLogFont(font);
    EXPECT_EQ(f.logFont().faceName, std::string(31, 'y'));
}

// Heights from −((points × lpi + 36) / 72), truncating.
TEST(TextFormat, FontRequestHeightFollowsPointsAndLpi)
{
    struct Case {
        std::uint16_t points;
        unsigned lpi;
        int height;
    };
    const Case cases[] = {{10, 96, -13}, {10, 72, -10}, {12, 96, -16}, {9, 120, -15}, {200, 96, -267}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + "pt at " + std::to_string(c.lpi));
        WTextFormat f;
        f.setPointSize(c.points);
        EXPECT_EQ(f.fontRequest(c.lpi).height, c.height);
        EXPECT_EQ(f.logFont().height, 0); // the stored request is not changed
    }
}

TEST(TextLayout, CopyOwnsItsOwnStyle)
{
    WTextLayout original(FK_DATE);
    original.m_prefix = "(";
    original.format().setPointSize(14);
    WTextLayout copy(original);
    copy.format().setPointSize(20);
    EXPECT_EQ(original.format().pointSize(), 14);
    EXPECT_EQ(copy.m_prefix, "(");
    EXPECT_EQ(copy.m_fieldKind, FK_DATE);

    WTextLayout assigned;
    EXPECT_EQ(assigned.formatIfAny(), nullptr); // created only on first use
    assigned = original;
    ASSERT_NE(assigned.formatIfAny(), nullptr);
    EXPECT_NE(assigned.formatIfAny(), original.formatIfAny());
    EXPECT_EQ(assigned.format().pointSize(), 14);
    EXPECT_EQ(assigned.m_options, TL_DEFAULT_OPTIONS);
}
