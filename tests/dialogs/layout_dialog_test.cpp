// The layout editors end to end on the company sample: the commands, the forms' wiring, OK and
// Cancel, and what the chart shows afterwards. Choosers and sub-forms answer from a script.
#include "dialogs/scripted_prompts.h"
#include "dialogs/scripted_subforms.h"

#include "dialogs/clayoutdialog.h"
#include "dialogs/ctextfieldoptionsdialog.h"
#include "dialogs/layout_commands.h"

#include "editor/chart_document.h"
#include "editor/chart_painter.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"
#include "model/preferences.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "persist/archive_bytes.h"
#include "persist/chart_file.h"
#include "persist/chart_writer.h"
#include "platform/qt_surface.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QAbstractItemDelegate>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {
// A missing control is recorded as a failure with its id, and null is still returned. ASSERT_NE
// cannot be used here, because it leaves by a plain return and this function has a result.
template <typename T>
T* Control(QWidget& dialog, int id)
{
    T* control = dialog.findChild<T*>(QString::number(id));
    EXPECT_NE(control, nullptr) << id;
    return control;
}

// Chooses an entry as the user does: the list's activated signal.
void Choose(QWidget& dialog, int id, int entry)
{
    QComboBox* list = Control<QComboBox>(dialog, id);
    list->setCurrentIndex(entry);
    // In Qt setCurrentIndex does not emit activated, which is kept for choices made by the user.
    // The signal is sent by hand, after the index is set, so that a slot reading the list sees the
    // new entry.
    emit list->activated(entry);
}

// Keeps the last value and the number of calls, so a test can tell a host that was never told
// anything from one that was told false.
struct RecordingHost : EditHost {
    bool modified = false;
    int calls = 0;
    void setModified(bool m) override
    {
        modified = m;
        ++calls;
    }
};

// Each test gets its own copy of the sample with a box of the Executive layout as the current one.
// A test queues answers for choosers and sub-forms, opens a form through run, and then compares
// the layouts, the written bytes or the drawn picture.
class LayoutEditing : public testing::Test {
protected:
    void SetUp() override
    {
        ChartFileRead file = readChartFile(OV_SOURCE_DIR "/examples/company.ovc", ChartReadOptions{});
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no test works
        // on a chart that was not read.
        ASSERT_FALSE(file.error);
        // Tree and settings belong together, because the boxes point to layouts held by these
        // settings.
        doc().m_tree = std::move(file.contents.tree);
        doc().m_template = std::move(file.contents.settings);
        doc().m_current = boxIn("Executive");
        ASSERT_NE(doc().m_current, nullptr);
        // Gives the boxes and the chart their rectangles, which render and the pixel tests read.
        m_document.recalculate();
    }

    COrvanelleDoc& doc() { return m_document.doc(); }
    WLayout& layout(const char* name) { return *doc().m_template->layouts().find(name); }
    // Walks the boxes in tree order and returns the first whose layout has this name. Boxes
    // without a layout are passed over, and null means there was no match.
    WTreeNode* boxIn(const char* name)
    {
        for (WTreeNode* n = doc().m_tree->head(); n; n = n->next)
            if (n->object->layout() && n->object->layout()->m_name == name)
                return n;
        return nullptr;
    }
    // Writes the whole chart into memory, so comparing two results compares everything the file
    // would hold. A true answer from writeChart means an error.
    std::vector<std::uint8_t> bytes()
    {
        MemorySink sink;
        EXPECT_FALSE(writeChart(sink, *doc().m_template, *doc().m_tree, nullptr));
        return sink.bytes();
    }
    // Runs a command with the form scripted by `script`; its answer is OK (true) or Cancel.
    void run(int id, std::function<bool(CLayoutDialog&)> script)
    {
        m_commands.setRunner([&](CLayoutDialog& dialog) {
            ++m_opened;
            return script(dialog);
        });
        // The answer tells that the command is known here and not that a form was opened: Edit
        // Layout without a current box also answers true. Tests therefore check m_opened for the
        // form itself.
        ASSERT_TRUE(m_commands.onCommand(id));
    }
    // The chart as the view draws it, at 100 %, one pixel per logical unit from the chart's top left.
    QImage render()
    {
        const WRect chart = doc().m_chartRect;
        QImage image(chart.width(), chart.height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QtSurface surface(painter, SurfaceKind::Window, m_document.lpi());
        WMapping mapping;
        // Moves the chart's top left corner to pixel 0, 0. A box 30 units right of the chart's
        // left edge is drawn at column 30, so tests subtract the same corner from a box's
        // rectangle.
        mapping.windowOrigin = chart.topLeft();
        surface.setMapping(mapping);
        PaintChart(surface, m_document, chart, true);
        return image;
    }

    Preferences m_prefs;
    ChartDocument m_document{m_prefs, 96};
    RecordingHost m_host;
    ScriptedSubForms m_forms;
    ScriptedPrompts m_prompts;
    // Declared after the objects it is given, so that they are built before it and destroyed after
    // it.
    LayoutCommands m_commands{m_document, m_host, m_forms, [this]() -> UserPrompts& { return m_prompts; },
                              [] { return nullptr; }};
    int m_opened = 0;
};
} // namespace

