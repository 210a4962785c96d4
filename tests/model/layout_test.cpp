/*
 * Tests the arrangement of a WLayout, a flat list of words that places fields in five zones, each
 * made of lines with up to three groups. In the text form used here a number is a field code,
 * negative for automatic fields; H hides the field after it, G moves on to the next group, L ends
 * a line and Z ends a zone. "Z 0 G 1 L Z Z Z Z" thus puts 0 left and 1 centered on one line of
 * ZONE_TOP. The tables apply one edit to a "before" text and compare the words with "after", and
 * the line counts must match the words too.
 */
#include "layout_words.h"
#include "model/wlayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using Lines = std::array<std::uint16_t, ZONE_COUNT>;

TEST(LayoutDefaults, NewLayoutShowsNoText)
{
    WLayout layout;
    EXPECT_EQ(layout.m_connectStyle, CONNECT_STYLES[0]);
    EXPECT_EQ(layout.m_sizeFlags, 0x1B);
    EXPECT_EQ(layout.m_fillColor, COLOR_WHITE);
    EXPECT_EQ(layout.m_measures[M_LEFT].value(), 508);
    EXPECT_EQ(layout.m_measures[M_OFFSET].value(), 635);
    EXPECT_EQ(layout.m_measures[M_SUB_VGAP].value(), 508);
    EXPECT_FALSE(layout.m_fieldLayouts || layout.m_autoLayouts || layout.m_arrangement);

    SetWords(layout, "Z Z Z Z Z");
    for (int z = 0; z < ZONE_COUNT; ++z)
        EXPECT_EQ(layout.visibleCount(z), 0);
    EXPECT_EQ(layout.m_zoneLines, Lines{});
    EXPECT_TRUE(layout.isHidden(0)); // a field that is not placed is hidden
    EXPECT_EQ(layout.find(ZONE_CENTER, 0, GROUP_LEFT, 0), AR_NONE);
}

TEST(LayoutFields, AddFieldsAndAutomaticFieldsPlaceEachOnANewLine)
{
    WLayout box;
    // The first argument is the total wanted, not the number to add, and fields that exist already
    // are left alone. Asking for 2 again below, with another zone, therefore changes nothing.
    box.addFields(2, FK_TEXT, ZONE_CENTER, GROUP_CENTER, false);
    box.addAutoFields(AutoFieldSet::Box);
    EXPECT_EQ(Words(box), "Z Z G 0 L G 1 L G H -1 L G H -2 L G H -3 L G H -4 L Z Z Z");
    // Only lines with a visible field count, so the four hidden automatic lines leave the center
    // zone at 2. The indexes run above, top, center, bottom, below.
    EXPECT_EQ(box.m_zoneLines, (Lines{0, 0, 2, 0, 0}));
    EXPECT_EQ(box.fieldLayout(-1)->m_fieldKind, FK_OUTLINE);
    EXPECT_EQ(box.fieldLayout(-4)->m_fieldKind, FK_COUNTER);
    EXPECT_EQ(box.fieldLayout(-5), nullptr);
    EXPECT_EQ(box.fieldLayout(2), nullptr);

    box.addAutoFields(AutoFieldSet::Box); // already there: nothing changes
    box.addFields(2, FK_TEXT, ZONE_TOP, GROUP_LEFT, false);
    EXPECT_EQ(box.m_autoLayouts->size(), 4u);
    EXPECT_EQ(box.m_fieldLayouts->size(), 2u);

    WLayout border;
    border.addFields(1, FK_TEXT, ZONE_TOP, GROUP_CENTER, false);
    border.addFields(2, FK_TEXT, ZONE_BOTTOM, GROUP_CENTER, true);
    border.addAutoFields(AutoFieldSet::Border);
    EXPECT_EQ(Words(border), "-3 L Z G 0 L G H -2 L Z Z G H 1 L Z -1 L Z");
    EXPECT_EQ(border.m_zoneLines, (Lines{1, 1, 0, 0, 1}));
    EXPECT_EQ(border.fieldLayout(-1)->m_fieldKind, FK_DATE);
    EXPECT_EQ(border.fieldLayout(-3)->m_fieldKind, FK_TEXT);
    EXPECT_EQ(border.m_autoLayouts->size(), 3u);
}

