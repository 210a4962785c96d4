// The chart view under real mouse events (QTest, offscreen) on the company sample: clicks, drag
// insert, the band, double clicks, cancelling, Ctrl+wheel zoom, Scroll Lock and collapsing a large
// sub-tree.
#include "editor/cdiagramview.h"
#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"
#include "editor/lock_keys.h"
#include "editor/outline_commands.h"
#include "editor/selection_commands.h"

#include "model/box_insertion.h"
#include "model/preferences.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "persist/chart_file.h"

#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {
// Puts the sample chart into a document with a shown view and queues the commands the view posts,
// so a test can send mouse events first and run their commands afterwards. The fixture is also the
// EditHost of the command targets and so learns whether a command modified the document.
class ChartMouseTest : public testing::Test, public EditHost {
protected:
    void SetUp() override
    {
        ChartFileRead file = readChartFile(OV_SOURCE_DIR "/examples/company.ovc", ChartReadOptions{});
        // A fatal failure in SetUp keeps the test body from running, so no test works on an empty
        // chart by mistake.
        ASSERT_FALSE(file.error);
        COrvanelleDoc& doc = m_document.doc();
        doc.m_tree = std::move(file.contents.tree);
        doc.m_template = std::move(file.contents.settings);
        // The current box points into the tree, so it is set only after the sample's tree has been
        // moved in.
        doc.m_current = doc.m_tree->firstVisible();
        // Posted commands run once the event that posted them is done, as through the main window.
        m_document.postCommand = [this](int id) { m_posted.push_back(id); };
        m_view.resize(900, 700);
        m_view.show();
        m_document.recalculate();
        // Starts at the top left corner of the scroll range, so the boxes the tests click lie
        // inside the window.
        m_view.scrollTo({m_view.viewGeometry().scrollMin(Axis::X), m_view.viewGeometry().scrollMin(Axis::Y)},
                        false);
    }

    void setModified(bool modified) override { m_modified = modified; }

    // Runs the posted commands through the document's targets.
    std::vector<int> runPosted()
    {
        std::vector<int> ran;
        // The queue is looked at again after each command, so a command posted by another one runs
        // too, in the order of posting.
        while (!m_posted.empty()) {
            // The id is taken off the queue before it runs, because running it may add to the
            // queue.
            const int id = m_posted.front();
            m_posted.erase(m_posted.begin());
            ran.push_back(id);
            // The targets are asked in turn until one takes the command. The result is dropped: an
            // id no target takes, such as one that opens a form, is still in the returned list.
            m_edits.onCommand(id) || m_selection.onCommand(id) || m_outline.onCommand(id);
        }
        return ran;
    }