TEST_F(LayoutEditing, CommandsAreEnabledByTheCurrentBox)
{
    CommandState edit;
    m_commands.updateCommand(cmd::LAYOUT_EDIT, edit);
    EXPECT_TRUE(edit.handled && edit.enabled);
    doc().m_current = nullptr;
    // Clears the state between the two questions, so that handled and enabled cannot be left over
    // from the first answer.
    edit = {};
    m_commands.updateCommand(cmd::LAYOUT_EDIT, edit);
    EXPECT_TRUE(edit.handled && !edit.enabled);
    CommandState border;
    // The border does not depend on a box: its command stays enabled while there is no current
    // one.
    m_commands.updateCommand(cmd::BORDER_LAYOUT, border);
    EXPECT_TRUE(border.handled && border.enabled);
    // The Size command is not taken from outside the form. It is the id that the form's own Size
    // button passes to the sub-form.
    EXPECT_FALSE(m_commands.onCommand(cmd::LAYOUT_SIZE));
    // A disabled command never runs.
    run(cmd::LAYOUT_EDIT, [](CLayoutDialog&) { return true; });
    EXPECT_EQ(m_opened, 0);
}

// The Executive layout turned into a crimson ellipse: the chart shows crimson inside the director's
// box, and nowhere else; its corners are no longer filled.
TEST_F(LayoutEditing, FillAndShapeOfTheExecutiveLayoutShowOnlyInItsBoxes)
{
    const WColor crimson = RGBColor(200, 20, 60);
    const QRgb pixel = qRgb(200, 20, 60);
    // Counts the pixels of exactly the chosen colour and returns two numbers, those inside the
    // given area and those outside it. The second shows whether the fill reached anything else.
    auto count = [&](const QImage& image, auto inside) {
        int found = 0, stray = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) == pixel)
                    ++(inside(x, y) ? found : stray);
        return std::pair(found, stray);
    };
    const WRect chart = doc().m_chartRect;
    std::vector<WRect> bodies;
    for (WTreeNode* n = doc().m_tree->head(); n; n = n->next)
        if (n->object->layout() == &layout("Executive")) {
            const WRect b = n->object->m_bodyRect;
            bodies.push_back(
                {b.left - chart.left, b.top - chart.top, b.right - chart.left, b.bottom - chart.top});
        }
    ASSERT_FALSE(bodies.empty());
    // Refers to the list of bodies and does not copy it, so refilling the list after the edit is
    // enough to test the new positions. Right and bottom edges are outside, as pixel columns run
    // from left to right - 1.
    auto inBody = [&](int x, int y) {
        for (const WRect& b : bodies)
            if (x >= b.left && x < b.right && y >= b.top && y < b.bottom)
                return true;
        return false;
    };
    // Without this check the crimson found later could have been in the sample from the start.
    EXPECT_EQ(count(render(), inBody).first, 0);

    // The colour answer has to be queued before the form runs, because the fill button asks for it
    // during the script.
    m_forms.colors.push_back({crimson, {}});
    run(cmd::LAYOUT_EDIT, [](CLayoutDialog& dialog) {
        Choose(dialog, 1514, SH_ELLIPSE);
        Control<QPushButton>(dialog, 1517)->click();
        return true;
    });
    EXPECT_EQ(m_forms.colorTitles, std::vector<std::string>{"Box Fill Color"});
    EXPECT_EQ(layout("Executive").m_fillColor, crimson);
    // The shape shares its field with other bits, so only the masked part is compared.
    EXPECT_EQ(layout("Executive").m_shape & SH_SHAPE_MASK, SH_ELLIPSE);
    EXPECT_TRUE(m_host.modified);

    // The recalculation may move the boxes; read the bodies again.
    bodies.clear();
    const WRect after = doc().m_chartRect;
    for (WTreeNode* n = doc().m_tree->head(); n; n = n->next)
        if (n->object->layout() == &layout("Executive")) {
            const WRect b = n->object->m_bodyRect;
            bodies.push_back(
                {b.left - after.left, b.top - after.top, b.right - after.left, b.bottom - after.top});
        }
    const QImage image = render();
    const auto [found, stray] = count(image, inBody);
    EXPECT_GT(found, 0);
    EXPECT_EQ(stray, 0);
    for (const WRect& b : bodies) {
        EXPECT_EQ(image.pixel((b.left + b.right) / 2, (b.top + b.bottom) / 2), pixel);
        EXPECT_NE(image.pixel(b.left + 2, b.top + 2), pixel); // an ellipse leaves the corners
    }
}

