// The edit commands as the document runs them: enabling, Undo's menu text, the modified flag, the
// recalculation and the text prompt after an insertion.
#include "editor/edit_commands.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/selection_commands.h"

#include "model/tree_builders.h"

#include "model/preferences.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

namespace {
// Runs edit and mark commands on a four-box chart and compares the outcome with outlines written
// as text. The fixture builds the chart in a document, the commands act on that document and
// report to a recording host, and commands the document would post land in a list. Tests choose
// boxes through the current box or the tree's selection, run a command id, then read back the
// outline, the current box, the command state and the measured count. Host flags and lists outlive
// a command, so loops reset them before checking a case.
struct RecordingHost : EditHost {
    void setModified(bool modified) override { this->modified = modified; }
    void refuseSwap(SwapRefusal why) override { refusals.push_back(why); }
    bool modified = false;
    std::vector<SwapRefusal> refusals;
};

// The built-in chart holding a1 b2 c2 d3, c current.
class EditCommandsTest : public testing::Test {
protected:
    // Also called by tests inside their loops to get a fresh chart. It leaves the host's flags,
    // the posted list and the preferences as they were, so callers reset those themselves.
    void SetUp() override
    {
        COrvanelleDoc& doc = m_document.doc();
        doc.newDocument();
        doc.m_tree = MakeTree({1, 2, 2, 3});
        // Looked up after the tree is replaced, since the current box must be a node of the new
        // tree.
        doc.m_current = Find(tree(), "c");
        // Gives the kept sizes a first full run; without it the tests that expect a single
        // measured box would count the others too.
        m_document.recalculate();
        m_document.postCommand = [this](int id) { m_posted.push_back(id); };
    }
    // Reads the document on every call, so it stays right after SetUp puts in another tree.
    WObNTree& tree() { return *m_document.doc().m_tree; }
    // Name followed by level, as in the outlines but without the new or deleted mark. An inserted
    // box has no name, so one at level 3 reads "3".
    std::string current()
    {
        const WTreeNode* node = m_document.doc().m_current;
        return node ? NameOf(node) + std::to_string(node->level) : "(none)";
    }
    CommandState state(int id)
    {
        // A fresh state for each query, so nothing an earlier command filled in can pass for this
        // one's answer.
        CommandState s;
        m_commands.updateCommand(id, s);
        return s;
    }

    // Declaration order matters: the document is constructed from the preferences, and the
    // commands from the document and the host.
    Preferences m_preferences;
    ChartDocument m_document{m_preferences, 96};
    RecordingHost m_host;
    EditCommands m_commands{m_document, m_host, UndoTexts{"nothing", "insertion", "deletion"}};
    std::vector<int> m_posted;
};
} // namespace

// Each step runs a command and checks the chart, the current box and Undo's state after it.
TEST_F(EditCommandsTest, InsertDeleteAndUndoKeepOneRecord)
{
    struct Step {
        int id;
        const char* outline;
        const char* current;
        bool undo;
        const char* undoText;
    };
    // The steps share one chart, each starting from the outline above it. With c2 current,
    // inserting below puts an unnamed box at level 3 and pushes d from 3 to 4. Undo marks that box
    // deleted (3x) and lifts d back to 3; a second Undo restores the box and leaves nothing to
    // undo.
    const Step steps[] = {
        {cmd::INSERT_BELOW, "a1 b2 c2 3n d4", "3", true, "insertion"},
        {cmd::EDIT_UNDO, "a1 b2 c2 3x d3", "c2", true, "deletion"},
        {cmd::EDIT_UNDO, "a1 b2 c2 3 d4", "c2", false, "nothing"},
        {cmd::INSERT_LEFT, "a1 b2 2n c2 3 d4", "2", true, "insertion"},
        {cmd::EDIT_DELETE, "a1 b2 2x c2 3 d4", "b2", true, "deletion"},
        {cmd::INSERT_ABOVE, "a1 2n b3 c2 3 d4", "2", true, "insertion"}, // the deleted box is purged
        {cmd::EDIT_UNDO, "a1 2x b2 c2 3 d4", "a1", true, "deletion"},
        {cmd::EDIT_UNDO, "a1 2 b3 c2 3 d4", "a1", false, "nothing"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.outline);
        // Cleared for each step, so that an earlier step's flag cannot satisfy the check below.
        m_host.modified = false;
        EXPECT_TRUE(m_commands.onCommand(step.id));
        EXPECT_EQ(Outline(tree()), step.outline);
        EXPECT_EQ(current(), step.current);
        EXPECT_TRUE(m_host.modified);
        const CommandState undo = state(cmd::EDIT_UNDO);
        EXPECT_TRUE(undo.handled);
        EXPECT_EQ(undo.enabled, step.undo);
        EXPECT_EQ(undo.text, step.undoText);
        EXPECT_TRUE(tree().checkInvariants());
    }
    EXPECT_TRUE(m_document.doc().m_chartRect.right > m_document.doc().m_chartRect.left) << "recalculated";
    // The last step leaves a current, hence level "1".
    EXPECT_EQ(m_document.doc().m_current->object->m_autoTexts[1], "1") << "renumbered: the level field";
}

