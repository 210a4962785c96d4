// The layout forms' decisions: the Text Field list, hiding and moving fields, and the mapping of
// the list controls to the layout's stored words.
#include "dialogs/layout_form.h"

#include "model/layout_words.h"

#include "model/wtemplate.h"
#include "persist/archive_bytes.h"
#include "persist/chart_file.h"
#include "persist/chart_writer.h"

#include <gtest/gtest.h>

namespace {
// The index in this list is the field's code in the layout words, so "Name" is word 0 and
// "Position" is word 1 in the cases below.
const std::vector<std::string> TWO_FIELDS{"Name", "Position"};

// A layout with fields 0..2 and the automatic box fields, laid out by `words`.
WLayout Arranged(const std::string& words)
{
    // In the words a number is a field, H hides the field after it, G starts the next group of a
    // line, L ends a line and Z ends a zone. The five zones run Above, Top, Center, Bottom, Below,
    // so "Z Z 0 L Z Z Z" is field 0 alone on a Center line.
    WLayout layout = LayoutOf(words);
    layout.m_fieldLayouts.emplace(3);
    layout.m_autoLayouts.emplace(4);
    return layout;
}

// Reads the example chart afresh on each call, so a test can edit one copy and keep another as the
// expected one.
ChartContents Company()
{
    ChartFileRead file = readChartFile(OV_SOURCE_DIR "/examples/company.ovc", ChartReadOptions{});
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_FALSE(file.error);
    return std::move(file.contents);
}

// Writes the chart to memory so that two charts can be compared as whole files. A word changed by
// mistake anywhere in the written data then fails the comparison, not just the one under test.
std::vector<std::uint8_t> Bytes(ChartContents& chart)
{
    MemorySink sink;
    EXPECT_FALSE(writeChart(sink, *chart.settings, *chart.tree, nullptr));
    return sink.bytes();
}
} // namespace

TEST(LayoutFormFields, EntriesMapToFieldCodes)
{
    // The entry list comes from the form's kind and the field names, so a default layout is enough
    // here.
    const WLayout layout;
    const LayoutForm box(LayoutFormKind::Box, layout, TWO_FIELDS);
    EXPECT_EQ(box.fieldEntries(),
              (std::vector<std::string>{"Name", "Position", "<number>", "<relative number>", "<level>",
                                        "<outline number>"}));
    // The border has its own three automatic fields after its own names, and its vertical list
    // leaves out Center.
    const LayoutForm border(LayoutFormKind::Border, layout, {"Title"});
    EXPECT_EQ(border.fieldEntries(),
              (std::vector<std::string>{"Title", "<file name>", "<file title>", "<date / time>"}));
    EXPECT_EQ(border.verticalEntries(), (std::vector<std::string>{"Above", "Top", "Bottom", "Below"}));
    // Own fields keep their index as code. The automatic ones count up to -1 at the last entry, so
    // their code is the entry minus the list's length: entry 2 of 6 is -4 for the box, entry 1 of
    // 4 is -3 for the border.
    const int boxCodes[] = {0, 1, -4, -3, -2, -1};
    for (int e = 0; e < 6; ++e)
        EXPECT_EQ(box.codeOf(e), boxCodes[e]) << e;
    const int borderCodes[] = {0, -3, -2, -1};
    for (int e = 0; e < 4; ++e)
        EXPECT_EQ(border.codeOf(e), borderCodes[e]) << e;
}