TEST_F(LayoutEditing, CancelLeavesTheChartButKeepsNewCustomColours)
{
    // A box that was just inserted still has its mark as new. The box goes in before the bytes are
    // taken, so the comparison at the end includes it.
    WTreeNode* inserted = doc().m_tree->insertBelow(doc().m_current, new WDiagElement);
    inserted->object->setLayout(&layout("Normal"));
    const std::vector<std::uint8_t> before = bytes();
    // The answer carries the chosen colour and also a new custom colour for slot 3. The first
    // belongs to the layout being edited and is dropped by Cancel, the second belongs to the
    // settings and stays.
    m_forms.colors.push_back({RGBColor(1, 2, 3), {{3, RGBColor(9, 8, 7)}}});
    m_forms.fonts.push_back([](const FontChoice& start) {
        FontChoice bigger = start;
        bigger.points = 30;
        return std::optional(bigger);
    });
    // The script changes several settings, uses both choosers and then returns false. The layout
    // in the chart must come through untouched, so all of this has to happen on a working copy.
    run(cmd::LAYOUT_EDIT, [](CLayoutDialog& dialog) {
        Choose(dialog, 1514, SH_RECTANGLE);
        Choose(dialog, 1520, 40);
        Control<QPushButton>(dialog, 1516)->click();
        Control<QPushButton>(dialog, 1508)->click();
        Control<QPushButton>(dialog, 1507)->click();
        Control<QCheckBox>(dialog, 1505)->click();
        return false;
    });
    EXPECT_EQ(m_opened, 1);
    EXPECT_EQ(bytes().size(), before.size());
    // The host must not be called at all, not even with false, which could clear a mark set by an
    // earlier change.
    EXPECT_EQ(m_host.calls, 0);
    EXPECT_TRUE(inserted->flags & NF_NEW); // Undo can still take the insertion back
    EXPECT_EQ(doc().m_template->m_customColors[3], RGBColor(9, 8, 7));
    // Only the custom colours changed.
    doc().m_template->m_customColors[3] = COLOR_WHITE;
    EXPECT_EQ(bytes(), before);
}