    WObNTree& tree() { return *m_document.doc().m_tree; }
    QWidget* port() { return m_view.viewport(); }
    // The device point of a logical point.
    QPoint device(WPoint p) const
    {
        const WPoint d = m_view.viewGeometry().mapping().toDevice(p);
        return {d.x, d.y};
    }
    QPoint centreOf(const WTreeNode* node) const
    {
        // The rectangle is in logical units; its centre is converted to a pixel for the mouse
        // events, so the result holds only for the current scroll position and zoom.
        const WRect& r = node->object->m_bodyRect;
        return device({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // The shown box with that name; the sample's level-3 row under "Cleo Otten" reads "Emil Kramer",
    // "Hana Nauta", "Kira Quak" from left to right, all inside the window.
    WTreeNode* box(const std::string& name)
    {
        // Walks the shown boxes only, so a box inside a collapsed sub-tree is not found and gives
        // null, as an unknown name does.
        for (WTreeNode* p = tree().firstVisible(); p; p = WObNTree::nextVisible(p)) {
            if (p->object->text(0) == name)
                return p;
        }
        return nullptr;
    }

    // The order of these members matters: the document is built from the preferences, and the view
    // and the three targets from the document. Members are destroyed in reverse, so the document
    // outlives its users.
    Preferences m_preferences;
    ChartDocument m_document{m_preferences, 96};
    CDiagramView m_view{m_document, nullptr, 96, 96};
    EditCommands m_edits{m_document, *this, UndoTexts{}};
    SelectionCommands m_selection{m_document, *this};
    OutlineCommands m_outline{m_document};
    std::vector<int> m_posted;
    bool m_modified = false;
};
} // namespace

// A plain click clears the marks through a posted command, while a Ctrl-click changes them at once
// and posts nothing. Being current and being selected are separate: after the plain click b is
// current and no box is selected.
TEST_F(ChartMouseTest, ClickMakesCurrentAndCtrlClickBuildsASelection)
{
    WTreeNode* b = box("Emil Kramer");
    WTreeNode* c = box("Hana Nauta");
    ASSERT_TRUE(b && c);
    QTest::mouseClick(port(), Qt::LeftButton, {}, centreOf(b));
    EXPECT_EQ(runPosted(), std::vector<int>{cmd::CLEAR_SELECTIONS}) << "a plain click posts no insertion";
    EXPECT_EQ(m_document.doc().m_current, b);
    EXPECT_EQ(tree().selectedCount(), 0u);

    QTest::mouseClick(port(), Qt::LeftButton, Qt::ControlModifier, centreOf(c));
    EXPECT_TRUE(runPosted().empty()) << "Ctrl keeps the selection";
    EXPECT_EQ(m_document.doc().m_current, c);
    EXPECT_TRUE(b->flags & NF_SELECTED) << "the box that was current joins the selection";
    EXPECT_TRUE(c->flags & NF_SELECTED);

    QTest::mouseClick(port(), Qt::LeftButton, Qt::ControlModifier, centreOf(c));
    EXPECT_FALSE(c->flags & NF_SELECTED) << "Ctrl-click on a selected box deselects it";
    EXPECT_EQ(m_document.doc().m_current, c) << "and it stays current";
    // Moving the current box and marking boxes are no edits, so the host has not been told of a
    // change.
    EXPECT_FALSE(m_modified);
}

TEST_F(ChartMouseTest, DragBelowInsertsASubordinateThatUndoRemoves)
{
    WTreeNode* b = box("Hana Nauta");
    const std::uint32_t boxes = tree().count();
    const QPoint start = centreOf(b);
    QTest::mousePress(port(), Qt::LeftButton, {}, start);
    // The pointer moves 3 pixels across and 40 down, so the vertical part decides and the
    // direction is Below.
    QTest::mouseMove(port(), start + QPoint(3, 40));
    EXPECT_EQ(m_view.dragDirection(), DragDirection::Below);
    QTest::mouseRelease(port(), Qt::LeftButton, {}, start + QPoint(3, 40));
    // The order counts: the selection is cleared first, then the box is inserted below the one
    // that the press made current.
    EXPECT_EQ(runPosted(), (std::vector<int>{cmd::CLEAR_SELECTIONS, cmd::INSERT_BELOW}));
    ASSERT_EQ(tree().count(), boxes + 1);
    // The inserted box becomes the current one, which is how the test gets hold of it.
    const WTreeNode* added = m_document.doc().m_current;
    EXPECT_EQ(added->level, b->level + 1);
    EXPECT_EQ(WObNTree::parent(added), b);
    EXPECT_TRUE(m_modified);

    m_edits.onCommand(cmd::EDIT_UNDO);
    EXPECT_EQ(tree().count(), boxes) << "Undo removes the dragged-in box";
    // An equal count alone would not show a wrongly linked tree, so its structure is checked as
    // well.
    EXPECT_TRUE(tree().checkInvariants());
}

TEST_F(ChartMouseTest, ADragBackInsideTheThresholdOrACancelledDragInsertsNothing)
{
    const std::uint32_t boxes = tree().count();
    const QPoint start = centreOf(box("Hana Nauta"));
    const int threshold = m_view.dragThreshold(); // units are pixels at 100 % and 96 ppi
    QTest::mousePress(port(), Qt::LeftButton, {}, start);
    // Goes well past the threshold first, so the drag has a real direction before it comes back.
    QTest::mouseMove(port(), start + QPoint(threshold * 4, 0));
    EXPECT_EQ(m_view.dragDirection(), DragDirection::Right);
    // Both offsets are one pixel short of the threshold. With a threshold of 5 this is 4 right and
    // 4 up, which counts as Inside again and takes back the insertion.
    QTest::mouseMove(port(), start + QPoint(threshold - 1, 1 - threshold));
    EXPECT_EQ(m_view.dragDirection(), DragDirection::Inside);
    QTest::mouseRelease(port(), Qt::LeftButton, {}, start + QPoint(threshold - 1, 0));
    EXPECT_EQ(runPosted(), std::vector<int>{cmd::CLEAR_SELECTIONS});

    QTest::mousePress(port(), Qt::LeftButton, {}, start);
    QTest::mouseMove(port(), start + QPoint(0, -threshold * 4));
    // Escape arrives while the button is still down. The release that follows must find no drag
    // left to finish.
    QTest::keyClick(&m_view, Qt::Key_Escape);
    EXPECT_EQ(m_view.dragMode(), CDiagramView::DragMode::None);
    QTest::mouseRelease(port(), Qt::LeftButton, {}, start + QPoint(0, -threshold * 4));
    // Whatever was posted is run, so an insertion that slipped through would show in the box count
    // below.
    runPosted();
    EXPECT_EQ(tree().count(), boxes);
    EXPECT_FALSE(m_modified) << "a cancelled drag leaves the document unmodified";
}

TEST_F(ChartMouseTest, BandFromRightToLeftSelectsTheWholeBoxesOnly)
{
    WTreeNode* b = box("Emil Kramer");
    WTreeNode* c = box("Hana Nauta");
    WTreeNode* d = box("Kira Quak");
    ASSERT_TRUE(b && c && d);
    const WRect& rb = b->object->m_bodyRect;
    const WRect& rc = c->object->m_bodyRect;
    const WRect& rd = d->object->m_bodyRect;
    // The band is meant to take b and c whole, which the coordinates below can ensure only if c
    // lies to the right of b.
    ASSERT_LT(rb.right, rc.left);
    // From below d's middle, right of it, to above b and c on their left: d is cut in half.
    const int top = std::min(rb.top, rc.top) - 5;
    // The band reaches 5 units beyond b and c above and below, so both lie wholly inside it.
    const int bottom = std::max(rb.bottom, rc.bottom) + 5;
    const QPoint from = device({(rd.left + rd.right) / 2, bottom});
    const QPoint to = device({rb.left - 5, top});
    ASSERT_EQ(m_view.hoverBox(), nullptr);
    QTest::mousePress(port(), Qt::LeftButton, {}, from);
    // The start is placed below b and c only by their own bottoms. This check stops the test if
    // the press hit a box and began something other than a band.
    ASSERT_EQ(m_view.dragMode(), CDiagramView::DragMode::Band) << "pressed on empty space";
    QTest::mouseMove(port(), (from + to) / 2);
    QTest::mouseMove(port(), to);
    QTest::mouseRelease(port(), Qt::LeftButton, {}, to);
    EXPECT_TRUE(b->flags & NF_SELECTED);
    EXPECT_TRUE(c->flags & NF_SELECTED);
    EXPECT_FALSE(d->flags & NF_SELECTED) << "half a box is not taken";
    // The band started at d, but d is not taken whole, so it cannot become current.
    EXPECT_EQ(m_document.doc().m_current, b) << "the first whole box becomes current";
}

TEST_F(ChartMouseTest, DoubleClicksPostTheFormsOfTheBoxOrTheBorder)
{
    // A point 10 units outside the top left corner of the chart's rectangle, where no box can be
    // hit.
    const QPoint empty =
        device({m_document.doc().m_chartRect.left - 10, m_document.doc().m_chartRect.top - 10});
    const QPoint onBox = centreOf(box("Hana Nauta"));
    struct Case {
        const char* name;
        QPoint at;
        Qt::KeyboardModifiers keys;
        int posted;
    };
    const Case cases[] = {
        {"emptySpace", empty, {}, cmd::BORDER_TEXT},
        {"emptySpaceShift", empty, Qt::ShiftModifier, cmd::BORDER_LAYOUT},
        {"box", onBox, {}, cmd::BOX_TEXT},
        {"boxShift", onBox, Qt::ShiftModifier, cmd::LAYOUT_EDIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A double click arrives as press, release, double click, release.
        QTest::mouseClick(port(), Qt::LeftButton, c.keys, c.at);
        QTest::mouseDClick(port(), Qt::LeftButton, c.keys, c.at);
        QTest::mouseRelease(port(), Qt::LeftButton, c.keys, c.at);
        const std::vector<int> ran = runPosted();
        // back() on an empty list is undefined, so the case stops here if nothing was posted.
        ASSERT_FALSE(ran.empty());
        // Only the last command is compared, since the clicks before it post commands of their
        // own, such as clearing the selection.
        EXPECT_EQ(ran.back(), c.posted);
    }
}

TEST_F(ChartMouseTest, CtrlWheelZoomsAroundThePointer)
{
    const QPoint at(300, 200);
    const WPoint before = m_view.toLogical(at);
    // An angle delta of 120 is one notch of an ordinary wheel.
    QWheelEvent wheel(at, port()->mapToGlobal(at), {}, {0, 120}, Qt::NoButton, Qt::ControlModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(port(), &wheel);
    EXPECT_EQ(m_view.viewGeometry().zoomIndex(), 1) << "one notch in: 200 %";
    const WPoint after = m_view.toLogical(at);
    // The logical point under the pointer has to stay where it was. One unit of tolerance allows
    // for rounding to whole coordinates.
    EXPECT_NEAR(after.x, before.x, 1);
    EXPECT_NEAR(after.y, before.y, 1);
}

TEST_F(ChartMouseTest, ScrollLockTurnsTheCursorKeysToScrolling)
{
    // Stands in for the keyboard, so the test does not depend on the real state of the lock keys.
    // The third value is the one that is on.
    struct Locked : LockKeySource {
        LockReading read() const override { return LockReading{false, false, true}; }
    } locked;
    const LockKeys keys(&locked);
    m_view.setLockKeys(&keys);
    WTreeNode* const current = m_document.doc().m_current;
    const WPoint before = m_view.viewGeometry().origin();
    QTest::keyClick(&m_view, Qt::Key_Right);
    EXPECT_EQ(m_document.doc().m_current, current);
    // The origin moves by exactly one line step. This needs room to the right, which the start at
    // the left end of the range gives.
    EXPECT_EQ(m_view.viewGeometry().origin().x, before.x + m_view.viewGeometry().lineStep(Axis::X))
        << "the sample is wider than the window";
}

TEST_F(ChartMouseTest, CollapsingAThousandDescendantsUpdatesTheCountersAndTheExtent)
{
    COrvanelleDoc& doc = m_document.doc();
    WTreeNode* top = tree().firstVisible();
    for (int i = 0; i < 1000; ++i) {
        // The current box is set back to the top before each insertion, so the thousand boxes all
        // become its direct subordinates and not a chain of one below another.
        doc.m_current = top;
        ASSERT_NE(InsertNewBox(doc, InsertDirection::FirstChild, NewBoxLayout::LevelDefault), nullptr);
    }
    doc.m_current = top;
    m_document.recalculate(true);
    const std::uint32_t boxes = tree().count();
    ASSERT_EQ(m_view.counters().hidden, 0u);
    // A copy, because collapsing changes the document's rectangle.
    const WRect wide = doc.m_chartRect;

    // The test does not recalculate after the command, so collapsing has to lay out the chart and
    // update the scroll range by itself.
    ASSERT_TRUE(m_outline.onCommand(cmd::COLLAPSE));
    const ChartCounters c = m_view.counters();
    EXPECT_EQ(c.boxes, boxes);
    // The count of boxes still includes the hidden ones, so everything but the top box is hidden.
    EXPECT_EQ(c.hidden, boxes - 1) << "only the collapsed top box is shown";
    const WRect body = top->object->m_bodyRect;
    EXPECT_TRUE(doc.m_chartRect.left <= body.left && body.right <= doc.m_chartRect.right);
    EXPECT_LT(doc.m_chartRect.width(), wide.width()) << "hidden boxes take no room";
    EXPECT_EQ(m_view.viewGeometry().scrollMax(Axis::X) - m_view.viewGeometry().scrollMin(Axis::X), 1)
        << "the one box fits the window";
    EXPECT_FALSE(m_modified) << "collapsing is a view state";

    ASSERT_TRUE(m_outline.onCommand(cmd::EXPAND));
    EXPECT_EQ(m_view.counters().hidden, 0u);
    // Expanding must restore the very same extent, not just a similar width.
    EXPECT_EQ(doc.m_chartRect, wide);
}

TEST_F(ChartMouseTest, ABandOutsideTheWindowKeepsScrollingUntilReleased)
{
    const ViewGeometry& g = m_view.viewGeometry();
    // Goes to the right end first, so there is room to scroll left while the pointer is held
    // outside.
    m_view.scrollTo({g.scrollMax(Axis::X), g.origin().y}, false);
    // Computed after scrolling, because the conversion to pixels depends on the origin.
    const QPoint empty = device({g.visibleRect().right - 5, g.visibleRect().bottom - 5});
    QTest::mousePress(port(), Qt::LeftButton, {}, empty);
    ASSERT_EQ(m_view.dragMode(), CDiagramView::DragMode::Band);
    const int start = g.origin().x;
    // 40 pixels left of the window's edge. g refers to the view's own geometry, so each later
    // g.origin() reads the current position.
    QTest::mouseMove(port(), QPoint(-40, empty.y()));
    const int afterMove = g.origin().x;
    EXPECT_EQ(afterMove, start - g.lineStep(Axis::X)) << "one line at the move itself";
    QTest::qWait(8 * CDiagramView::AUTO_SCROLL_MS);
    EXPECT_LT(g.origin().x, afterMove) << "the pointer held outside keeps the chart scrolling";
    // The wait lasts eight timer periods. A slow machine may fit in fewer steps, so only the upper
    // bound of eight and some movement are required.
    EXPECT_GE(g.origin().x, afterMove - 8 * g.lineStep(Axis::X)) << "at most one step per 50 ms";
    QTest::mouseRelease(port(), Qt::LeftButton, {}, QPoint(-40, empty.y()));
    const int released = g.origin().x;
    // Three more periods would show a timer that is still running.
    QTest::qWait(3 * CDiagramView::AUTO_SCROLL_MS);
    EXPECT_EQ(g.origin().x, released) << "releasing stops it";
}

TEST_F(ChartMouseTest, AFocusLossEndsADragAndAnEmptyChartTakesItsFirstBoxByDrag)
{
    const QPoint start = centreOf(box("Hana Nauta"));
    QTest::mousePress(port(), Qt::LeftButton, {}, start);
    QTest::mouseMove(port(), start + QPoint(0, 60));
    QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason); // a message box takes the focus
    // sendEvent returns after the view has handled the event, so the drag mode can be checked at
    // once.
    QApplication::sendEvent(&m_view, &out);
    EXPECT_EQ(m_view.dragMode(), CDiagramView::DragMode::None);
    // The drag was long enough to insert below, so only the focus loss can explain that nothing is
    // inserted.
    QTest::mouseRelease(port(), Qt::LeftButton, {}, start + QPoint(0, 60));
    EXPECT_EQ(runPosted(), std::vector<int>{cmd::CLEAR_SELECTIONS}) << "nothing inserted";

    m_document.doc().newDocument();
    m_document.recalculate();
    ASSERT_EQ(tree().count(), 0u);
    QTest::mousePress(port(), Qt::LeftButton, {}, QPoint(200, 200));
    EXPECT_EQ(m_view.dragMode(), CDiagramView::DragMode::Insert)
        << "in an empty chart every press is a box press";
    // The drag goes 60 pixels left and 10 up. With no box to stand beside, the direction does not
    // matter and the new box goes to level 1.
    QTest::mouseMove(port(), QPoint(140, 190));
    QTest::mouseRelease(port(), Qt::LeftButton, {}, QPoint(140, 190));
    runPosted();
    ASSERT_EQ(tree().count(), 1u);
    EXPECT_EQ(m_document.doc().m_current->level, 1) << "the first box is a top-level box";
}

TEST_F(ChartMouseTest, HoverShowsTheBoxCursorOverABoxAndTheArrowElsewhere)
{
    // Sends a move without a pressed button, which is hovering and not a drag.
    auto move = [this](QPoint at) {
        QMouseEvent event(QEvent::MouseMove, at, port()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(port(), &event);
    };
    WTreeNode* hana = box("Hana Nauta");
    move(centreOf(hana));
    EXPECT_EQ(m_view.hoverBox(), hana);
    // BitmapCursor is the shape Qt reports for a cursor made from a picture; the picture itself is
    // not compared.
    EXPECT_EQ(port()->cursor().shape(), Qt::BitmapCursor) << "cursor 100";
    move(device({m_document.doc().m_chartRect.left - 10, m_document.doc().m_chartRect.top - 10}));
    EXPECT_EQ(m_view.hoverBox(), nullptr);
    EXPECT_EQ(port()->cursor().shape(), Qt::ArrowCursor);
}

// Run also under QT_SCALE_FACTOR 2 and 1.5 (see CMakeLists.txt): the picture is kept at the
// screen's density, and the clicks above land on the boxes drawn there.
TEST_F(ChartMouseTest, ThePictureIsKeptAtTheScreensDensity)
{
    // Grabbing paints the port, so the tiles for this part of the chart exist before they are
    // counted below.
    const QImage shown = port()->grab().toImage();
    const qreal ratio = port()->devicePixelRatioF();
    EXPECT_EQ(m_view.picture().devicePixelRatio(), ratio);
    // The grabbed picture is measured in device pixels: a port 800 wide at a ratio of 1.5 gives
    // 1200.
    EXPECT_EQ(shown.width(), qRound(port()->width() * ratio));
    const long long rendered = m_view.picture().renderedTiles();
    // One paint with all boxes marked and one with none; neither may add to the number of rendered
    // tiles.
    m_selection.onCommand(cmd::EDIT_SELECT_ALL);
    port()->grab();
    m_selection.onCommand(cmd::CLEAR_SELECTIONS);
    port()->grab();
    EXPECT_EQ(m_view.picture().renderedTiles(), rendered) << "marks come and go without rendering the chart";
}
