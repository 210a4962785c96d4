// The command table, the string table and the file name rules.
#include "shell/commands.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/file_names.h"
#include "dialogs/preferences_form.h"
#include "model/strings.h"

#include <gtest/gtest.h>

#include <QKeySequence>

#include <map>
#include <set>

// Goes through the table once and relies on the containers to find duplicates: insert and emplace
// report false in .second when the value is already there.
TEST(CommandTable, IdsKeysAndButtonsAreUnique)
{
    std::set<int> ids;
    std::map<QKeySequence, int> keys;
    std::set<int> positions;
    int buttons = 0;
    for (const CommandRow& row : CommandTable()) {
        // Rows with id 0 are menu separators, which may occur many times.
        if (row.id == 0)
            continue;
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        for (const char* key : row.keys) {
            if (!key)
                continue;
            // Comparing parsed sequences instead of texts makes "CTRL+Z" and "Ctrl+Z" the same
            // key.
            const QKeySequence sequence(key);
            EXPECT_FALSE(sequence.isEmpty()) << key;
            EXPECT_TRUE(keys.emplace(sequence, row.id).second) << key << " of " << row.id;
        }
        // A negative position means the command has no toolbar button.
        if (row.toolbar >= 0) {
            ++buttons;
            EXPECT_LT(row.toolbar, TOOLBAR_ITEMS);
            EXPECT_NE(row.toolbar, TOOLBAR_ZOOM_LIST);
            EXPECT_TRUE(positions.insert(row.toolbar).second) << row.toolbar;
        }
    }
    EXPECT_EQ(buttons, 22) << "one image per button: 21, and Insert Subordinate's after the zoom list";
    const std::set<int> separators = {3, 7, 12, 16, 22, 25, 27, 29};
    for (int position = 0; position < TOOLBAR_ITEMS; ++position) {
        if (position == TOOLBAR_ZOOM_LIST)
            continue;
        // Both counts are 0 or 1, so being different means each place holds either a button or a
        // separator, never both and never neither. A new button therefore needs the separator list
        // and the count of 22 adjusted too.
        EXPECT_NE(positions.count(position), separators.count(position)) << position;
    }
}

TEST(CommandTable, MenusTwoAndThree)
{
    // The File menu of each, as item texts with "-" for a separator.
    std::string main, chart;
    for (const CommandRow& row : CommandTable()) {
        // The null check must come first, since a string_view cannot be made from a null pointer.
        if (!row.menu || std::string_view(row.menu) != "&File")
            continue;
        const std::string item = row.id ? std::string(row.text) : "-";
        // The two flags are tested independently, so one row can appear in both menus. The strings
        // follow table order, which makes a moved row fail as surely as a missing one.
        if (row.menus & IN_MAIN_MENU)
            main += item + "|";
        if (row.menus & IN_CHART_MENU)
            chart += item + "|";
    }
    EXPECT_EQ(main, "&New\tCtrl+N|&Open...\tCtrl+O|&Import Staff List...|-|P&rint "
                    "Setup...|-|Pre&ferences...|-|Recent File|-|"
                    "E&xit\tAlt+F4|");
    EXPECT_EQ(
        chart,
        "&New\tCtrl+N|&Open...\tCtrl+O|&Import Staff List...|&Close\tCtrl+F4|&Save\tCtrl+S|Save &As...|-|"
        "&Print...\tCtrl+P|Print Pre&view|P&rint Setup...|-|Pre&ferences...|-|Recent File|-|"
        "E&xit\tAlt+F4|");
}

TEST(StringTable, TextsAndFormatting)
{
    EXPECT_STREQ(LoadString(str::IDLE), "For Help, press F1");
    // The zoom texts have consecutive ids, so the offset picks the seventh of them.
    EXPECT_STREQ(LoadString(str::ZOOM_FIRST + 6), " Zoom 10%");
    EXPECT_STREQ(LoadString(57603), "Save the active chart");
    // An unknown id gives an empty string and not a null pointer, so the result can be used
    // without a check.
    EXPECT_STREQ(LoadString(99999), "");
    EXPECT_EQ(FormatString(str::ABOUT_KB_FREE, 123456ul), "123456 KB Free");
}

