// What the Edit Text Fields form shows and what its OK stores, without widgets. Dates use the
// default settings: month-day-year, two-digit years, twelve-hour clock with AM and PM, 8:00 as the
// time of a date typed without one.
#include "dialogs/box_text_form.h"

#include "model/intl_settings.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wtextlayout.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {
// A box in a layout whose fields are: 0 "Name" text, 1 "Hired" date/time, 2 "Note" text (hidden).
class BoxTextFormTest : public testing::Test {
protected:
    BoxTextFormTest()
    {
        // The order of these calls gives the fields positions 0, 1 and 2. The names list, the row
        // numbers and the cells passed to store all follow that order.
        layout.addFields(1, FK_TEXT, ZONE_CENTER, GROUP_CENTER, false);
        layout.addFields(2, FK_DATE, ZONE_CENTER, GROUP_CENTER, false);
        layout.addFields(3, FK_TEXT, ZONE_CENTER, GROUP_CENTER, true);
        // The box is given the address of the fixture's layout. The layout is declared before the
        // box, so it is built first and destroyed last.
        box.setLayout(&layout);
    }
    // Builds a new form from the box as it is at the call, so a test sets its texts before calling
    // this. The 8 and 0 are the time for a date typed without one: "31 jan 94" is stored as
    // 199401310800.
    BoxTextForm form() const { return BoxTextForm(box, names, DateRules{intl, 8, 0}); }

    const WIntlSettings intl;
    std::vector<std::string> names{"Name", "Hired", "Note"};
    WLayout layout;
    WDiagElement box;
};

// A name of 20 bytes fills the array and leaves no closing zero, so the scan must stop at
// NAME_SIZE. A shorter name ends at its first zero byte.
std::string Name(const BoxTextRecord& record)
{
    return std::string(record.name, strnlen(record.name, BoxTextRecord::NAME_SIZE));
}
} // namespace

// Only row 0 has a text, yet the form has a row for each of the three fields, and OK writes an
// entry for each, empty ones included.
TEST_F(BoxTextFormTest, OneRowPerFieldAndOkGivesTheBoxATextPerField)
{
    box.setText(0, "Ada");
    const BoxTextForm f = form();
    ASSERT_EQ(f.rowCount(), 3u) << "the hidden field has its row too";
    EXPECT_EQ(f.shownText(0), "Ada");
    EXPECT_EQ(f.shownText(1), "");
    EXPECT_EQ(f.shownText(2), "");
    EXPECT_FALSE(f.isDateRow(0));
    EXPECT_TRUE(f.isDateRow(1));

    f.store(box, {"Ada", "", ""});
    ASSERT_TRUE(box.m_texts);
    EXPECT_EQ(*box.m_texts, (std::vector<std::string>{"Ada", "", ""}));
}

