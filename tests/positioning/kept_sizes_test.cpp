// Kept sizes across recalculations: what a note reaches, and the measuring conditions that make
// every kept size void. The edit sequences of tests/editor compare the results with full runs.
#include "tests/positioning/generated_chart.h"

#include "positioning/kept_sizes.h"
#include "positioning/recalculate.h"

#include "model/corvanelledoc.h"
#include "model/preferences.h"
#include "model/wtemplate.h"
#include "surface/fixed_metrics_surface.h"

#include <gtest/gtest.h>

namespace {

// Generates one chart into a document, then recalculates it repeatedly through a single KeptSizes
// and compares how many boxes were measured with how many should have been. Each step notes a
// change, recalculates and reads the count, and a run uses up the notes made before it. What one
// run keeps is the starting point of the next, so the order of steps within a test matters.
class KeptSizesTest : public testing::Test {
protected:
    void SetUp() override
    {
        m_doc.newDocument();
        GenerateChartInto(*m_doc.m_tree, m_doc.m_template->layouts(), {300, 11, true, false, 1});
        recalculate(m_surface);
        m_boxes = m_doc.m_tree->count();
        m_box = m_doc.m_tree->firstVisible()->next->next->object;
    }
    void TearDown() override { m_doc.deleteContents(); }

    // The same m_kept goes into every run, whatever the surface, so sizes kept by the run before
    // are on offer to this one.
    std::size_t recalculate(FixedMetricsSurface& surface, const Preferences& prefs = {})
    {
        Recalculate(m_doc, surface, RecalcOptions{surface.lpi(), &prefs, nullptr, false, &m_kept});
        return m_kept.measured();
    }
    void noteText()
    {
        WDiagElement* boxes[] = {m_box};
        m_kept.note(ChangeKind::Texts, boxes);
    }

    COrvanelleDoc m_doc;
    KeptSizes m_kept;
    FixedMetricsSurface m_surface{96};
    std::size_t m_boxes = 0;
    WDiagElement* m_box = nullptr;
};

} // namespace

TEST_F(KeptSizesTest, NotesReachTheirBoxesAndNothingNotedMeasuresAll)
{
    noteText();
    EXPECT_EQ(recalculate(m_surface), 1u);
    m_kept.note(ChangeKind::Rules);
    EXPECT_EQ(recalculate(m_surface), 0u);
    EXPECT_EQ(recalculate(m_surface), m_boxes) << "nothing noted";
    // Full outweighs the narrower note made just before it: the text note alone would give 1.
    noteText();
    m_kept.note(ChangeKind::Full);
    EXPECT_EQ(recalculate(m_surface), m_boxes);
    // The layout's other boxes, not the box alone.
    m_kept.note(ChangeKind::Layout, {}, m_box->layout());
    const std::size_t sharing = recalculate(m_surface);
    EXPECT_GT(sharing, 1u);
    EXPECT_LT(sharing, m_boxes);
}

TEST_F(KeptSizesTest, OtherMeasuringConditionsMeasureEveryBox)
{
    FixedMetricsSurface denser(120);
    noteText();
    EXPECT_EQ(recalculate(denser), m_boxes) << "another scale";
    // Stays at 120 like the surface before it, so only the device differs from the last run.
    FixedMetricsSurface sharper(120);
    sharper.setDeviceCaps(DeviceCaps{.pixelsPerInchX = 300, .pixelsPerInchY = 300});
    noteText();
    EXPECT_EQ(recalculate(sharper), m_boxes) << "another device";
    Preferences prefs;
    prefs.dateFormat = 7;
    noteText();
    EXPECT_EQ(recalculate(sharper, prefs), m_boxes) << "another date format";
    // Nothing but the text note separates this run from the last, so 1 shows that the new
    // conditions have become the ones compared against.
    noteText();
    EXPECT_EQ(recalculate(sharper, prefs), 1u) << "the same again";
}
