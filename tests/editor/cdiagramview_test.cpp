// Wiring of the chart view: hints, zoom commands, the cached picture and the frame, on the company
// sample under the offscreen platform.
#include "editor/cdiagramview.h"
#include "editor/chart_document.h"
#include "editor/command_ids.h"

#include "model/preferences.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "persist/chart_file.h"

#include <QImage>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {
// Like the mouse fixture it loads the sample and shows a view, but it collects no posted commands:
// these tests call the view directly. The window is smaller than the chart, so there is room to
// scroll both ways.
class ChartViewTest : public testing::Test {
protected:
    void SetUp() override
    {
        ChartFileRead file = readChartFile(OV_SOURCE_DIR "/examples/company.ovc", ChartReadOptions{});
        ASSERT_FALSE(file.error);
        COrvanelleDoc& doc = m_document.doc();
        doc.m_tree = std::move(file.contents.tree);
        doc.m_template = std::move(file.contents.settings);
        doc.m_current = doc.m_tree->firstVisible();
        m_view.resize(640, 400);
        m_view.show();
        m_document.recalculate();
    }

    // Forces a paint, so the tests also use it where only the effect on the tile cache matters.
    QImage grab() { return m_view.viewport()->grab().toImage(); }

    Preferences m_preferences;
    ChartDocument m_document{m_preferences, 96};
    CDiagramView m_view{m_document, nullptr, 96, 96};
};
} // namespace

TEST_F(ChartViewTest, ZoomCommandsStepThroughTheTable)
{
    // A lower index is a larger scale: the view starts at 2, and zooming in leads to 1.
    EXPECT_EQ(m_view.viewGeometry().zoomIndex(), 2);
    EXPECT_TRUE(m_view.onCommand(cmd::ZOOM_IN));
    EXPECT_EQ(m_view.viewGeometry().zoomIndex(), 1);
    m_view.onCommand(cmd::ZOOM_NORMAL);
    // From 2, four steps reach the last index, 6; the other two must have no effect.
    for (int i = 0; i < 6; ++i)
        m_view.onCommand(cmd::ZOOM_OUT);
    EXPECT_EQ(m_view.viewGeometry().zoomIndex(), 6);
    CommandState out;
    m_view.updateCommand(cmd::ZOOM_OUT, out);
    EXPECT_FALSE(out.enabled) << "10 % is the last step";
    // At 10 % one pixel covers ten logical units, so the origin is kept at a multiple of 10.
    EXPECT_EQ(m_view.viewGeometry().origin().x % 10, 0);
}

TEST_F(ChartViewTest, ScrollBarsFollowTheRanges)
{
    const ViewGeometry& g = m_view.viewGeometry();
    EXPECT_EQ(m_view.horizontalScrollBar()->minimum(), g.scrollMin(Axis::X));
    EXPECT_EQ(m_view.horizontalScrollBar()->maximum(), g.scrollMax(Axis::X));
    EXPECT_EQ(m_view.horizontalScrollBar()->value(), g.origin().x);
    // Setting the bar's value must scroll the view, and the 101 units are taken as they are
    // because the origin snaps to 1 at 100 %.
    m_view.horizontalScrollBar()->setValue(g.scrollMin(Axis::X) + 101);
    EXPECT_EQ(g.origin().x, g.scrollMin(Axis::X) + 101) << "a released bar scrolls to its position";
}

TEST_F(ChartViewTest, ScrollingAndMarksReuseThePicture)
{
    grab();
    const long long first = m_view.picture().renderedTiles();
    ASSERT_GT(first, 0);
    const WPoint start = m_view.viewGeometry().origin();
    // A page further on new tiles may be rendered, so the count to compare with is taken after
    // this grab.
    m_view.scrollBy(m_view.viewGeometry().pageStep(Axis::X), 0, true);
    grab();
    const long long afterScroll = m_view.picture().renderedTiles();
    m_view.scrollTo(start, true);
    grab();
    EXPECT_EQ(m_view.picture().renderedTiles(), afterScroll) << "scrolling back renders nothing again";

    WTreeNode* node = m_document.doc().m_tree->firstVisible();
    m_document.doc().m_tree->setSelected(node, true);
    // The hint names the one box whose mark changed. A full update would drop the picture and make
    // the count below rise.
    m_document.updateAllViews(nullptr, UPDATE_BOX_MARK, node->object);
    const QImage marked = grab();
    m_document.doc().m_tree->setSelected(node, false);
    m_document.updateAllViews(nullptr, UPDATE_BOX_MARK, node->object);
    const QImage unmarked = grab();
    EXPECT_EQ(m_view.picture().renderedTiles(), afterScroll) << "marks never re-render the chart";
    // Without this the test would also pass if marks were not drawn at all.
    EXPECT_NE(marked, unmarked);
}