// From a1 (b2 c2 (d3)): a new report of a goes after all it has, of c after d, and is current.
TEST_F(EditCommandsTest, InsertSubordinateAddsTheLastReport)
{
    // The new box is one level under a, yet comes after d3, the end of a's sub-tree.
    m_document.doc().m_current = Find(tree(), "a");
    EXPECT_TRUE(m_commands.onCommand(cmd::INSERT_SUBORDINATE));
    EXPECT_EQ(Outline(tree()), "a1 b2 c2 d3 2n");
    EXPECT_EQ(current(), "2");
    EXPECT_TRUE(m_host.modified);
    EXPECT_EQ(state(cmd::EDIT_UNDO).text, "insertion");
    m_document.doc().m_current = Find(tree(), "c");
    EXPECT_TRUE(m_commands.onCommand(cmd::INSERT_SUBORDINATE));
    EXPECT_EQ(Outline(tree()), "a1 b2 c2 d3 3n 2") << "the earlier insertion was committed";
    EXPECT_TRUE(tree().checkInvariants());
}

// The commands tell the document what they changed: an insertion has the new box measured, Delete,
// Swap and Undo none (the boxes keep their sizes), and the result is the full recalculation's.
TEST_F(EditCommandsTest, EditsMeasureOnlyTheBoxesTheyMade)
{
    const std::pair<int, std::size_t> steps[] = {
        {cmd::INSERT_BELOW, 1}, {cmd::EDIT_UNDO, 0}, {cmd::INSERT_RIGHT, 1}, {cmd::EDIT_DELETE, 0}};
    for (const auto& [id, measured] : steps) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(m_commands.onCommand(id));
        EXPECT_EQ(m_document.keptSizes().measured(), measured);
        // Copied before the full run below overwrites the document's rectangle.
        const WRect kept = m_document.doc().m_chartRect;
        m_document.recalculate(true);
        EXPECT_EQ(m_document.keptSizes().measured(), tree().count()) << "nothing noted: every box";
        EXPECT_EQ(m_document.doc().m_chartRect, kept);
    }
}

// A mark key notes the boxes it marked: the current box alone, else the selected ones; the placement
// is the full recalculation's.
TEST_F(EditCommandsTest, MarkKeysMeasureOnlyTheMarkedBoxes)
{
    // Shares the fixture's document and host, so its edits show in the same modified flag.
    SelectionCommands marks{m_document, m_host};
    const std::pair<std::vector<std::string>, int> steps[] = {
        {{}, cmd::MARK_KEY_FIRST},              // F9 on c: invisible
        {{"b", "d"}, cmd::MARK_KEY_FIRST + 4},  // F10: left co-managers
        {{"a", "b", "d"}, cmd::MARK_KEY_LAST}}; // Ctrl+F12: assistants on the left
    for (const auto& [selected, id] : steps) {
        SCOPED_TRACE(id);
        // Selections would otherwise add up from step to step.
        tree().clearSelection();
        for (const std::string& name : selected)
            tree().setSelected(Find(tree(), name), true);
        EXPECT_TRUE(marks.onCommand(id));
        // An empty selection means the current box, so 0 selected gives 1 measured; a, b and d
        // give 3. The template argument is needed because size() and the literal 1 differ in type.
        EXPECT_EQ(m_document.keptSizes().measured(), std::max<std::size_t>(selected.size(), 1));
        const WRect kept = m_document.doc().m_chartRect;
        m_document.recalculate(false);
        EXPECT_EQ(m_document.doc().m_chartRect, kept);
    }
    EXPECT_TRUE(m_host.modified);
}