TEST_F(LayoutEditing, OkWithoutChangesKeepsTheFileByteIdentical)
{
    const std::vector<std::uint8_t> before = bytes();
    run(cmd::LAYOUT_EDIT, [](CLayoutDialog&) { return true; });
    run(cmd::BORDER_LAYOUT, [](CLayoutDialog&) { return true; });
    EXPECT_EQ(m_opened, 2);
    EXPECT_EQ(bytes(), before);
    // OK marks the chart as modified without comparing, so the host is told even though the bytes
    // are the same.
    EXPECT_TRUE(m_host.modified);
}

TEST_F(LayoutEditing, OptionsOnAnAutomaticFieldRenumberTheChart)
{
    struct Case {
        const char* name;
        int entry;
        const char* outline; // the first box's outline number afterwards
    };
    // The field list starts with the chart's own fields, so the automatic ones come after the
    // first n entries. With 5 named fields the outline number would be entry 8.
    const int n = static_cast<int>(doc().m_template->m_fieldNames.size());
    const Case cases[] = {{"chartField", 0, "x"}, {"outlineNumber", n + 3, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A marker that no numbering would produce. Renumbering overwrites it with "1", and it is
        // still "x" when the chart was not renumbered.
        doc().m_tree->head()->object->m_autoTexts[0] = "x";
        m_forms.options.push_back([](WTextLayout& field) {
            field.m_prefix = "#";
            return true;
        });
        run(cmd::LAYOUT_EDIT, [&](CLayoutDialog& dialog) {
            Choose(dialog, 1504, c.entry);
            if (Control<QCheckBox>(dialog, 1505)->isChecked())
                Control<QCheckBox>(dialog, 1505)->click(); // Options is disabled while hidden
            Control<QPushButton>(dialog, 1529)->click();
            return true;
        });
        EXPECT_EQ(doc().m_tree->head()->object->m_autoTexts[0], c.outline);
    }
}

TEST_F(LayoutEditing, FormShowsTheChosenFieldAndForwardsTheSubForms)
{
    std::vector<int> asked;
    // The sub-form's script receives the form's working copy and not the layout in the chart. The
    // width set here must show in the sample and be gone after Cancel.
    m_forms.measures.push_back([&](int id, WLayout& working) {
        asked.push_back(id);
        working.m_measures[M_MIN_WIDTH] = WMeasurement(2540);
        return true;
    });
    run(cmd::LAYOUT_EDIT, [&](CLayoutDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Layout - Executive");
        const int moveIds[] = {1506, 1507, 1527, 1528, 1508, 1529};
        // The first click hides the field: its buttons go off and the list shows no entry. The
        // second click below shows it again, and the controls return with the field's values.
        Control<QCheckBox>(dialog, 1505)->click();
        for (int id : moveIds)
            EXPECT_FALSE(Control<QPushButton>(dialog, id)->isEnabled()) << id;
        EXPECT_EQ(Control<QComboBox>(dialog, 1510)->currentIndex(), -1);
        Control<QCheckBox>(dialog, 1505)->click();
        EXPECT_TRUE(Control<QPushButton>(dialog, 1508)->isEnabled());
        EXPECT_EQ(Control<QComboBox>(dialog, 1511)->currentIndex(), ZONE_CENTER);

        // A transparent box has no fill, so the button for the fill colour goes off.
        Control<QCheckBox>(dialog, 1526)->click(); // Transparent
        EXPECT_FALSE(Control<QPushButton>(dialog, 1517)->isEnabled());

        // Taken before the minimum width is set, so the extent read after the Size button can be
        // compared with it. A minimum can only widen the sample or leave it.
        const WRect small = dialog.sample().extent();
        Control<QPushButton>(dialog, 1518)->click(); // Size, on the working copy
        EXPECT_EQ(asked, std::vector<int>{cmd::LAYOUT_SIZE});
        EXPECT_GE(dialog.sample().extent().width(), small.width());
        EXPECT_EQ(Control<QComboBox>(dialog, 1524)->count(), LayoutForm::CHILD_ALIGN_COUNT);
        // Picture lists measure their items at 23 (shape, shadow) and 28 (style, child align) pixels.
        for (auto [id, height] :
             {std::pair(1514, 23), std::pair(1519, 23), std::pair(1520, 28), std::pair(1524, 28)}) {
            QComboBox* list = Control<QComboBox>(dialog, id);
            EXPECT_EQ(
                list->itemDelegate()->sizeHint(QStyleOptionViewItem(), list->model()->index(0, 0)).height(),
                height)
                << id;
        }
        return false;
    });
    // The form was cancelled, so the width written to the working copy never reached the chart's
    // layout.
    EXPECT_EQ(layout("Executive").m_measures[M_MIN_WIDTH], WMeasurement(0));
}

TEST_F(LayoutEditing, BorderSampleFramesHalfAnInchAtLeast)
{
    run(cmd::BORDER_LAYOUT, [&](CLayoutDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Edit Border Layout");
        EXPECT_EQ(Control<QComboBox>(dialog, 1514)->count(), 2);
        EXPECT_EQ(Control<QComboBox>(dialog, 1511)->count(), 4);
        // The border form has no such list. The lookup goes through findChild directly, because
        // Control would record the missing list as a failure.
        EXPECT_EQ(dialog.findChild<QComboBox*>("1520"), nullptr);
        const WRect e = dialog.sample().extent();
        // The sample is measured at 96 pixels per inch, so half an inch is 48 pixels.
        EXPECT_GE(e.width(), 96 / 2);
        EXPECT_GE(e.height(), 96 / 2);
        // A sample drawn in a control: something other than the white background shows.
        QImage image(240, 180, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            // The inner block ends the painting before the pixels are read below.
            QPainter painter(&image);
            QtSurface surface(painter, SurfaceKind::Window, 96);
            dialog.sample().draw(surface, WRect{4, 4, 236, 176});
        }
        // Each comparison adds 0 or 1. Asking for more than 100 pixels means a few stray dots do
        // not pass for a frame.
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += image.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_GT(ink, 100);
        return false;
    });
}

TEST(TextFieldOptionsDialog, RefusesAnUnreadableSpacesValueAndStoresOnOk)
{
    ScriptedPrompts prompts;
    WTextLayout field;
    TextFieldSetup setup;
    // The refusal below is reported through these prompts, so they are set before the dialog is
    // made.
    setup.prompts = &prompts;
    CTextFieldOptionsDialog dialog(field, setup);
    auto* spaces = Control<QLineEdit>(dialog, 2604);
    auto* maxChars = Control<QLineEdit>(dialog, 2603);
    EXPECT_FALSE(Control<QCheckBox>(dialog, 2623)->isEnabled()); // Max Chars empty
    maxChars->setText("12");
    EXPECT_TRUE(Control<QCheckBox>(dialog, 2623)->isEnabled());
    EXPECT_FALSE(Control<QWidget>(dialog, 2609)->isEnabled());
    // An empty Spaces is refused, while an empty Max Chars only turns off the box that depends on
    // it.
    spaces->setText("");
    dialog.accept();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0], "Invalid number.\n\nThe value must be a whole number between 0 and 99.");
    // The refused OK leaves the dialog open, so the value can be corrected and OK tried again on
    // the same dialog.
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    spaces->setText("4");
    Control<QLineEdit>(dialog, 2601)->setText("x"); // not edited by the user: no change
    Control<QRadioButton>(dialog, 2607)->click();   // Manual
    EXPECT_TRUE(Control<QWidget>(dialog, 2609)->isEnabled());
    // Manual turns the Spaces field off, but its 4 is still read and stored by the OK below. The
    // same OK clears the automatic width bit.
    EXPECT_FALSE(spaces->isEnabled());
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(field.m_spaces, 4);
    EXPECT_EQ(field.m_maxChars, 12);
    EXPECT_FALSE(field.m_options & TL_AUTO_WIDTH);
}