TEST(LayoutPlace, InsertsIntoLinesGroupsAndNewLines)
{
    struct Case {
        const char* name;
        const char* before;
        // The position counts within the group, and one past the end means the end: 9 in the group
        // holding only 2 puts 1 after it. A line that does not exist, such as 5 in a zone with one
        // line, appends a new line.
        int code, zone, line, group, position;
        bool asNewLine, hidden;
        const char* after;
    };
    const Case cases[] = {
        {"lastLineOfEmptyZoneIsLineZero", "Z Z Z Z Z", 0, ZONE_TOP, AR_LAST_LINE, GROUP_RIGHT, 0, true, false,
         "Z G G 0 L Z Z Z Z"},
        {"noArrangementYet", "", 3, ZONE_BELOW, AR_LAST_LINE, GROUP_LEFT, 0, false, false, "Z Z Z Z 3 L Z"},
        {"missingGroupsAreAdded", "Z 0 L Z Z Z Z", 1, ZONE_TOP, 0, GROUP_RIGHT, 0, false, false,
         "Z 0 G G 1 L Z Z Z Z"},
        {"beforeTheFirstField", "Z 0 L Z Z Z Z", 1, ZONE_TOP, 0, GROUP_LEFT, 0, false, true,
         "Z H 1 0 L Z Z Z Z"},
        {"endOfAMiddleGroup", "Z 0 G 2 G 3 L Z Z Z Z", 1, ZONE_TOP, 0, GROUP_CENTER, 9, false, false,
         "Z 0 G 2 1 G 3 L Z Z Z Z"},
        {"newLineBeforeLineZero", "Z 0 L Z Z Z Z", 1, ZONE_TOP, 0, GROUP_LEFT, 0, true, false,
         "Z 1 L 0 L Z Z Z Z"},
        {"missingLineAppends", "Z 0 L Z Z Z Z", 1, ZONE_TOP, 5, GROUP_LEFT, 0, false, false,
         "Z 0 L 1 L Z Z Z Z"},
        // Hidden-only lines carry no number: line 1 is the line of field 2.
        {"hiddenLinesAreNotCounted", "Z 0 L H 5 L 2 L Z Z Z Z", 1, ZONE_TOP, 1, GROUP_LEFT, 9, false, false,
         "Z 0 L H 5 L 2 1 L Z Z Z Z"},
        // A damaged arrangement (no zone ends) is completed before the field goes in.
        {"damagedArrangement", "0", 1, ZONE_BELOW, AR_LAST_LINE, GROUP_LEFT, 0, false, false,
         "0 L Z Z Z Z 1 L Z"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WLayout layout;
        // An empty text leaves the arrangement unset, so that place also has to start one from
        // nothing.
        if (*c.before)
            SetWords(layout, c.before);
        ASSERT_TRUE(layout.place(c.code, c.zone, c.line, c.group, c.position, c.asNewLine, c.hidden));
        EXPECT_EQ(Words(layout), c.after);
        WLayout fresh = LayoutOf(c.after);
        // place has to keep the line counts in step with its edit; a layout built anew from the
        // expected words gives the counts to compare with.
        EXPECT_EQ(layout.m_zoneLines, fresh.m_zoneLines);
    }
}

TEST(LayoutPlace, RefusesBadPlacesAndDuplicates)
{
    WLayout layout = LayoutOf("Z 0 L Z Z Z Z");
    EXPECT_FALSE(layout.place(0, ZONE_TOP, 0, GROUP_LEFT, 0, false, false)); // already placed
    EXPECT_FALSE(layout.place(1, ZONE_COUNT, 0, GROUP_LEFT, 0, false, false));
    EXPECT_FALSE(layout.place(1, -1, 0, GROUP_LEFT, 0, false, false));
    EXPECT_FALSE(layout.place(1, ZONE_TOP, 0, 3, 0, false, false));
    // Automatic codes end at -4, so -5 names no field; the line end tried next is a structure
    // word, not a field code.
    EXPECT_FALSE(layout.place(-5, ZONE_TOP, 0, GROUP_LEFT, 0, false, false));
    EXPECT_FALSE(layout.place(AR_LINE_END, ZONE_TOP, 0, GROUP_LEFT, 0, false, false));
    EXPECT_EQ(Words(layout), "Z 0 L Z Z Z Z");
}

TEST(LayoutRemove, StripsTrailingGroupsAndDropsEmptyLines)
{
    struct Case {
        const char* name;
        const char* before;
        int code;
        // Says whether a line that loses its last field goes as well. Removing 1 from "Z G 1 L 0
        // L" leaves "Z 0 L" with it and "Z L 0 L" without; the empty line is not counted in either
        // case.
        bool drop;
        const char* after;
        Lines lines;
    };
    // Group marks go only when no field follows them on the line. In "0 G 1 G 2" both stay after 1
    // is removed, since 2 would otherwise slip from the right group into the center one.
    const Case cases[] = {
        {"lastOfLineStripsGroups", "Z 0 G 1 L Z Z Z Z", 1, true, "Z 0 L Z Z Z Z", {0, 1, 0, 0, 0}},
        {"middleKeepsGroups", "Z 0 G 1 G 2 L Z Z Z Z", 1, true, "Z 0 G G 2 L Z Z Z Z", {0, 1, 0, 0, 0}},
        {"emptyLineDropped", "Z G 1 L 0 L Z Z Z Z", 1, true, "Z 0 L Z Z Z Z", {0, 1, 0, 0, 0}},
        {"emptyLineKept", "Z G 1 L 0 L Z Z Z Z", 1, false, "Z L 0 L Z Z Z Z", {0, 1, 0, 0, 0}},
        {"hiddenMarkerGoesToo", "Z H 1 L Z Z Z Z", 1, true, "Z Z Z Z Z", {0, 0, 0, 0, 0}},
        // The line keeps a hidden field only, so it no longer counts.
        {"lineLeftWithHiddenField", "Z 0 H 1 L Z Z Z Z", 0, true, "Z H 1 L Z Z Z Z", {0, 0, 0, 0, 0}},
        {"automaticField", "-2 L -1 L Z Z Z Z Z", -1, true, "-2 L Z Z Z Z Z", {1, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WLayout layout = LayoutOf(c.before);
        ASSERT_TRUE(layout.remove(c.code, c.drop));
        EXPECT_EQ(Words(layout), c.after);
        EXPECT_EQ(layout.m_zoneLines, c.lines);
    }
    WLayout layout = LayoutOf("Z 0 L Z Z Z Z");
    EXPECT_FALSE(layout.remove(1, true));
    EXPECT_FALSE(WLayout().remove(0, true));
}

TEST(LayoutLocate, ReportsZoneLineGroupAndPosition)
{
    // Zone 1: line 0 "0 | 1 2", a hidden-only line, line 1 "3" with hidden 4 in the right group.
    const WLayout layout = LayoutOf("Z 0 G 1 2 L H 5 L 3 G G H 4 L Z Z Z Z");
    struct Case {
        int code;
        FieldPlace place;
    };
    const Case cases[] = {
        {0, {ZONE_TOP, 0, GROUP_LEFT, 0, false, false}}, {2, {ZONE_TOP, 0, GROUP_CENTER, 1, false, false}},
        {5, {ZONE_TOP, 1, GROUP_LEFT, 0, true, true}},   {3, {ZONE_TOP, 1, GROUP_LEFT, 0, false, true}},
        {4, {ZONE_TOP, 1, GROUP_RIGHT, 0, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ASSERT_EQ(layout.locate(c.code), c.place);
    }
    EXPECT_FALSE(layout.locate(6));
    EXPECT_EQ(layout.find(ZONE_TOP, 0, GROUP_CENTER, 1), 2);
    EXPECT_EQ(layout.find(ZONE_TOP, 1, GROUP_LEFT, 0), 3);
    EXPECT_EQ(layout.find(ZONE_TOP, 1, GROUP_RIGHT, 0), AR_NONE); // hidden fields are not found
    EXPECT_EQ(layout.find(ZONE_TOP, 2, GROUP_LEFT, 0), AR_NONE);
    EXPECT_EQ(layout.visibleCount(ZONE_TOP), 4);
    EXPECT_EQ(layout.visibleCount(ZONE_TOP, 0), 3);
    EXPECT_EQ(layout.visibleCount(ZONE_TOP, 0, GROUP_CENTER), 2);
    EXPECT_EQ(layout.visibleCount(ZONE_TOP, 1, GROUP_RIGHT), 0);
    EXPECT_EQ(layout.m_zoneLines, (Lines{0, 2, 0, 0, 0}));
    EXPECT_TRUE(layout.isHidden(4));
    EXPECT_FALSE(layout.isHidden(3));
}

TEST(LayoutStep, MovesOneStepLikeTheLayoutEditor)
{
    struct Case {
        const char* name;
        const char* before;
        int code;
        // Up and Down first take a field off a shared line onto one of its own. A field alone on
        // its line joins the end of the same group on the neighboring line, or at the zone's edge
        // gets a new line in the next zone: "0 L Z 1 L" becomes "0 L 1 L Z" when 1 goes up.
        Step step;
        // Skipped makes a vertical step pass over ZONE_CENTER: going up from the fourth zone, the
        // field lands in the second.
        CenterZone center;
        const char* after; // null: refused, unchanged
    };
    const auto A = CenterZone::Allowed;
    const auto S = CenterZone::Skipped;
    // Left and Right swap neighbors inside a group. At the group's edge the field crosses to the
    // near end of the next group, so "0 1 G 2" becomes "0 G 1 2" when 1 goes right. A field alone
    // on its line changes group and keeps the line.
    const Case cases[] = {
        {"upSplitsASharedLine", "Z 0 1 L Z Z Z Z", 1, Step::Up, A, "Z 1 L 0 L Z Z Z Z"},
        {"upJoinsTheLineAbove", "Z 0 L G 1 L Z Z Z Z", 1, Step::Up, A, "Z 0 G 1 L Z Z Z Z"},
        {"upPastAHiddenLine", "Z 0 L H 5 L 1 L Z Z Z Z", 1, Step::Up, A, "Z 0 1 L H 5 L Z Z Z Z"},
        {"upToTheZoneAbove", "0 L Z 1 L Z Z Z Z", 1, Step::Up, A, "0 L 1 L Z Z Z Z Z"},
        {"upAtTheTop", "0 L Z Z Z Z Z", 0, Step::Up, A, nullptr},
        {"upSkipsTheCenterZone", "Z Z Z 0 L Z Z", 0, Step::Up, S, "Z 0 L Z Z Z Z"},
        {"downSplitsASharedLine", "Z 0 1 L 2 L Z Z Z Z", 0, Step::Down, A, "Z 1 L 0 L 2 L Z Z Z Z"},
        {"downJoinsTheNextLine", "Z 0 L 1 L Z Z Z Z", 0, Step::Down, A, "Z 1 0 L Z Z Z Z"},
        {"downToTheZoneBelow", "Z 0 L Z 1 L Z Z Z", 0, Step::Down, A, "Z Z 0 L 1 L Z Z Z"},
        {"downEntersTheCenterZone", "Z G 0 L Z Z Z Z", 0, Step::Down, A, "Z Z G 0 L Z Z Z"},
        {"downSkipsTheCenterZone", "Z G 0 L Z Z Z Z", 0, Step::Down, S, "Z Z Z G 0 L Z Z"},
        {"downAtTheBottom", "Z Z Z Z 0 L Z", 0, Step::Down, A, nullptr},
        {"leftWithinGroup", "0 1 L Z Z Z Z Z", 1, Step::Left, A, "1 0 L Z Z Z Z Z"},
        {"leftToEndOfLeftGroup", "0 G 1 L Z Z Z Z Z", 1, Step::Left, A, "0 1 L Z Z Z Z Z"},
        {"leftAloneOnItsLine", "Z G 0 L 1 L Z Z Z Z", 0, Step::Left, A, "Z 0 L 1 L Z Z Z Z"},
        {"leftAtTheStart", "0 G 1 L Z Z Z Z Z", 0, Step::Left, A, nullptr},
        {"rightWithinGroup", "0 1 L Z Z Z Z Z", 0, Step::Right, A, "1 0 L Z Z Z Z Z"},
        {"rightToStartOfCenterGroup", "0 1 G 2 L Z Z Z Z Z", 1, Step::Right, A, "0 G 1 2 L Z Z Z Z Z"},
        {"rightAloneOnItsLine", "Z 1 L G 0 L Z Z Z Z", 0, Step::Right, A, "Z 1 L G G 0 L Z Z Z Z"},
        {"rightAtTheEnd", "G G 0 L Z Z Z Z Z", 0, Step::Right, A, nullptr},
        {"hiddenFieldsDoNotMove", "Z 0 H 1 L Z Z Z Z", 1, Step::Left, A, nullptr},
        {"unplacedFieldsDoNotMove", "Z 0 L Z Z Z Z", 1, Step::Up, A, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WLayout layout = LayoutOf(c.before);
        EXPECT_EQ(layout.canStep(c.code, c.step), c.after != nullptr);
        EXPECT_EQ(layout.step(c.code, c.step, c.center), c.after != nullptr);
        EXPECT_EQ(Words(layout), c.after ? c.after : c.before);
        EXPECT_EQ(layout.m_zoneLines, LayoutOf(Words(layout)).m_zoneLines);
    }
}

// The layout editor's Hide box and its Horizontal and Vertical lists.
TEST(LayoutEditorMoves, HideAndMoveToAGroupOrZone)
{
    struct Case {
        const char* name;
        const char* before;
        // Returns whether the edit was accepted, not whether it changed anything: hiding a field
        // that is already hidden gives true.
        std::function<bool(WLayout&)> edit;
        const char* after; // null: refused, unchanged
    };
    // A field enters its new place from the side it comes from: moving right puts it first in the
    // group, moving left last. A zone further down takes it as a new first line, one further up as
    // a new last line. The same zone also means a new last line, so moving 0 in "0 1 L 2 L" gives
    // "1 L 2 L 0 L".
    const Case cases[] = {
        {"hideInPlace", "Z 0 1 L Z Z Z Z", [](WLayout& l) { return l.setHidden(1, true); },
         "Z 0 H 1 L Z Z Z Z"},
        {"showInPlace", "Z H 0 1 L Z Z Z Z", [](WLayout& l) { return l.setHidden(0, false); },
         "Z 0 1 L Z Z Z Z"},
        {"hideHiddenKeeps", "Z H 0 L Z Z Z Z", [](WLayout& l) { return l.setHidden(0, true); },
         "Z H 0 L Z Z Z Z"},
        {"hideUnplaced", "Z 0 L Z Z Z Z", [](WLayout& l) { return l.setHidden(1, true); }, nullptr},
        {"groupRightStartsIt", "0 G G 1 L Z Z Z Z Z",
         [](WLayout& l) { return l.moveToGroup(0, GROUP_RIGHT); }, "G G 0 1 L Z Z Z Z Z"},
        {"groupLeftEndsIt", "1 G 0 L Z Z Z Z Z", [](WLayout& l) { return l.moveToGroup(0, GROUP_LEFT); },
         "1 0 L Z Z Z Z Z"},
        {"aloneKeepsItsLine", "Z 2 L 0 L 1 L Z Z Z Z",
         [](WLayout& l) { return l.moveToGroup(0, GROUP_CENTER); }, "Z 2 L G 0 L 1 L Z Z Z Z"},
        {"badGroup", "0 L Z Z Z Z Z", [](WLayout& l) { return l.moveToGroup(0, 3); }, nullptr},
        {"hiddenGroup", "H 0 L Z Z Z Z Z", [](WLayout& l) { return l.moveToGroup(0, 1); }, nullptr},
        {"zoneBelowFirstLine", "0 L Z Z 1 L Z Z Z", [](WLayout& l) { return l.moveToZone(0, ZONE_CENTER); },
         "Z Z 0 L 1 L Z Z Z"},
        {"zoneAboveLastLine", "1 L Z Z 0 L Z Z Z", [](WLayout& l) { return l.moveToZone(0, ZONE_ABOVE); },
         "1 L 0 L Z Z Z Z Z"},
        {"sameZoneLastLine", "Z 0 1 L 2 L Z Z Z Z", [](WLayout& l) { return l.moveToZone(0, ZONE_TOP); },
         "Z 1 L 2 L 0 L Z Z Z Z"},
        {"badZone", "0 L Z Z Z Z Z", [](WLayout& l) { return l.moveToZone(0, ZONE_COUNT); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WLayout layout = LayoutOf(c.before);
        EXPECT_EQ(c.edit(layout), c.after != nullptr);
        EXPECT_EQ(Words(layout), c.after ? c.after : c.before);
        EXPECT_EQ(layout.m_zoneLines, LayoutOf(Words(layout)).m_zoneLines);
    }
}

TEST(LayoutCopy, IsDeepAndKeepsNameAndUseCount)
{
    WLayout original;
    original.m_name = "Staff";
    original.m_useCount = 3;
    original.m_shadow = SHADOW_STYLES[4];
    original.addFields(1, FK_TEXT, ZONE_CENTER, GROUP_CENTER, false);
    original.addAutoFields(AutoFieldSet::Box);
    original.fieldLayout(0)->format().setPointSize(14);

    WLayout copy;
    copy = original;
    EXPECT_EQ(copy.m_name, "Staff");
    EXPECT_EQ(copy.m_useCount, 3u);
    EXPECT_EQ(copy.m_shadow, 0xC3);
    EXPECT_EQ(Words(copy), Words(original));

    // These edits reach the field layouts, the arrangement and the automatic layouts in turn; a
    // list shared with the original would show up there.
    copy.fieldLayout(0)->format().setPointSize(20);
    copy.place(1, ZONE_TOP, 0, GROUP_LEFT, 0, true, false);
    copy.fieldLayout(-1)->m_formatCode = 3;
    EXPECT_EQ(original.fieldLayout(0)->format().pointSize(), 14);
    EXPECT_EQ(original.fieldLayout(-1)->m_formatCode, 0);
    EXPECT_NE(Words(copy), Words(original));
    EXPECT_EQ(copy.owner(), nullptr);
}

TEST(LayoutWidth, DeviceWidthFromHalfPoints)
{
    // (code × lpi + 72) / 144, truncating.
    EXPECT_EQ(widthToDevice(0, 96), 0);
    EXPECT_EQ(widthToDevice(2, 96), 1);   // 1 pt at 96 lpi: 264 / 144
    EXPECT_EQ(widthToDevice(16, 96), 11); // 8 pt: 1608 / 144
    // 1272 / 144 is 8.83 and truncates to 8. Adding 72, half the divisor, makes the result the
    // whole number nearest to the exact 8.33.
    EXPECT_EQ(widthToDevice(4, 300), 8);
}

TEST(LayoutDamaged, ArrangementsFromDamagedFilesStayUsable)
{
    // Open lines, missing zone ends, a trailing hidden marker, too many groups, unknown words.
    const char* inputs[] = {
        "0", "0 1 Z", "H", "Z Z Z Z Z 7 L", "G G G G 0 L Z Z Z Z Z", "-30 0 L Z Z Z Z Z", "0 Z Z Z Z Z"};
    for (const char* input : inputs) {
        SCOPED_TRACE(input);
        WLayout layout = LayoutOf(input);
        (void)layout.locate(0);
        (void)layout.isHidden(0);
        (void)layout.find(ZONE_ABOVE, 0, GROUP_LEFT, 0);
        (void)layout.visibleCount(ZONE_ABOVE);
        // The results are ignored, since a step may well be refused here; what matters is that the
        // calls get through such words.
        for (Step s : {Step::Up, Step::Down, Step::Left, Step::Right})
            layout.step(0, s, CenterZone::Skipped);
        layout.setHidden(0, true);
        layout.setHidden(0, false);
        layout.moveToGroup(0, GROUP_RIGHT);
        layout.moveToZone(0, ZONE_BELOW);
        // Field 0 has to go first, as place refuses a field that is already placed.
        layout.remove(0, true);
        ASSERT_TRUE(layout.place(0, ZONE_TOP, 0, GROUP_CENTER, 0, true, false));
        EXPECT_EQ(layout.locate(0)->zone, ZONE_TOP);
        EXPECT_EQ(layout.visibleCount(ZONE_TOP), 1);
        // Whether the input had no zone end, as in "0", or a single one, as in "0 1 Z", the
        // arrangement must finish with one for each zone.
        EXPECT_EQ(std::count(layout.m_arrangement->begin(), layout.m_arrangement->end(), AR_ZONE_END),
                  ZONE_COUNT);
    }
}
