// The find bar on the company sample: opened by its key, typed into, stepped with Enter and
// Shift+Enter round the chart, revealing a match in a collapsed branch, asking before leaving a
// focus, and closed with Escape.
#include "app_fixture.h"

#include "shell/cdiagramframe.h"
#include "shell/cfindbar.h"

#include "editor/cdiagramview.h"
#include "editor/command_ids.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class FindBarTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_FALSE(m_app->start({CommandLineAction::Kind::Open, {m_chart}}, StartOptions{false, false, 1}));
        frame().activateWindow();
        QApplication::setActiveWindow(&frame());
        // Key presses and the hasFocus() checks depend on an active window, so the set-up stops
        // here if the window does not become active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frame()));
        frame().updateCommands();
    }

    WObNTree& tree() { return *document().doc().m_tree; }
    WTreeNode* current() { return document().doc().m_current; }
    CDiagramView& view() { return *frame().activeView(); }
    // Looked up afresh on every call: the bar is a child of the view, named by the number of the
    // find command. The two helpers below need it to exist, so a test opens the bar first.
    QWidget* bar() { return view().findChild<QWidget*>(QString::number(cmd::FIND)); }
    QLineEdit* edit() { return bar()->findChild<QLineEdit*>(QString::number(IDC_FIND_TEXT)); }
    QString count() { return bar()->findChild<QLabel*>(QString::number(IDC_FIND_COUNT))->text(); }
    // Refreshes the command states after the key, so that the next key meets enablers that match
    // the new current box.
    void press(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(target, Qt::Key(key), modifiers);
        frame().updateCommands();
    }

    // Three boxes named "Zoë ..." in chart order: x under a collapsed superior, y and z shown.
    void nameThree()
    {
        // Walks the nodes in chart order to the first one at level 3 or deeper, which is sure to
        // have a superior that can be collapsed.
        WTreeNode* node = tree().head();
        while (node && node->level < 3)
            node = node->next;
        ASSERT_NE(node, nullptr) << "the sample has a third level";
        m_x = node;
        m_collapsed = WObNTree::parent(m_x);
        // Searching on from the end of the collapsed branch keeps y out of it, so that collapsing
        // hides x and leaves y in view.
        m_y = WObNTree::nextVisible(WObNTree::subtreeEnd(m_collapsed));
        m_z = tree().tail();
        ASSERT_TRUE(m_y && m_y != m_z);
        // The names differ in case, in accent and in the place of the word: \xEB is an e with
        // diaeresis in Latin-1, and y has a plain capital E. A search for "zoe" finds all three
        // just when it ignores these differences.
        m_x->object->setText(0, "Zo\xEB Adams");
        m_y->object->setText(0, "ZOE Brown");
        m_z->object->setText(0, "Chlo\xE9 Zo\xEB");
        tree().collapse(m_collapsed);
        document().recalculate(false);
        ASSERT_FALSE(WObNTree::isVisible(m_x));
        // Starting at the head makes x the first match that a step forward meets.
        document().doc().m_current = tree().head();
    }

    WTreeNode* m_x = nullptr;
    WTreeNode* m_y = nullptr;
    WTreeNode* m_z = nullptr;
    WTreeNode* m_collapsed = nullptr;
};

} // namespace

TEST_F(FindBarTest, StepsRoundTheMatchesRevealingACollapsedOne)
{
    nameThree();
    press(&view(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_TRUE(edit()->hasFocus());
    QTest::keyClicks(edit(), "zoe");
    EXPECT_EQ(count(), "3 matches");
    EXPECT_EQ(current(), tree().head()) << "typing only counts";

    // This step goes from the head to x, which is hidden, so the branch has to be expanded before
    // x can be scrolled into view.
    press(edit(), Qt::Key_Return);
    EXPECT_EQ(current(), m_x);
    EXPECT_TRUE(WObNTree::isVisible(m_x)) << "its collapsed superior was expanded";
    EXPECT_FALSE(m_collapsed->flags & NF_COLLAPSED);
    EXPECT_TRUE(m_x->object->m_boxRect.intersects(view().viewGeometry().visibleRect())) << "scrolled in";
    EXPECT_EQ(count(), "1 of 3");
    EXPECT_TRUE(edit()->hasFocus()) << "the bar keeps the keys";
    press(edit(), Qt::Key_Return);
    EXPECT_EQ(current(), m_y);
    // Key_Enter is the key on the number pad, Key_Return the main one; both have to step.
    press(edit(), Qt::Key_Enter);
    EXPECT_EQ(current(), m_z);
    EXPECT_EQ(count(), "3 of 3");
    press(edit(), Qt::Key_Return);
    EXPECT_EQ(current(), m_x) << "wraps round to the first";
    // Stepping back from the first match wraps to the last, so the count goes from 1 of 3 to 3 of
    // 3.
    press(edit(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(current(), m_z) << "and back to the last";
    EXPECT_EQ(count(), "3 of 3");
    // Expanding the collapsed superior on the way to x does not count as a change to the chart
    // either.
    EXPECT_FALSE(document().isModified()) << "finding changes nothing";

    press(edit(), Qt::Key_Escape);
    EXPECT_FALSE(bar()->isVisible());
    EXPECT_TRUE(view().hasFocus());
}

TEST_F(FindBarTest, NoMatchLeavesTheCurrentBox)
{
    nameThree();
    press(&view(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClicks(edit(), "nobody by this name");
    EXPECT_EQ(count(), "No match");
    // Taken after the typing, so the comparison covers the effect of Enter alone.
    WTreeNode* const before = current();
    press(edit(), Qt::Key_Return);
    EXPECT_EQ(current(), before);
    EXPECT_EQ(count(), "No match");
}

TEST_F(FindBarTest, AMatchOutsideTheFocusAsksFirst)
{
    nameThree();
    tree().focusOn(m_y);
    document().recalculate(false);
    // With y current, the next match in chart order is z, which lies outside the focus and so
    // raises the question.
    document().doc().m_current = m_y;
    press(&view(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyClicks(edit(), "zoe");

    // The answer is queued before the key is pressed, because the question is asked and answered
    // while the key is being handled.
    m_prompts->answers.push_back(MessageAnswer::No);
    press(edit(), Qt::Key_Return);
    ASSERT_EQ(m_prompts->messages.size(), 1u);
    EXPECT_EQ(m_prompts->messages.back(), MSG_FIND_LEAVE_FOCUS);
    EXPECT_TRUE(tree().isFocused()) << "No keeps the focus";
    EXPECT_EQ(current(), m_y);

    m_prompts->answers.push_back(MessageAnswer::Yes);
    // The same step asks again, as the refusal left y current. After Yes the search carries on to
    // z in the same key press.
    press(edit(), Qt::Key_Return);
    EXPECT_FALSE(tree().isFocused());
    EXPECT_EQ(current(), m_z);
    EXPECT_TRUE(tree().checkInvariants());
}