// The lengths lie around the limit of 20: 19 letters leave one zero byte, 20 leave none, and the
// 25 letters A to Y are cut after T.
TEST_F(BoxTextFormTest, RecordsCarryTheNameByTheTwentyByteRule)
{
    struct Case {
        const char* name;
        std::string field;
        std::string shown;
    };
    const Case cases[] = {
        {"short", "Name", "Name"},
        {"nineteen", std::string(19, 'n'), std::string(19, 'n')},
        {"twenty", std::string(20, 't'), std::string(20, 't')},
        {"twentyFive", "ABCDEFGHIJKLMNOPQRSTUVWXY", "ABCDEFGHIJKLMNOPQRST"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        names[0] = c.field;
        box.setText(0, "text");
        const BoxTextRecord record = form().record(0);
        EXPECT_EQ(Name(record), c.shown);
        EXPECT_STREQ(record.text, "text");
        // Only a name shorter than the array has a byte behind it to look at. With 20 letters or
        // more the index would lie past the end.
        if (c.field.size() < BoxTextRecord::NAME_SIZE) {
            EXPECT_EQ(record.name[c.field.size()], '\0') << "padded with zero bytes";
        }
    }
}

// A long text from a file is shown cut; OK keeps it whole unless its row was edited.
TEST_F(BoxTextFormTest, CutTextSurvivesAnOkThatChangedAnotherRow)
{
    const std::string long600 = std::string(300, 'a') + std::string(300, 'b');
    box.setText(0, long600);
    box.setText(2, "short");
    const BoxTextForm f = form();
    // The first 256 of the 600 characters all come from the run of a, so no b is visible. If store
    // took the shown text for the whole text, every b would be lost.
    ASSERT_EQ(f.shownText(0), std::string(256, 'a'));
    EXPECT_STREQ(f.record(0).text, f.shownText(0).c_str()) << "the record holds the cut text and a zero";

    f.store(box, {f.shownText(0), "", "shorter"});
    EXPECT_EQ(box.text(0), long600) << "the untouched row keeps all 600 characters";
    EXPECT_EQ(box.text(2), "shorter");

    const BoxTextForm again = form();
    // This form is read from the box after the first store. Its cell holds 10 characters where 256
    // are shown, so the row counts as edited and the 600 stored characters are replaced.
    again.store(box, {again.shownText(0).substr(0, 10), "", "shorter"});
    EXPECT_EQ(box.text(0), std::string(10, 'a')) << "an edited row stores what it holds";
}

// Stored dates run year, month, day, hour, minute, so "Jan 31, 1994 9:05 pm" becomes 199401312105.
// Each tab in a text becomes one space. A cell without a value leaves its row alone, and so does a
// cell list that ends early, as the one with two cells for three rows shows.
TEST_F(BoxTextFormTest, OkStoresEachRowByItsKind)
{
    box.setText(0, "Ada");
    box.setText(1, "199401312345"); // shown as 1/31/94 11:45 PM
    box.setText(2, "old note");
    struct Case {
        const char* name;
        BoxTextForm::Cells cells;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"untouched", {"Ada", "1/31/94 11:45 PM", "old note"}, {"Ada", "199401312345", "old note"}},
        {"tabsBecomeSpaces", {"A\tda", "1/31/94 11:45 PM", "x\t\ty"}, {"A da", "199401312345", "x  y"}},
        {"dateTypedWithoutTime", {"Ada", "31 jan 94", "old note"}, {"Ada", "199401310800", "old note"}},
        {"dateWithTime", {"Ada", "Jan 31, 1994 9:05 pm", "old note"}, {"Ada", "199401312105", "old note"}},
        {"dateCleared", {"Ada", "  ", "old note"}, {"Ada", "", "old note"}},
        {"notADateKeepsTheOld", {"Ada", "soon", "old note"}, {"Ada", "199401312345", "old note"}},
        {"unreadRowsKeepTheirText", {std::nullopt, std::nullopt}, {"Ada", "199401312345", "old note"}},
        {"emptiedTextRow", {"", "1/31/94 11:45 PM", ""}, {"", "199401312345", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WDiagElement target;
        target.setLayout(&layout);
        // Each case works on its own box that starts with the texts set above, because store
        // writes into its target and one case's result must not reach the next.
        target.m_texts = box.m_texts;
        const BoxTextForm f(target, names, DateRules{intl, 8, 0});
        EXPECT_EQ(f.shownText(1), "1/31/94 11:45 PM");
        f.store(target, c.cells);
        EXPECT_EQ(target.m_texts, c.expected);
    }
}

// Re-reading the display form of a date could change it (a twelve-hour clock without marks turns
// 23:45 into 11:45), so a date row nobody touched keeps its stored text exactly.
TEST_F(BoxTextFormTest, UntouchedDateKeepsItsStoredTextWhateverTheDisplay)
{
    WIntlSettings noMarks;
    noMarks.amMark.clear();
    noMarks.pmMark.clear();
    box.setText(1, "199401312345");
    const BoxTextForm f(box, names, DateRules{noMarks, 8, 0});
    ASSERT_EQ(f.shownText(1), "1/31/94 11:45");
    f.store(box, {"", f.shownText(1), ""});
    EXPECT_EQ(box.text(1), "199401312345");
}

// A refusal depends on a change and not only on whether the text is a date: "next friday" was
// stored already and comes back the same, so it passes and stays.
TEST_F(BoxTextFormTest, InvalidStoredDateIsShownAsItStands)
{
    box.setText(1, "next friday");
    const BoxTextForm f = form();
    EXPECT_EQ(f.shownText(1), "next friday");
    EXPECT_EQ(f.refusedRow({"", "next friday", ""}), std::nullopt) << "untouched: no refusal";
    f.store(box, {"", "next friday", ""});
    EXPECT_EQ(box.text(1), "next friday");
}

// The answer is the index of the refused row, here 1, or no value. A changed date row passes when
// it reads as a date or is empty. The case for text rows puts words that are no accepted date into
// rows 0 and 2, where they do not matter.
TEST_F(BoxTextFormTest, RefusesOnlyAChangedDateRowThatIsNoDate)
{
    box.setText(1, "199401312345");
    const BoxTextForm f = form();
    struct Case {
        const char* name;
        BoxTextForm::Cells cells;
        std::optional<std::size_t> refused;
    };
    const Case cases[] = {
        {"untouched", {"", "1/31/94 11:45 PM", ""}, std::nullopt},
        {"aDate", {"", "2/1/94", ""}, std::nullopt},
        {"cleared", {"", "", ""}, std::nullopt},
        {"weekdayIsNoDate", {"", "Mon 1/31/94", ""}, 1},
        {"markWithoutTime", {"", "1/31/94 PM", ""}, 1},
        {"textRowsAreNeverRefused", {"Mon 1/31/94", "1/31/94 11:45 PM", "soon"}, std::nullopt},
        {"unread", {"", std::nullopt, ""}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.refusedRow(c.cells), c.refused);
    }
}

// The kind of a row comes from the layout's field and not from its name or content. Without a
// layout the row named "Hired" is a text row, and its twelve digits are shown unformatted.
TEST_F(BoxTextFormTest, BoxWithoutLayoutHasOnlyTextRows)
{
    WDiagElement bare;
    bare.setText(1, "199401312345");
    const BoxTextForm f(bare, names, DateRules{intl, 8, 0});
    EXPECT_FALSE(f.isDateRow(1));
    EXPECT_EQ(f.shownText(1), "199401312345");
}
