// The size, spacing, margin, page and matching forms run from their commands on the company
// sample: what OK changes in the recalculated chart, in the printed pages and in the modified mark.
// The modal forms are driven from a zero timer once they are up.
#include "app_fixture.h"

#include "dialogs/spin_button.h"

#include "editor/command_ids.h"
#include "model/preferences.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "render/chart_index.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <set>

namespace {
class MeasureCommandsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{false, false, 1}));
        ASSERT_EQ(m_app->documents().size(), 1u);
        // Fixes the unit to inches, so that a bare number typed into a form has a known meaning:
        // "5" is 5 inches.
        m_app->preferences().centimetres = false;
    }

    // Runs the command; `use` gets the form once it is up (and must close it).
    void runForm(int id, const std::function<void(QWidget&)>& use)
    {
        bool seen = false;
        // Set before the command runs, because execute() returns only after the form has closed;
        // the timer fires in the form's own event loop.
        QTimer::singleShot(0, [&] {
            QWidget* form = QApplication::activeModalWidget();
            ASSERT_NE(form, nullptr);
            // Set before `use` runs, so it tells whether a form came up, whatever the checks
            // inside `use` find.
            seen = true;
            use(*form);
            if (form->isVisible()) // a failed check above: do not leave the test waiting
                form->findChild<QPushButton*>("2")->click();
        });
        ASSERT_TRUE(m_app->router().execute(id));
        EXPECT_TRUE(seen);
    }
    static QLineEdit* edit(QWidget& form, int id) { return form.findChild<QLineEdit*>(QString::number(id)); }
    static void click(QWidget& form, int id)
    {
        form.findChild<QAbstractButton*>(QString::number(id))->click();
    }
    static void type(QWidget& form, int id, const QString& text)
    {
        // Selecting the old text first makes the typed text replace it instead of being added to
        // it.
        edit(form, id)->selectAll();
        QTest::keyClicks(edit(form, id), text);
    }

    // The body heights of the boxes the last recalculation placed.
    std::set<int> boxHeights()
    {
        // A set keeps each height once, so a single element means that all boxes are equally tall.
        std::set<int> heights;
        const ChartIndex* index = document().chartIndex();
        EXPECT_NE(index, nullptr);
        // Without an index the loop does not run, so the failure above is reported and the result
        // is empty.
        for (int i = 0; index && i < index->size(); ++i) {
            const WRect& body = index->entry(i).box->m_bodyRect;
            heights.insert(body.bottom - body.top);
        }
        return heights;
    }
    WDiagElement& currentBox() { return *document().doc().m_current->object; }
    static int width(const WRect& r) { return r.right - r.left; }
};
} // namespace

TEST_F(MeasureCommandsTest, BoxSizeWidensTheCurrentBoxByExactlyTheChange)
{
    ASSERT_NE(document().doc().m_current, nullptr);
    const int lpi = m_app->lpi();
    runForm(cmd::LAYOUT_SIZE, [](QWidget& form) {
        click(form, 1913); // Minimum width
        type(form, 1909, "5");
        click(form, 1);
    });
    EXPECT_TRUE(document().isModified());
    // Measures are kept in hundredths of a millimetre, 2540 to the inch, so 5 inches are 5 * 2540
    // = 12700.
    EXPECT_EQ(currentBox().layout()->m_measures[M_MIN_WIDTH].value(), 12700);
    const int typed = width(currentBox().m_bodyRect);
    EXPECT_EQ(typed, WMeasurement(12700).toLogical(unsigned(lpi)));

    // Clears the mark left by the first form, so that the next check sees the effect of the second
    // one alone.
    document().setModified(false);
    runForm(cmd::LAYOUT_SIZE, [](QWidget& form) {
        EXPECT_EQ(edit(form, 1909)->text(), "5\"");
        auto* spin = form.findChild<SpinButton*>("109");
        // Two clicks add 0.10 inch, which is 254 units: 12700 + 254 = 12954.
        spin->upArrow()->click(); // fine steps: 0.05 in each
        spin->upArrow()->click();
        click(form, 1);
    });
    EXPECT_TRUE(document().isModified());
    // Compares the difference of two converted widths. Converting 254 by itself could round
    // differently and be one unit off.
    EXPECT_EQ(width(currentBox().m_bodyRect) - typed,
              WMeasurement(12954).toLogical(unsigned(lpi)) - WMeasurement(12700).toLogical(unsigned(lpi)));
}

