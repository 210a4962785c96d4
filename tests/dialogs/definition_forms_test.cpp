// The forms that define the chart's structure: Define Fields, Define Layouts, Default Layouts and
// Text Styles, as plain forms and, for their main paths, as widgets.
#include "dialogs/scripted_prompts.h"

#include "dialogs/cdefinefieldsdialog.h"
#include "dialogs/clayoutlistdialogs.h"
#include "dialogs/ctextstylesdialog.h"
#include "dialogs/define_fields_form.h"
#include "dialogs/layout_list_forms.h"
#include "dialogs/text_styles_form.h"

#include "model/corvanelledoc.h"
#include "model/layout_management.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "model/wtextlayout.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// A control's id is its Qt object name in decimal, so 1301 is looked up as "1301". The result is
// null when no child has both that name and the type T.
template <typename T>
T* Control(QWidget& dialog, int id)
{
    return dialog.findChild<T*>(QString::number(id));
}

// The built-in settings with boxes a (level 1), b and c (level 2) using "Normal"; a is current.
struct Chart {
    COrvanelleDoc doc;
    Chart()
    {
        doc.m_template = WTemplate::makeBuiltIn();
        doc.m_tree = std::make_unique<WObNTree>(10);
        // The levels 1, 2, 2 give one box at the top and two below it. The template has to exist
        // before this loop, because each box takes the template's first layout.
        for (std::uint16_t level : {1, 2, 2}) {
            auto* box = new WDiagElement;
            box->setLayout(doc.m_template->layouts().at(0));
            doc.m_tree->append(box, level);
        }
        doc.m_tree->commitNew();
        // The forms start from the current box: Define Layouts opens with this box's layout
        // selected.
        doc.m_current = doc.m_tree->head();
    }
    // Empties the document when the test ends, also when an ASSERT leaves the test early.
    ~Chart() { doc.deleteContents(); }
    // Looks the layout up at each call and dereferences the result, so a layout named "Normal"
    // must still exist. A reference taken earlier stays with the same layout, while this call goes
    // by the name.
    WLayout& normal() { return *doc.m_template->layouts().find("Normal"); }
};
} // namespace