TEST_F(EditCommandsTest, DisabledCommandsChangeNothing)
{
    struct Case {
        const char* name;
        int id;
        bool withCurrent;
        std::vector<const char*> selected;
        bool enabled;
    };
    const Case cases[] = {
        {"insertWithoutCurrent", cmd::INSERT_RIGHT, false, {}, true},
        {"insertSubordinateWithoutCurrent", cmd::INSERT_SUBORDINATE, false, {}, true},
        {"deleteWithoutCurrent", cmd::EDIT_DELETE, false, {}, false},
        {"deleteWithCurrent", cmd::EDIT_DELETE, true, {}, true},
        {"swapSiblings", cmd::EDIT_SWAP, true, {"b", "c"}, true},
        {"undoNothing", cmd::EDIT_UNDO, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cases edit the chart, and undoNothing needs one without a recorded edit.
        SetUp();
        m_host.modified = false;
        if (!c.withCurrent)
            m_document.doc().m_current = nullptr;
        for (const char* name : c.selected)
            tree().setSelected(Find(tree(), name), true);
        // Asked before the command runs, because running it can change what is enabled.
        const CommandState s = state(c.id);
        EXPECT_TRUE(s.handled);
        EXPECT_EQ(s.enabled, c.enabled);
        const std::string before = Outline(tree());
        // True even for a disabled command: the id is handled, though nothing is done.
        EXPECT_TRUE(m_commands.onCommand(c.id));
        // Tests both directions: an enabled command must alter the outline, a disabled one must
        // not.
        EXPECT_EQ(Outline(tree()) != before, c.enabled);
        EXPECT_EQ(m_host.modified, c.enabled);
    }
    EXPECT_FALSE(state(cmd::FILE_SAVE).handled) << "not an edit command";
    EXPECT_FALSE(m_commands.onCommand(cmd::FILE_SAVE));
}

TEST_F(EditCommandsTest, AutoEditPostsBoxTextAfterAnInsertion)
{
    struct Case {
        const char* name;
        bool autoEdit;
        bool fields;
        bool quiet;
        bool posts;
    };
    const Case cases[] = {
        {"prompt", true, true, false, true},
        {"off", false, true, false, false},
        {"noFields", true, false, false, false},
        {"quiet", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The "prompt" case leaves an entry that would fail the cases after it.
        m_posted.clear();
        m_preferences.autoEdit = c.autoEdit;
        if (!c.fields)
            m_document.doc().m_template->m_fieldNames.clear();
        // Called directly, because the quiet flag is an argument here.
        ASSERT_NE(m_commands.InsertBox(InsertDirection::Right, NewBoxLayout::LevelDefault, c.quiet), nullptr);
        // Compares the whole list, so a second prompt would fail as well as a missing one.
        EXPECT_EQ(m_posted, c.posts ? std::vector<int>{cmd::BOX_TEXT} : std::vector<int>{});
        EXPECT_TRUE(m_host.modified);
    }
}

TEST(NewBoxLayoutRule, ShiftInvertsTheInitialLayoutPreference)
{
    struct Case {
        int initialLayout;
        bool shift;
        NewBoxLayout layout;
    };
    // SameAsCurrent results when exactly one of a nonzero preference and Shift holds: 7 without
    // Shift gives it, 1 with Shift does not.
    const Case cases[] = {
        {0, false, NewBoxLayout::LevelDefault},  {0, true, NewBoxLayout::SameAsCurrent},
        {1, false, NewBoxLayout::SameAsCurrent}, {1, true, NewBoxLayout::LevelDefault},
        {7, false, NewBoxLayout::SameAsCurrent}, // any other nonzero value acts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.initialLayout) + (c.shift ? " shift" : ""));
        EXPECT_EQ(NewBoxLayoutFor(c.initialLayout, c.shift), c.layout);
    }
}

// Swap stays enabled, so that a selection it cannot take is told why instead of nothing happening.
TEST_F(EditCommandsTest, SwapRefusesWithItsReasonAndChangesNothing)
{
    struct Case {
        const char* name;
        std::vector<const char*> selected;
        SwapRefusal refusal;
    };
    // b2 reports to a and d3 to c, so that pair has the right count but different superiors.
    const Case cases[] = {
        {"none", {}, SwapRefusal::NotTwoSelected},
        {"one", {"b"}, SwapRefusal::NotTwoSelected},
        {"three", {"b", "c", "d"}, SwapRefusal::NotTwoSelected},
        {"differentLevels", {"b", "d"}, SwapRefusal::DifferentSuperiors},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree().clearSelection();
        for (const char* name : c.selected)
            tree().setSelected(Find(tree(), name), true);
        EXPECT_TRUE(state(cmd::EDIT_SWAP).enabled);
        const std::string before = Outline(tree());
        m_host.refusals.clear();
        EXPECT_TRUE(m_commands.onCommand(cmd::EDIT_SWAP));
        // Exactly one refusal for each attempt, which needs the list cleared beforehand.
        EXPECT_EQ(m_host.refusals, std::vector<SwapRefusal>{c.refusal});
        EXPECT_EQ(Outline(tree()), before);
        // Never reset in this loop: no refused swap may set it, and the accepted swap at the end
        // must.
        EXPECT_FALSE(m_host.modified);
    }
    // b and c both report to a, so this swap goes through without a refusal.
    tree().clearSelection();
    tree().setSelected(Find(tree(), "b"), true);
    tree().setSelected(Find(tree(), "c"), true);
    m_host.refusals.clear();
    EXPECT_TRUE(m_commands.onCommand(cmd::EDIT_SWAP));
    EXPECT_TRUE(m_host.refusals.empty());
    EXPECT_TRUE(m_host.modified);
}