TEST_F(MeasureCommandsTest, OkWithoutAChangeLeavesTheChartUnmodified)
{
    for (int id :
         {cmd::LAYOUT_SIZE, cmd::LAYOUT_SPACING, cmd::BORDER_MARGINS, cmd::PAGE_SETUP, cmd::MATCH_SIZES}) {
        SCOPED_TRACE(id);
        // The generation changes with a recalculation, so an equal number afterwards shows that
        // none took place.
        const std::uint64_t generation = document().generation();
        runForm(id, [](QWidget& form) {
            // Not every one of these forms need have the centimetre button, hence the check for
            // null.
            if (auto* cm = form.findChild<QRadioButton*>("303"))
                cm->click(); // the unit alone changes no value
            click(form, 1);
        });
        EXPECT_FALSE(document().isModified());
        EXPECT_EQ(document().generation(), generation) << "nothing recalculated";
    }
    // The set-up turned centimetres off, so the setting can only have come from the forms.
    EXPECT_TRUE(m_app->preferences().centimetres) << "OK remembered the unit";
}

TEST_F(MeasureCommandsTest, PageSetupFitToPagePrintsOnePage)
{
    document().doc().m_template->m_pageFlags = 0; // poster
    // Guards the test's meaning: if the poster already fitted on one page, the single page at the
    // end would prove nothing.
    ASSERT_GT(jobPages(), 1) << "the sample needs several poster pages";
    const std::uint64_t generation = document().generation();
    runForm(cmd::PAGE_SETUP, [](QWidget& form) {
        click(form, 316); // Fit To Page
        click(form, 1);
    });
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(document().generation(), generation) << "the chart window is not recalculated or repainted";
    EXPECT_EQ(jobPages(), 1);
}

TEST_F(MeasureCommandsTest, BorderMarginsMarkTheChartOnly)
{
    const std::uint64_t generation = document().generation();
    runForm(cmd::BORDER_MARGINS, [](QWidget& form) {
        // A unit typed with the number overrides the inch setting: 1 cm is 10 mm, stored as 1000.
        type(form, 1901, "1 cm");
        click(form, 1);
    });
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(document().doc().m_template->borderLayout()->m_measures[M_LEFT].value(), 1000);
    EXPECT_EQ(document().generation(), generation);
}

TEST_F(MeasureCommandsTest, MatchSizesEqualHeightsThroughoutTheChart)
{
    // The top box's layout gets a tall minimum, so that its boxes stand out.
    WTemplate& settings = *document().doc().m_template;
    settings.m_heightRule = MATCH_INDEPENDENT;
    WLayout& top = *document().doc().m_tree->firstVisible()->object->layout();
    // With automatic height and fixed ratio switched off, the minimum set below is what makes
    // these boxes tall.
    top.m_sizeFlags = std::uint8_t(top.m_sizeFlags & ~(SZ_AUTO_HEIGHT | SZ_FIXED_RATIO));
    // 2 inches, 5080 units. The same value is expected for every box at the end.
    top.m_measures[M_MIN_HEIGHT] = WMeasurement(2540 * 2);
    document().recalculate();
    // The heights must differ before the command, or the equal heights afterwards could not be put
    // down to it.
    ASSERT_GT(boxHeights().size(), 1u);
    runForm(cmd::MATCH_SIZES, [](QWidget& form) {
        click(form, 2002); // heights: Equal Throughout Chart
        click(form, 2012); // Entire Chart
        click(form, 1);
    });
    EXPECT_TRUE(document().isModified());
    EXPECT_EQ(boxHeights(), std::set<int>{WMeasurement(2540 * 2).toLogical(unsigned(m_app->lpi()))})
        << "every box is as tall as the tallest";
}

TEST_F(MeasureCommandsTest, SizeAndSpacingNeedACurrentBox)
{
    // update() asks for the command's state without running it, so no form opens and no timer is
    // needed here.
    document().doc().m_current = nullptr;
    EXPECT_FALSE(m_app->router().update(cmd::LAYOUT_SIZE).enabled);
    EXPECT_FALSE(m_app->router().update(cmd::LAYOUT_SPACING).enabled);
    for (int id : {cmd::BORDER_MARGINS, cmd::PAGE_SETUP, cmd::MATCH_SIZES})
        EXPECT_TRUE(m_app->router().update(id).enabled) << id;
}

TEST_F(MeasureCommandsTest, FormsLeaveTheUndoRecordAlone)
{
    ASSERT_TRUE(m_app->router().execute(cmd::INSERT_BELOW));
    // Counted after the insertion, so undoing it has to give one less.
    const std::uint16_t boxes = document().doc().m_tree->count();
    // Taken before the undo, after which currentBox() may be a different box.
    const WLayout* spaced = currentBox().layout();
    runForm(cmd::LAYOUT_SPACING, [](QWidget& form) {
        type(form, 2101, "1");
        click(form, 1);
    });
    // The text still names the insertion, so the spacing form has put no step of its own on top of
    // it.
    EXPECT_EQ(m_app->router().update(cmd::EDIT_UNDO).text, "&Undo Insertion\tCTRL+Z");
    ASSERT_TRUE(m_app->router().execute(cmd::EDIT_UNDO));
    EXPECT_EQ(document().doc().m_tree->count(), boxes - 1) << "the insertion is undone, not the spacing";
    EXPECT_EQ(spaced->m_measures[M_SUB_DISTANCE].value(), 2540) << "the layout keeps its new spacing";
}