TEST(FileNames, TypedNamesGetTheFilterExtension)
{
    const std::vector<FileFilter> save = ParseFilters(LoadString(str::SAVE_FILTERS));
    // Fatal, because the rows below index this list up to 8.
    ASSERT_EQ(save.size(), 9u);
    EXPECT_EQ(save[3], (FileFilter{"Text & Commas (*.txt)", "*.txt"}));
    const std::vector<FileFilter> open = ParseFilters(LoadString(str::OPEN_FILTERS));
    struct Case {
        const char* name;
        const std::vector<FileFilter>* filters;
        // Zero-based index into the filters: with the save list, 1 turns "plan" into "plan.ovt".
        int selected;
        const char* expected;
    };
    const Case cases[] = {
        {"plan", &save, 0, "plan.ovc"}, // as the filter writes it, never upper-cased
        {"plan", &save, 1, "plan.ovt"},
        {"plan", &save, 5, "plan.wmf"},
        {"plan", &save, 8, "plan.png"},
        {"plan.OVC", &save, 1, "plan.OVC"},               // a name with a dot is kept
        {"/tmp/a.b/plan", &save, 0, "/tmp/a.b/plan.ovc"}, // only the last component counts
        {"plan", &open, 3, "plan.ovc"},                   // *.* has none: the first filter's
        {"plan", &open, 9, "plan.ovc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CompleteFileName(c.name, *c.filters, c.selected), c.expected);
    }
    // A name of 257 characters comes back unchanged although it has no dot. The exact length at
    // which this begins is not fixed by this test.
    const std::string tooLong(257, 'x');
    EXPECT_EQ(CompleteFileName(tooLong, save, 0), tooLong);
}

TEST(PreferencesForm, ShowsInRangeAndTellsWhatChanged)
{
    Preferences current;
    current.dateFormat = 30;
    current.outlineFormat = 2;
    current.templateFile = "/home/Ann/Templates/Big.ovt";
    PreferencesForm form(current);
    EXPECT_EQ(form.dateFormat, 1) << "a style out of range shows as 1";
    EXPECT_EQ(form.templateFile, "/home/Ann/Templates/Big.ovt") << "never case-folded";

    // Starts from a date style that is in range, so applying an untouched form changes nothing and
    // asks for no recalculation. With 30 the form would write back 1.
    Preferences same = current;
    same.dateFormat = 1;
    EXPECT_FALSE(PreferencesForm(same).apply(same).recalculate);

    form.counterFormat = 3;
    // apply() writes into current, including the corrected date style: 30 becomes 1 though the
    // user never touched it.
    const PreferencesChange change = form.apply(current);
    EXPECT_TRUE(change.recalculate);
    EXPECT_TRUE(change.renumber);
    EXPECT_EQ(current.counterFormat, 3);
    EXPECT_EQ(current.dateFormat, 1);
}

// The last case shows that rounding goes down and not towards zero: (640 - 700) / 2 + 4 = -26
// becomes -32, not -24. On the second screen the offset is added to the screen's left edge: 1920 +
// 440 = 2360.
TEST(DialogPlacement, CentredOnEightPixelColumns)
{
    struct Case {
        QRect screen;
        QSize dialog;
        QPoint expected;
    };
    // x = (sw - dw) / 2 + 4, rounded down to a multiple of 8; y = (sh - dh) / 2.
    const Case cases[] = {
        {{0, 0, 1024, 768}, {300, 200}, {360, 284}},      // 366 -> 360
        {{0, 0, 1024, 768}, {301, 201}, {360, 283}},      // 365 -> 360
        {{1920, 0, 1280, 1024}, {400, 300}, {2360, 362}}, // a second screen: 444 -> 440
        {{0, 0, 640, 480}, {700, 500}, {-32, -10}},       // wider than the screen: -26 -> -32
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.x());
        EXPECT_EQ(CenteredDialogOrigin(c.screen, c.dialog), c.expected);
    }
}
