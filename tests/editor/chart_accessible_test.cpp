// The chart view through Qt's accessibility interfaces, on the company sample offscreen: the tree
// of shown boxes with their names, levels and states, focus events as the current box moves, and
// items retired when the chart changes.
#include "editor/chart_accessible.h"

#include "editor/cdiagramview.h"
#include "editor/chart_document.h"

#include "model/preferences.h"
#include "model/tree_builders.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "persist/chart_file.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Every accessibility event, as the type and the item's name.
std::vector<std::pair<QAccessible::Event, QString>> s_events;

void Record(QAccessibleEvent* event)
{
    QAccessibleInterface* item = event->accessibleInterface();
    s_events.emplace_back(event->type(), item ? item->text(QAccessible::Name) : QString());
}

class ChartAccessibleTest : public testing::Test {
protected:
    void SetUp() override
    {
        QAccessible::setActive(true);
        QAccessible::installUpdateHandler(Record);
        s_events.clear();
        ChartFileRead file = readChartFile(OV_SOURCE_DIR "/examples/company.ovc", ChartReadOptions{});
        ASSERT_FALSE(file.error);
        COrvanelleDoc& doc = m_document.doc();
        doc.m_tree = std::move(file.contents.tree);
        doc.m_template = std::move(file.contents.settings);
        doc.m_current = doc.m_tree->firstVisible();
        m_view.resize(640, 400);
        m_view.show();
        QApplication::setActiveWindow(&m_view);
        m_view.setFocus();
        m_document.recalculate();
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        QAccessible::setActive(false);
    }

    WObNTree& tree() { return *m_document.doc().m_tree; }
    QAccessibleInterface* viewItem() { return QAccessible::queryAccessibleInterface(&m_view); }

    Preferences m_preferences;
    ChartDocument m_document{m_preferences, 96};
    CDiagramView m_view{m_document, nullptr, 96, 96};
};

} // namespace

TEST(AccessibleBoxName, TextsThatAreNotEmptyJoined)
{
    WDiagElement box;
    EXPECT_EQ(AccessibleBoxName(box), "") << "a box that never had text";
    box.setText(0, "Ann Lee");
    box.setText(2, "Oslo");
    EXPECT_EQ(AccessibleBoxName(box), "Ann Lee, Oslo");
}

TEST(AccessibleBoxState, SelectedCurrentAndCollapsed)
{
    const auto tree = MakeTree({1, 2, 1});
    WTreeNode* a = Find(*tree, "a");
    WTreeNode* c = Find(*tree, "c");
    QAccessible::State state = AccessibleBoxState(*a, true, true);
    EXPECT_TRUE(state.focused && state.active && state.expandable && state.expanded);
    EXPECT_FALSE(state.collapsed || state.selected);
    EXPECT_FALSE(AccessibleBoxState(*a, true, false).focused) << "only while the view has the keys";
    tree->collapse(a);
    tree->setSelected(c, true);
    EXPECT_TRUE(AccessibleBoxState(*a, false, true).collapsed);
    EXPECT_FALSE(AccessibleBoxState(*a, false, true).focused);
    state = AccessibleBoxState(*c, false, true);
    EXPECT_TRUE(state.selected);
    EXPECT_FALSE(state.expandable) << "a box without subordinates";
}

TEST_F(ChartAccessibleTest, TheViewIsATreeOfTheShownBoxes)
{
    QAccessibleInterface* view = viewItem();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->role(), QAccessible::Tree);
    WTreeNode* top = tree().firstVisible();
    ASSERT_GE(view->childCount(), 1);
    QAccessibleInterface* topItem = view->child(0);
    ASSERT_NE(topItem, nullptr);
    EXPECT_EQ(topItem->role(), QAccessible::TreeItem);
    EXPECT_EQ(topItem->text(QAccessible::Name).toStdString(), AccessibleBoxName(*top->object));
    EXPECT_FALSE(topItem->text(QAccessible::Name).isEmpty());
    EXPECT_EQ(topItem->text(QAccessible::Description), "Level 1");
    EXPECT_EQ(topItem->parent(), view);
    EXPECT_EQ(view->indexOfChild(topItem), 0);
    EXPECT_EQ(view->focusChild(), topItem) << "the current box";
    EXPECT_TRUE(topItem->state().focused);

    // One level down: the subordinates, each knowing its parent and its place.
    WTreeNode* first = WObNTree::firstChild(top);
    ASSERT_NE(first, nullptr);
    int subordinates = 0;
    for (WTreeNode* n = first; n; n = WObNTree::nextSibling(n))
        ++subordinates;
    ASSERT_EQ(topItem->childCount(), subordinates);
    QAccessibleInterface* second = topItem->child(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->parent(), topItem);
    EXPECT_EQ(topItem->indexOfChild(second), 1);
    EXPECT_EQ(second->text(QAccessible::Description), "Level 2");
    EXPECT_EQ(second->text(QAccessible::Name).toStdString(),
              AccessibleBoxName(*WObNTree::nextSibling(first)->object));
    EXPECT_EQ(topItem->child(subordinates), nullptr);

    // The item sits where the box is drawn, and the view finds it there.
    const QRect where = second->rect();
    ASSERT_FALSE(where.isEmpty());
    EXPECT_EQ(view->childAt(where.center().x(), where.center().y()), second);
}

TEST_F(ChartAccessibleTest, AnArrowKeyAnnouncesTheNewCurrentBox)
{
    // A screen reader asks what has the focus first; from then on it is told of changes.
    ASSERT_NE(viewItem()->focusChild(), nullptr);
    ASSERT_TRUE(m_view.hasFocus());
    s_events.clear();
    QTest::keyClick(&m_view, Qt::Key_Down);
    WTreeNode* current = m_document.doc().m_current;
    ASSERT_NE(current, tree().firstVisible());
    EXPECT_EQ(AnnouncedBox(m_view), current);
    EXPECT_TRUE(AccessibleBox(m_view, current)->state().focused);
    // Qt hands events on only while an assistive technology is active, which the offscreen
    // platform has not (the AT-SPI test sees them arrive); when it is, the event names the box.
    if (QAccessible::isActive()) {
        const QString name = QString::fromLatin1(AccessibleBoxName(*current->object).c_str());
        const auto focus = std::find_if(s_events.begin(), s_events.end(),
                                        [](const auto& e) { return e.first == QAccessible::Focus; });
        ASSERT_NE(focus, s_events.end());
        EXPECT_EQ(focus->second, name);
    }

    // Without the keys nothing is announced; they come back and the move is.
    m_view.clearFocus();
    QTest::keyClick(&m_view, Qt::Key_Down);
    EXPECT_EQ(AnnouncedBox(m_view), current);
    m_view.setFocus();
    QTest::keyClick(&m_view, Qt::Key_Up);
    EXPECT_EQ(AnnouncedBox(m_view), m_document.doc().m_current);
}

TEST_F(ChartAccessibleTest, ItemsRetireWhenTheChartChanges)
{
    WTreeNode* top = tree().firstVisible();
    QAccessibleInterface* before = AccessibleBox(m_view, top);
    ASSERT_NE(before, nullptr);
    const QAccessible::Id id = QAccessible::uniqueId(before);
    tree().collapse(top);
    m_document.recalculate();
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr) << "the old item was deleted";
    QAccessibleInterface* after = AccessibleBox(m_view, top);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(after->state().collapsed);
    EXPECT_EQ(after->childCount(), 0) << "hidden subordinates are no items";
    EXPECT_EQ(AccessibleBox(m_view, WObNTree::nextLive(top)), nullptr);
}