// Expected words and button states worked out by hand from the step rules.
TEST(LayoutFormFields, ControlsFollowThePlaceOfTheField)
{
    // The controls are listed as hidden, enabled, up, down, left, right, then the group index and
    // the zone index. An index of -1 selects nothing in its list.
    struct Case {
        const char* name;
        const char* words;
        int entry;
        FieldControls controls;
    };
    // A field alone on the outermost line cannot go further out, but one that shares that line
    // still can, since the step gives it a line of its own. Left and right stop only at the ends
    // of the outer groups: a lone field in group 0 can still go right. A field missing from the
    // words shows the same controls as a hidden one. Entry 2 in the last case is code -4, the
    // first automatic field.
    const Case cases[] = {
        {"aloneFirstLineOfAbove", "0 L Z Z 1 L Z Z Z", 0, {false, true, false, true, false, true, 0, 0}},
        {"aloneLastLineOfBelow", "Z Z 1 L Z Z 0 L Z", 0, {false, true, true, false, false, true, 0, 4}},
        {"sharesLastLineOfBelow", "Z Z Z Z 0 G 1 L Z", 0, {false, true, true, true, false, true, 0, 4}},
        {"rightmostOfRightGroup", "Z Z G G 1 0 L Z Z Z", 0, {false, true, true, true, true, false, 2, 2}},
        {"hidden", "Z Z H 0 L 1 L Z Z Z", 0, {true, false, false, false, false, false, -1, -1}},
        {"notPlaced", "Z Z 1 L Z Z Z", 0, {true, false, false, false, false, false, -1, -1}},
        {"automaticField", "Z Z -4 L Z Z Z", 2, {false, true, true, true, false, true, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutForm form(LayoutFormKind::Box, Arranged(c.words), TWO_FIELDS);
        // Choosing the entry decides which field the controls describe, so it must come before
        // they are read.
        form.chooseEntry(c.entry);
        EXPECT_EQ(form.fieldControls(), c.controls);
    }
}

TEST(LayoutFormFields, HidingKeepsThePlaceAndShowingRestoresTheButtons)
{
    // No entry is chosen here: a new form works on entry 0, which is field 0.
    LayoutForm form(LayoutFormKind::Box, Arranged("Z Z 0 1 L Z Z Z"), TWO_FIELDS);
    const FieldControls shown = form.fieldControls();
    form.setHidden(true);
    // Hiding only puts H in front of the field. It stays on the line it shares with field 1, which
    // is how showing it again can bring back the exact place.
    EXPECT_EQ(Words(form.copy()), "Z Z H 0 1 L Z Z Z");
    EXPECT_FALSE(form.fieldControls().left || form.fieldControls().right || form.fieldControls().enabled);
    form.setHidden(false);
    EXPECT_EQ(Words(form.copy()), "Z Z 0 1 L Z Z Z");
    EXPECT_EQ(form.fieldControls(), shown);

    // A field the layout has never placed is shown on a line of its own at the end of the Center
    // zone (Top for the border); one without a text layout gets a default one first.
    WLayout bare = LayoutOf("Z Z 0 L Z Z Z");
    // One text layout covers field 0 only, so field 1 has neither a place nor a style when it is
    // shown.
    bare.m_fieldLayouts.emplace(1);
    LayoutForm box(LayoutFormKind::Box, bare, TWO_FIELDS);
    box.chooseEntry(1);
    box.setHidden(false);
    // The G before the 1 puts the new line's field in the middle group, and field 0 keeps its line
    // ahead of it.
    EXPECT_EQ(Words(box.copy()), "Z Z 0 L G 1 L Z Z Z");
    // ASSERT, because the next line dereferences the optional list.
    ASSERT_TRUE(box.copy().m_fieldLayouts);
    EXPECT_EQ(box.copy().m_fieldLayouts->size(), 2u);
    LayoutForm border(LayoutFormKind::Border, LayoutOf("Z Z Z Z Z"), TWO_FIELDS);
    border.setHidden(false);
    EXPECT_EQ(Words(border.copy()), "Z G 0 L Z Z Z Z");
}

// Moving a field from the top of the layout to the bottom and back, step by step: its text style
// goes with it and every zone's line count follows.
TEST(LayoutFormMoves, FieldCrossesEveryZoneKeepingItsStyle)
{
    // Both fields sit in the middle group of their own Center lines. The size and prefix set on
    // field 1 are the marks that must still be on it after all the moves.
    WLayout layout = Arranged("Z Z G 0 L G 1 L Z Z Z");
    (*layout.m_fieldLayouts)[1].format().setPointSize(24);
    (*layout.m_fieldLayouts)[1].m_prefix = "P: ";
    LayoutForm form(LayoutFormKind::Box, layout, TWO_FIELDS);
    form.chooseEntry(1);
    // The words and the separately kept line count of each zone are checked together, because a
    // move has to update both.
    struct Expect {
        const char* words;
        std::array<std::uint16_t, ZONE_COUNT> lines;
    };
    // Field 1 is already on Center's last line, so each step takes it into the next zone. Center
    // falls from two lines to one, and the G stays with the field, so its group does not change.
    const Expect down[] = {
        {"Z Z G 0 L Z G 1 L Z Z", {0, 0, 1, 1, 0}},
        {"Z Z G 0 L Z Z G 1 L Z", {0, 0, 1, 0, 1}},
    };
    for (const Expect& e : down) {
        ASSERT_TRUE(form.move(Step::Down));
        EXPECT_EQ(Words(form.copy()), e.words);
        EXPECT_EQ(form.copy().m_zoneLines, e.lines);
    }
    // The button state and the result of the move must agree: at the last line of Below the button
    // is off and the step returns false.
    EXPECT_FALSE(form.fieldControls().down);
    EXPECT_FALSE(form.move(Step::Down));
    // Up joins the line above, then leaves it for a line of its own before it, then climbs.
    for (int i = 0; i < 6; ++i)
        ASSERT_TRUE(form.move(Step::Up));
    // The six steps: to Bottom, to a last line of its own in Center, onto field 0's line, to its
    // own line before that one, to Top, to Above. Field 0 ends where it began.
    EXPECT_EQ(Words(form.copy()), "G 1 L Z Z G 0 L Z Z Z");
    EXPECT_EQ(form.copy().m_zoneLines, (std::array<std::uint16_t, ZONE_COUNT>{1, 0, 1, 0, 0}));
    EXPECT_FALSE(form.fieldControls().up);
    // Text layouts are looked up by field code, not by place, so field 1's style is still at index
    // 1.
    const WTextLayout& moved = (*form.copy().m_fieldLayouts)[1];
    EXPECT_EQ(moved.formatIfAny()->pointSize(), 24);
    EXPECT_EQ(moved.m_prefix, "P: ");
}

TEST(LayoutFormMoves, SharedLineSplitsAndListsMoveAcrossGroupsAndZones)
{
    // A null `after` marks a move that must be refused: it returns false and the words stay as
    // they were.
    struct Case {
        const char* name;
        const char* words;
        std::function<bool(LayoutForm&)> move;
        const char* after;
    };
    // A field enters a group or zone at the side it comes from. Going right it becomes the first
    // of the group, going left the last; going down it becomes the zone's first line, going up the
    // last. Separators that no longer have a field after them are dropped, so "1 G G 0 L" becomes
    // "1 0 L" when 0 moves to group 0. A change of zone keeps the group: "G G 0 L" moves as a
    // whole.
    const Case cases[] = {
        {"downFromSharedLastLineOfBelow", "Z Z Z Z 0 1 L Z", [](LayoutForm& f) { return f.move(Step::Down); },
         "Z Z Z Z 1 L 0 L Z"},
        {"upFromSharedLine", "Z Z 1 0 L Z Z Z", [](LayoutForm& f) { return f.move(Step::Up); },
         "Z Z 0 L 1 L Z Z Z"},
        {"leftAcrossGroups", "Z Z 1 G 0 L Z Z Z", [](LayoutForm& f) { return f.move(Step::Left); },
         "Z Z 1 0 L Z Z Z"},
        {"rightAcrossGroups", "Z Z 1 0 L Z Z Z", [](LayoutForm& f) { return f.move(Step::Right); },
         "Z Z 1 G 0 L Z Z Z"},
        {"groupToTheRightStartsIt", "Z Z 0 G G 1 L Z Z Z", [](LayoutForm& f) { return f.moveToGroup(2); },
         "Z Z G G 0 1 L Z Z Z"},
        {"groupToTheLeftEndsIt", "Z Z 1 G G 0 L Z Z Z", [](LayoutForm& f) { return f.moveToGroup(0); },
         "Z Z 1 0 L Z Z Z"},
        {"zoneBelowFirstLine", "Z 0 L Z Z Z 1 L Z", [](LayoutForm& f) { return f.moveToZone(4); },
         "Z Z Z Z 0 L 1 L Z"},
        {"zoneAboveLastLine", "1 L Z Z Z Z 0 L Z", [](LayoutForm& f) { return f.moveToZone(0); },
         "1 L 0 L Z Z Z Z Z"},
        {"keepsGroupAcrossZones", "Z Z G G 0 L Z Z Z", [](LayoutForm& f) { return f.moveToZone(1); },
         "Z G G 0 L Z Z Z Z"},
        {"hiddenDoesNotMove", "Z Z H 0 L Z Z Z", [](LayoutForm& f) { return f.moveToZone(1); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LayoutForm form(LayoutFormKind::Box, Arranged(c.words), TWO_FIELDS);
        // One check serves both outcomes, since the result must be true exactly when the case
        // names new words.
        EXPECT_EQ(c.move(form), c.after != nullptr);
        EXPECT_EQ(Words(form.copy()), c.after ? c.after : c.words);
    }
}

TEST(LayoutFormMoves, BorderFieldsNeverStayInTheCenterZone)
{
    // Field 0 is on Top's last line, so the next step down would reach Center in a box layout. For
    // the border that single step passes over Center into Bottom, and the step up passes over it
    // again.
    LayoutForm form(LayoutFormKind::Border, Arranged("Z 1 L 0 L Z Z Z Z"), TWO_FIELDS);
    ASSERT_TRUE(form.move(Step::Down));
    EXPECT_EQ(Words(form.copy()), "Z 1 L Z Z 0 L Z Z");
    EXPECT_EQ(form.fieldControls().vertical, 2); // Bottom is the third entry of the border's list
    ASSERT_TRUE(form.move(Step::Up));
    EXPECT_EQ(Words(form.copy()), "Z 1 L 0 L Z Z Z Z");
    // The argument is the index in the border's own list, not the zone number: without Center,
    // entry 3 is zone 4.
    ASSERT_TRUE(form.moveToZone(3)); // Below
    EXPECT_EQ(Words(form.copy()), "Z 1 L Z Z Z 0 L Z");
}

TEST(LayoutFormStyle, ListsShowTheLayoutsValues)
{
    // One layout is shown through both kinds of form, so any difference below comes from the kind
    // alone.
    WLayout layout;
    layout.m_shape = SH_ELLIPSE | SH_TRANSPARENT;
    layout.m_shadow = 0xC4;
    layout.m_borderWidth = 6;
    layout.m_lineWidth = -1;
    // One word holds two controls' values: the style from the table and the child alignment in its
    // own bits. The form must separate them, or style 40 would not be found while the alignment is
    // 5.
    layout.m_connectStyle = CONNECT_STYLES[40] | (5u << CS_CHILD_ALIGN_SHIFT);
    const LayoutForm box(LayoutFormKind::Box, layout, TWO_FIELDS);
    EXPECT_EQ(box.shapeIndex(), 2);
    EXPECT_TRUE(box.transparentTicked());
    // Fill follows the tick as shown, not the stored bit: here ticked means no fill, while the
    // border below shows the same bit unticked and enables it.
    EXPECT_FALSE(box.fillEnabled());
    EXPECT_EQ(box.shadowIndex(), 5);
    EXPECT_EQ(box.borderWidthIndex(), 6);
    EXPECT_EQ(box.lineWidthIndex(), 0);
    EXPECT_EQ(box.connectStyleIndex(), 40);
    EXPECT_EQ(box.childAlign(), 5);
    EXPECT_EQ(box.childAlignPictures(), LayoutForm::CHILD_ALIGN_COLUMN_PICTURES); // family 1
    // The border shows the transparent bit inverted and offers no ellipse.
    const LayoutForm border(LayoutFormKind::Border, layout, TWO_FIELDS);
    EXPECT_FALSE(border.transparentTicked());
    EXPECT_TRUE(border.fillEnabled());
    EXPECT_EQ(border.shapeIndex(), -1);
    // Values no list offers select nothing.
    WLayout odd;
    odd.m_shadow = 0x07;
    odd.m_borderWidth = 5;
    odd.m_connectStyle = 0x12345678;
    const LayoutForm unusual(LayoutFormKind::Box, odd, TWO_FIELDS);
    EXPECT_EQ(unusual.shadowIndex(), -1);
    EXPECT_EQ(unusual.borderWidthIndex(), -1);
    EXPECT_EQ(unusual.connectStyleIndex(), -1);
}

TEST(LayoutFormStyle, ConnectionStyleKeepsTheChildAlignment)
{
    WLayout layout;
    // Starts from style 0 with alignment 3, so that a style change that loses the alignment bits
    // shows up as a wrong word.
    layout.m_connectStyle = CONNECT_STYLES[0] | (3u << CS_CHILD_ALIGN_SHIFT);
    LayoutForm form(LayoutFormKind::Box, layout, TWO_FIELDS);
    // The pictures depend on the connection style and not on the chosen alignment: they change
    // below while the alignment stays 3.
    EXPECT_EQ(form.childAlignPictures(), LayoutForm::CHILD_ALIGN_ROW_PICTURES);
    form.setConnectStyleIndex(47); // family 3
    EXPECT_EQ(form.copy().m_connectStyle, CONNECT_STYLES[47] | (3u << CS_CHILD_ALIGN_SHIFT));
    EXPECT_EQ(form.childAlignPictures(), LayoutForm::CHILD_ALIGN_COLUMN_PICTURES);
    // The other direction: a new alignment must replace the old bits and leave style 47 in place.
    form.setChildAlign(1);
    EXPECT_EQ(form.copy().m_connectStyle, CONNECT_STYLES[47] | (1u << CS_CHILD_ALIGN_SHIFT));
    form.setConnectStyleIndex(32); // family 1
    form.setChildAlign(9);         // out of the list: ignored
    EXPECT_EQ(form.copy().m_connectStyle, CONNECT_STYLES[32] | (1u << CS_CHILD_ALIGN_SHIFT));
}

TEST(LayoutFormStyle, ColoursAndTheirTitles)
{
    LayoutForm box(LayoutFormKind::Box, WLayout(), TWO_FIELDS);
    LayoutForm border(LayoutFormKind::Border, WLayout(), TWO_FIELDS);
    const LayoutColor all[] = {LayoutColor::Border, LayoutColor::Fill, LayoutColor::Shadow,
                               LayoutColor::Line};
    // Both title lists follow the order of `all`, with the shadow before the line, which is why
    // 344 stands before 341.
    const int boxTitles[] = {339, 340, 344, 341};
    const int borderTitles[] = {342, 343, 345};
    for (int i = 0; i < 4; ++i) {
        // The blue part differs for each colour, from 30 to 33, so a value stored in the wrong
        // member is caught.
        box.setColor(all[i], RGBColor(10, 20, 30 + i));
        EXPECT_EQ(box.colorTitle(all[i]), boxTitles[i]);
        if (i < 3) {
            EXPECT_EQ(border.colorTitle(all[i]), borderTitles[i]);
        }
    }
    const WLayout& c = box.copy();
    EXPECT_EQ(c.m_borderColor, RGBColor(10, 20, 30));
    EXPECT_EQ(c.m_fillColor, RGBColor(10, 20, 31));
    EXPECT_EQ(c.m_shadowColor, RGBColor(10, 20, 32));
    EXPECT_EQ(c.m_lineColor, RGBColor(10, 20, 33));
}

TEST(LayoutFormStyle, OnlyOptionsOnAnAutomaticBoxFieldAskForRenumbering)
{
    LayoutForm box(LayoutFormKind::Box, WLayout(), TWO_FIELDS);
    box.chooseEntry(1);
    box.optionsConfirmed();
    EXPECT_FALSE(box.renumberNeeded());
    box.chooseEntry(5); // <outline number>
    box.optionsConfirmed();
    EXPECT_TRUE(box.renumberNeeded());
    LayoutForm border(LayoutFormKind::Border, WLayout(), TWO_FIELDS);
    // This entry has code -1, just like the box's <outline number> above (4 minus 5 entries, 5
    // minus 6). The kind of form therefore decides, not the code alone.
    border.chooseEntry(4); // <date / time>
    border.optionsConfirmed();
    EXPECT_FALSE(border.renumberNeeded());
}

// Each shape and each connection style set through the form and written back gives exactly the
// chart file of a layout whose words were set by hand: nothing else of the layout changes.
TEST(LayoutFormWords, ShapesAndConnectionStylesStoreTheirWords)
{
    // `set` goes through the form and `expect` writes the layout directly, so the expected file
    // does not depend on the form's code.
    struct Case {
        std::string name;
        std::function<void(LayoutForm&)> set;
        std::function<void(WLayout&)> expect;
    };
    // The lambdas capture the loop index by value because they run in the later loop, after the
    // index is gone.
    std::vector<Case> cases;
    for (int s = 0; s < 3; ++s)
        cases.push_back(
            {"shape" + std::to_string(s), [s](LayoutForm& f) { f.setShapeIndex(s); },
             [s](WLayout& l) { l.m_shape = static_cast<std::uint16_t>((l.m_shape & ~SH_SHAPE_MASK) | s); }});
    for (int i = 0; i < 63; ++i)
        cases.push_back({"style" + std::to_string(i),
                         [i](LayoutForm& f) {
                             // The alignment is set before the style, so each of the 63 styles
                             // also has to keep it.
                             f.setChildAlign(4);
                             f.setConnectStyleIndex(i);
                         },
                         [i](WLayout& l) {
                             l.m_connectStyle = CONNECT_STYLES[std::size_t(i)] | (4u << CS_CHILD_ALIGN_SHIFT);
                         }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly read chart, so no case sees the changes of the one before.
        ChartContents edited = Company();
        WLayout* target = edited.settings->layouts().find("Executive");
        ASSERT_NE(target, nullptr);
        // The form edits its own copy of the layout. Nothing reaches the chart until applyTo
        // writes the copy back into the target.
        LayoutForm form(LayoutFormKind::Box, *target, edited.settings->m_fieldNames);
        c.set(form);
        form.applyTo(*target);
        ChartContents expected = Company();
        c.expect(*expected.settings->layouts().find("Executive"));
        EXPECT_EQ(Bytes(edited), Bytes(expected));
    }
}

TEST(LayoutFormWords, ApplyingWithoutChangesKeepsTheFileAndTheUseCount)
{
    ChartContents chart = Company();
    // Taken before any form is opened. The final comparison covers all the box layouts and the
    // border together.
    const std::vector<std::uint8_t> before = Bytes(chart);
    for (std::size_t i = 0; i < chart.settings->layouts().size(); ++i) {
        // A reference into the chart, so applyTo changes the stored layout itself and the last
        // comparison can see it.
        WLayout& target = *chart.settings->layouts().at(i);
        const std::uint32_t uses = target.m_useCount;
        LayoutForm form(LayoutFormKind::Box, target, chart.settings->m_fieldNames);
        // Whatever count the copy ends with, the target keeps its own: its boxes are unchanged.
        form.copy().addUse();
        form.applyTo(target);
        EXPECT_EQ(target.m_useCount, uses);
    }
    WLayout& border = *chart.settings->borderLayout();
    // The border takes its own list of field names. The form is opened and applied in one
    // statement, with no edit between.
    LayoutForm(LayoutFormKind::Border, border, chart.settings->m_borderFieldNames).applyTo(border);
    EXPECT_EQ(Bytes(chart), before);
}