TEST_F(ChartViewTest, FullUpdateDropsThePictureAndFramesTheCurrentBox)
{
    grab();
    EXPECT_FALSE(m_view.currentFrame().isNull());
    const WRect box = m_document.doc().m_current->object->m_boxRect;
    // The frame lies 10 units outside the box on each side: a box from 100 to 300 is framed from
    // 90 to 310.
    EXPECT_EQ(m_view.currentFrame(), (WRect{box.left - 10, box.top - 10, box.right + 10, box.bottom + 10}));
    const long long before = m_view.picture().renderedTiles();
    m_document.recalculate();
    // cachedTiles is what the cache holds now, while renderedTiles is a running total. So the
    // first falls to 0 at once and the second rises with the next paint.
    EXPECT_EQ(m_view.picture().cachedTiles(), 0);
    grab();
    EXPECT_GT(m_view.picture().renderedTiles(), before);
}

TEST_F(ChartViewTest, CountersComeFromTheChart)
{
    const ChartCounters c = m_view.counters();
    EXPECT_EQ(c.boxes, m_document.doc().m_tree->count());
    EXPECT_EQ(c.hidden, 0u);
    // SetUp made the first box current, and that is a top-level box.
    EXPECT_EQ(c.currentLevel, 1u);
    EXPECT_GE(c.levels, 2u);
}

TEST_F(ChartViewTest, KeysScrollByTheirStepsAndSpaceTogglesTheSelection)
{
    const ViewGeometry& g = m_view.viewGeometry();
    struct Case {
        const char* name;
        ViewKey key;
        bool ctrl, scrollLock;
        int dx, dy; // expected move in line (1) or page (2) steps: sign × kind
    };
    const Case cases[] = {
        {"pageDown", ViewKey::PageDown, false, false, 0, 2},
        {"ctrlPageDown", ViewKey::PageDown, true, false, 2, 0},
        {"lockedRight", ViewKey::Right, false, true, 1, 0},
        {"lockedDown", ViewKey::Down, false, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the top left, so the step down or right has room.
        m_view.scrollTo({g.scrollMin(Axis::X), g.scrollMin(Axis::Y)}, false);
        // A copy, as g follows the view and would already show the new origin after the key.
        const WPoint before = g.origin();
        // Turns the code of the table into a distance: 0 is no move, 1 a line step and 2 a page
        // step of that axis.
        auto step = [&g](Axis axis, int code) {
            return code == 0 ? 0 : code == 1 ? g.lineStep(axis) : g.pageStep(axis);
        };
        WTreeNode* const current = m_document.doc().m_current;
        m_view.handleKey(c.key, c.ctrl, c.scrollLock);
        EXPECT_EQ(m_document.doc().m_current, current) << "scrolling keeps the current box";
        // The snap is 1 at 100 %, so the origin moves by the whole step unless the range stops it.
        EXPECT_EQ(g.origin().x, std::min(before.x + step(Axis::X, c.dx), g.scrollMax(Axis::X)));
        EXPECT_EQ(g.origin().y, std::min(before.y + step(Axis::Y, c.dy), g.scrollMax(Axis::Y)));
        // Guards the two checks above, which would also hold if the range left no room to move.
        EXPECT_NE(g.origin(), before) << "the sample is larger than the window both ways";
    }
    m_view.handleKey(ViewKey::End, true, true);
    EXPECT_EQ(g.origin(), (WPoint{g.scrollMax(Axis::X), g.scrollMax(Axis::Y)})) << "Ctrl+End: bottom right";

    WTreeNode* const current = m_document.doc().m_current;
    // The same key pressed twice marks the current box and then takes the mark away again.
    m_view.handleKey(ViewKey::Space, false, false);
    EXPECT_TRUE(current->flags & NF_SELECTED);
    m_view.handleKey(ViewKey::Space, false, false);
    EXPECT_FALSE(current->flags & NF_SELECTED);
}