// Add needs a typed name and ignores the selection. Rename needs a name and exactly one selected
// entry. Delete needs a selection and an empty name, so while a name is typed Delete stays off,
// even with two entries selected.
TEST(DefineFieldsForm, ButtonsFollowTheNameAndTheSelection)
{
    struct Case {
        const char* name;
        std::string typed;
        std::set<std::size_t> selected;
        bool add, rename, remove;
    };
    const Case cases[] = {
        {"nothing", "", {}, false, false, false},
        {"a name", "Phone", {}, true, false, false},
        {"a name and one entry", "Phone", {1}, true, true, false},
        {"a name and two entries", "Phone", {0, 1}, true, false, false},
        {"entries without a name", "", {0, 1}, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DefineFieldsForm form({{"Name", 0}, {"Position", 1}});
        form.setNewName(c.typed);
        form.setSelection(c.selected);
        EXPECT_EQ(form.canAdd(), c.add);
        EXPECT_EQ(form.canRename(), c.rename);
        EXPECT_EQ(form.canDelete(), c.remove);
    }
}

// The number in an entry is the one the field came in with. It survives a rename, as "Full Name"
// still has 0, and an added field has none. That is how the result tells a renamed field from a
// new one.
TEST(DefineFieldsForm, AddRenameDeleteAndTheDuplicateRefusal)
{
    DefineFieldsForm form({{"Name", 0}, {"Position", 1}});
    form.setNewName("Position");
    EXPECT_EQ(form.add(), "The field name 'Position' is invalid.\n\nField names must be unique.");
    EXPECT_EQ(form.entries().size(), 2u) << "refused: nothing changed";
    form.setNewName("position");
    EXPECT_EQ(form.add(), std::nullopt) << "names differing in case are different names";
    EXPECT_TRUE(form.newName().empty());
    // Adding emptied the typed name, so the rename needs its own name as well as the selection of
    // a single entry.
    form.setSelection({0});
    form.setNewName("Full Name");
    EXPECT_EQ(form.rename(), std::nullopt);
    // Index 1 is the original "Position". The added "position" stands behind it at index 2 and
    // moves up to index 1 once the original is deleted.
    form.setSelection({1});
    form.deleteSelected();
    EXPECT_EQ(form.entries(), (std::vector<FieldEntry>{{"Full Name", 0}, {"position", std::nullopt}}));
    // A name of 300 characters is cut to the limit as it is set, so the form never holds a longer
    // one.
    form.setNewName(std::string(300, 'x'));
    EXPECT_EQ(form.newName().size(), DefineFieldsForm::MAX_NAME);
}

TEST(DefineFieldsDialog, TypesAddsAndRefusesADuplicate)
{
    ScriptedPrompts prompts;
    CDefineFieldsDialog dialog(FieldList::Border, {{"Title", 0}}, prompts);
    EXPECT_EQ(dialog.windowTitle(), "Define Border Text Fields");
    auto* name = Control<QLineEdit>(dialog, 1301);
    auto* add = Control<QPushButton>(dialog, 1303);
    ASSERT_TRUE(name && add);
    EXPECT_FALSE(add->isEnabled());
    // For Qt, setText emits textChanged but not textEdited. Add is enabled here without a key
    // press, so the dialog must not depend on the latter signal.
    name->setText("Date");
    ASSERT_TRUE(add->isEnabled());
    add->click();
    EXPECT_EQ(Control<QListWidget>(dialog, 1302)->count(), 2);
    EXPECT_TRUE(name->text().isEmpty());
    name->setText("Title");
    // A click on a disabled button does nothing in Qt. The one message therefore also shows that a
    // duplicate name leaves Add enabled and is refused only on the click.
    add->click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(name->selectedText(), "Title") << "the refused name is selected for retyping";
    EXPECT_EQ(dialog.form().entries(), (std::vector<FieldEntry>{{"Title", 0}, {"Date", std::nullopt}}));
}

// Enter in New Name takes the typed name (Add, New); with New Name empty it closes the form.
TEST(NameListDialogs, EnterTakesATypedNameAndClosesOnlyWhenNoneIsTyped)
{
    Chart chart;
    ScriptedPrompts prompts;
    CDefineFieldsDialog fields(FieldList::Chart, {{"Name", 0}}, prompts);
    // The hooks are left empty here, so adding a layout has to work when nobody asked to be told
    // of it.
    CDefineLayoutsDialog layouts(chart.doc, prompts, {});
    struct Case {
        const char* name;
        QDialog* dialog;
        int nameId, listId;
        int countBefore;
    };
    const Case cases[] = {
        {"Define Fields", &fields, 1301, 1302, 1},
        {"Define Layouts", &layouts, 1401, 1402, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike exec, show returns at once, so the test can send the keys itself and then read
        // whether the dialog is still visible.
        c.dialog->show();
        auto* name = Control<QLineEdit>(*c.dialog, c.nameId);
        auto* list = Control<QListWidget>(*c.dialog, c.listId);
        ASSERT_TRUE(name && list);
        ASSERT_EQ(list->count(), c.countBefore);
        name->setText("Phone");
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_TRUE(c.dialog->isVisible()) << "Enter took the name instead of closing";
        EXPECT_EQ(list->count(), c.countBefore + 1);
        EXPECT_TRUE(name->text().isEmpty());
        QTest::keyClick(name, Qt::Key_Return);
        EXPECT_FALSE(c.dialog->isVisible()) << "with no name typed Enter closes the form";
        EXPECT_EQ(c.dialog->result(), QDialog::Accepted);
    }
}

// New makes the new layout the selected one. All three boxes of the chart use "Normal", so "Wide"
// has no user and can be deleted at once. A refused name leaves the list as it was: after the
// second "Wide" the list still has two names.
TEST(DefineLayoutsForm, NewCopiesTheSelectionOrTheDefaultAndRefusesDuplicates)
{
    Chart chart;
    DefineLayoutsForm form(chart.doc);
    EXPECT_EQ(form.selected(), "Normal") << "the current box's layout";
    // Clears the selection that came from the current box, so that New has to fall back on the
    // default layout as its source.
    form.select(std::nullopt);
    LayoutListChange change;
    form.setNewName("Wide");
    EXPECT_EQ(form.newLayout(change), std::nullopt);
    EXPECT_TRUE(change.modified);
    EXPECT_EQ(form.selected(), "Wide");
    EXPECT_EQ(form.names(), (std::vector<std::string>{"Normal", "Wide"}));
    EXPECT_TRUE(form.canDelete()) << "the new layout is unused";
    form.setNewName("Wide");
    EXPECT_EQ(form.newLayout(change), "The layout name 'Wide' is invalid.\n\nLayout names must be unique.");
    form.setNewName("normal");
    form.select("Normal");
    EXPECT_EQ(form.rename(change), std::nullopt) << "another case is another name";
    EXPECT_EQ(form.names(), (std::vector<std::string>{"normal", "Wide"}));
}

// With copy-per-box on, Use destroys the boxes' own layouts while their names may still be shown:
// the list is read again after Use, and a button on a vanished name does nothing.
TEST(DefineLayoutsDialog, UseUnderCopyPerBoxRefillsTheListSoNoButtonMeetsAStaleName)
{
    Chart chart;
    WTemplate& settings = *chart.doc.m_template;
    settings.m_copyLayoutPerBox = 1;
    // "Own" is a copy of "Normal", and the current box becomes its only user. That makes it the
    // layout that disappears when Use gives this box another one.
    WLayout* own = NewLayout(settings, &chart.normal(), "Own");
    chart.doc.m_current->object->setLayout(own);
    ScriptedPrompts prompts;
    int edits = 0;
    int changes = 0;
    CDefineLayoutsDialog::Hooks hooks;
    // The hooks refer to the two counters, which are declared before the dialog and so outlive it.
    hooks.changed = [&](const LayoutListChange&) { ++changes; };
    // Counts the call and answers true in one expression, since the count is above 0 after the
    // increment.
    hooks.editLayout = [&](WLayout&) { return ++edits > 0; };
    CDefineLayoutsDialog dialog(chart.doc, prompts, hooks);
    auto* list = Control<QListWidget>(dialog, 1402);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->currentItem()->text(), "Own");
    // Select "Normal" and Use it on the current box: "Own" loses its last use and is destroyed.
    list->setCurrentItem(list->findItems("Normal", Qt::MatchExactly).front());
    Control<QPushButton>(dialog, 1403)->click();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(settings.layouts().find("Own"), nullptr);
    EXPECT_TRUE(list->findItems("Own", Qt::MatchExactly).isEmpty()) << "the list was read again after Use";
    // After the refill the selection has to name a layout that still exists. The edit hook
    // receives a reference, so it can be called only when the layout was found.
    Control<QPushButton>(dialog, 1408)->click();
    EXPECT_EQ(edits, 1) << "Edit opens the layout that is selected now";
}

// Slot 0 holds the general default and shows "Normal". A level without a layout of its own shows
// the entry for none, which apply turns back into a null default.
TEST(DefaultLayoutsForm, LevelSlotsShowAndTakeTheDefaultChoice)
{
    Chart chart;
    WTemplate& settings = *chart.doc.m_template;
    ASSERT_NE(NewLayout(settings, nullptr, "Deep"), nullptr);
    // Fills one level slot before the form is built, because the form is const here and shows the
    // settings as they were when it was made.
    ASSERT_TRUE(SetDefaultSlot(settings, 3, "Deep"));
    const DefaultLayoutsForm form(settings);
    EXPECT_EQ(form.shown()[0], "Normal");
    EXPECT_EQ(form.shown()[1], DefaultLayoutsForm::NO_LAYOUT);
    EXPECT_EQ(form.shown()[3], "Deep");
    // A copy of the shown choices. The form compares such a list with the settings, and its answer
    // tells whether anything differed.
    std::array<std::string, 9> choices = form.shown();
    EXPECT_FALSE(form.apply(settings, choices)) << "nothing differs";
    // Slot 3 gives up "Deep" and slot 5 takes it, so one apply has to both clear a slot and fill
    // another.
    choices[3] = DefaultLayoutsForm::NO_LAYOUT;
    choices[5] = "Deep";
    EXPECT_TRUE(form.apply(settings, choices));
    EXPECT_EQ(settings.defaultLayout(3), nullptr);
    EXPECT_EQ(settings.defaultLayout(5)->m_name, "Deep");
}

TEST(TextStylesForm, MixedStatesAndWhatApplyChanges)
{
    Chart chart;
    WTemplate& settings = *chart.doc.m_template;
    // The copy is made before the bold styles are set apart, so the two layouts agree in
    // everything else. That is why italic reads Off and the size has a value while bold is Mixed.
    WLayout* second = NewLayout(settings, &chart.normal(), "Second");
    chart.normal().fieldLayout(0)->format().setBold(true);
    second->fieldLayout(0)->format().setBold(false);
    TextStylesForm form(settings);
    EXPECT_EQ(form.fields().back().name, "<outline number>");
    // The outline number is the last entry and has the code -1 in place of a field position. The
    // layout takes the same -1 in fieldLayout and isHidden.
    EXPECT_EQ(form.fields().back().code, -1);
    form.selectLayouts({"Normal", "Second", "Gone"});
    EXPECT_EQ(form.selectedLayouts().size(), 2u) << "unknown names are dropped";
    form.selectFields({0});
    TextStyleControls state = form.state();
    EXPECT_EQ(state.bold, TriState::Mixed);
    EXPECT_EQ(state.italic, TriState::Off);
    EXPECT_EQ(state.size, WTextFormat::DEFAULT_POINT_SIZE) << "both agree";
    EXPECT_FALSE(form.apply(state)) << "applying the state as shown changes nothing";
    // The font chooser's tests store 400 for normal and 700 for bold. The threshold 550 lies
    // halfway between them.
    EXPECT_TRUE(chart.normal().fieldLayout(0)->format().logFont().weight > 550) << "a mixed box leaves both";

    // The state still holds Mixed for bold, which leaves each layout's weight alone, so the new
    // size is the only change asked for.
    state.size = 12;
    EXPECT_TRUE(form.apply(state));
    EXPECT_EQ(second->fieldLayout(0)->format().pointSize(), 12);

    // The automatic outline number, hidden by Hide.
    form.selectFields({-1});
    // These are fresh controls and not the form's state, so Hide is the only one the test sets.
    TextStyleControls hide;
    hide.hide = TriState::On;
    ASSERT_NE(chart.normal().fieldLayout(-1), nullptr);
    form.apply(hide);
    EXPECT_TRUE(chart.normal().isHidden(-1));
    EXPECT_TRUE(second->isHidden(-1));
}

// A box that shows one state takes the other with one click; only a box whose styles differ offers
// the third state that leaves them as they are.
TEST(TextStylesDialog, OneClickTicksABoxAndOnlyADifferenceOffersTheThirdState)
{
    Chart chart;
    WTemplate& settings = *chart.doc.m_template;
    WLayout* second = NewLayout(settings, &chart.normal(), "Second");
    chart.normal().fieldLayout(0)->format().setBold(false);
    second->fieldLayout(0)->format().setBold(true);
    ScriptedPrompts prompts;
    int changes = 0;
    CTextStylesDialog dialog(settings, {"Normal"}, prompts, [&changes] { ++changes; });
    auto* bold = Control<QCheckBox>(dialog, 101);
    auto* italic = Control<QCheckBox>(dialog, 102);
    ASSERT_TRUE(bold && italic);
    // With one layout selected no styles can differ, so the box has two states.
    EXPECT_FALSE(bold->isTristate());
    EXPECT_EQ(bold->checkState(), Qt::Unchecked);
    bold->click();
    EXPECT_EQ(bold->checkState(), Qt::Checked) << "one click ticks";
    italic->click();
    // A three-state box in Qt goes from unchecked to partly checked to checked, so two clicks
    // would end on checked. Ending on unchecked shows that the box has only two states.
    italic->click();
    EXPECT_EQ(italic->checkState(), Qt::Unchecked) << "two clicks give the first state back";
    // Italic is back at its first state, so bold is the only change this button applies. The hook
    // is called once for it.
    Control<QPushButton>(dialog, 1026)->click();
    EXPECT_TRUE(chart.normal().fieldLayout(0)->format().logFont().weight > 550);
    EXPECT_EQ(changes, 1);

    // Takes bold away in the model itself, behind the dialog's back. "Normal" is now plain and
    // "Second" is still bold.
    chart.normal().fieldLayout(0)->format().setBold(false);
    auto* layouts = Control<QListWidget>(dialog, 2801);
    ASSERT_NE(layouts, nullptr);
    // Changing the selection makes the dialog read the styles again, which it needs to see the
    // change made directly above.
    layouts->selectAll();
    EXPECT_TRUE(bold->isTristate());
    EXPECT_EQ(bold->checkState(), Qt::PartiallyChecked) << "the two layouts differ";
    layouts->clearSelection();
    layouts->item(1)->setSelected(true); // "Second" alone, sorted after "Normal"
    EXPECT_FALSE(bold->isTristate());
    EXPECT_EQ(bold->checkState(), Qt::Checked);
}

// Both calls answer whether a size changed. At the upper limit of 200 Enlarge answers false and
// leaves 200; at the lower limit Reduce answers false, and one step of Enlarge then gives 4.
TEST(TextStylesForm, EnlargeAndReduceStopAtTheirLimits)
{
    Chart chart;
    TextStylesForm form(*chart.doc.m_template);
    form.selectLayouts({"Normal"});
    form.selectFields({0});
    // A reference into the layout that the form edits, so a size set here is the form's next
    // starting point and its result can be read back directly.
    WTextFormat& style = chart.normal().fieldLayout(0)->format();
    style.setPointSize(WTextFormat::MAX_POINT_SIZE);
    EXPECT_FALSE(form.enlarge());
    EXPECT_EQ(style.pointSize(), 200);
    style.setPointSize(WTextFormat::MIN_POINT_SIZE);
    EXPECT_FALSE(form.reduce());
    EXPECT_TRUE(form.enlarge());
    EXPECT_EQ(style.pointSize(), 4);
}

// Two results have to be told apart: an empty text gives no size but is not refused, while an
// unreadable one gives no size and is refused. 1000 is just past the limit, 70000 does not fit the
// 16-bit result at all, and "12a" shows that trailing characters are not ignored.
TEST(TextStylesForm, SizeIsAWholeNumberFromZeroTo999)
{
    struct Case {
        const char* text;
        std::optional<std::uint16_t> size;
        bool refused;
    };
    const Case cases[] = {{"", std::nullopt, false},
                          {"0", 0, false},
                          {"12", 12, false},
                          {"999", 999, false},
                          {"1000", std::nullopt, true},
                          {"70000", std::nullopt, true},
                          {"12a", std::nullopt, true},
                          {"-1", std::nullopt, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at false for each text, so a true after the call can come only from readSize.
        bool refused = false;
        EXPECT_EQ(TextStylesForm::readSize(c.text, &refused), c.size);
        EXPECT_EQ(refused, c.refused);
    }
}
