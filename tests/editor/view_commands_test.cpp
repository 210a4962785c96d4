/*
 * Tests how the view commands are enabled and what the status pane counters hold.
 * UpdateViewCommand takes a zoom index and a set of ChartCounters in one ViewCommandInput and
 * writes its answer to a CommandState; here both inputs are made up by hand. CountChart is checked
 * separately on a real tree and FormatPaneCounter on plain numbers, so a failure points to one
 * step between the tree and the pane.
 */
#include "editor/chart_counters.h"
#include "editor/command_ids.h"
#include "editor/view_commands.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <gtest/gtest.h>

TEST(ViewCommands, ZoomCommandsFollowTheIndex)
{
    struct Case {
        int zoom;
        bool in, out, normal;
    };
    // Index 0 has no larger zoom to go to and index 6 no smaller one. Index 2 is the normal zoom
    // itself, so ZOOM_NORMAL is disabled there and enabled at the other two.
    const Case cases[] = {{0, false, true, true}, {2, true, true, false}, {6, true, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.zoom);
        const ViewCommandInput input{c.zoom, {}};
        for (auto [id, expected] : {std::pair{cmd::ZOOM_IN, c.in}, std::pair{cmd::ZOOM_OUT, c.out},
                                    std::pair{cmd::ZOOM_NORMAL, c.normal}}) {
            CommandState state;
            ASSERT_TRUE(UpdateViewCommand(id, input, state));
            EXPECT_TRUE(state.handled);
            EXPECT_EQ(state.enabled, expected) << id;
        }
        CommandState list;
        UpdateViewCommand(cmd::ZOOM_LIST, input, list);
        EXPECT_EQ(list.value, static_cast<unsigned>(c.zoom));
    }
}

TEST(ViewCommands, CountersHideHiddenAndCurrentLevelAtZero)
{
    // The two inputs differ in the second and fourth counters, hidden boxes and current level,
    // which are the two panes expected to be disabled at zero.
    const ViewCommandInput none{2, ChartCounters{5, 0, 2, 0}};
    const ViewCommandInput some{2, ChartCounters{5, 3, 2, 1}};
    struct Case {
        int id;
        bool enabledAtZero;
    };
    for (const Case& c : {Case{cmd::PANE_BOXES, true}, Case{cmd::PANE_HIDDEN, false},
                          Case{cmd::PANE_LEVELS, true}, Case{cmd::PANE_CURRENT_LEVEL, false}}) {
        CommandState a, b;
        UpdateViewCommand(c.id, none, a);
        UpdateViewCommand(c.id, some, b);
        EXPECT_EQ(a.enabled, c.enabledAtZero) << c.id;
        EXPECT_TRUE(b.enabled) << c.id;
    }
    CommandState unknown;
    EXPECT_FALSE(UpdateViewCommand(cmd::FILE_SAVE, none, unknown));
    EXPECT_FALSE(unknown.handled);
}

TEST(ChartCounters, CountsLiveShownAndLevels)
{
    WObNTree tree(10);
    WTreeNode* top = tree.append(new WDiagElement, 1);
    WTreeNode* a = tree.addLastChild(top, new WDiagElement);
    tree.addLastChild(a, new WDiagElement);
    tree.addLastChild(a, new WDiagElement);
    WTreeNode* b = tree.addLastChild(top, new WDiagElement);
    tree.deleteNode(b); // kept for undo: not counted
    tree.collapse(a);   // two hidden
    // Five boxes were added; without b there are 4, on 3 levels. Collapsing a hides its two
    // children, and a itself is at level 2.
    EXPECT_EQ(CountChart(tree, a), (ChartCounters{4, 2, 3, 2}));
    EXPECT_EQ(CountChart(tree, nullptr).currentLevel, 0u);
}

TEST(ChartCounters, PaneFormatIsAMinimumWidth)
{
    EXPECT_EQ(FormatPaneCounter(0, 4), "0000");
    EXPECT_EQ(FormatPaneCounter(7, 3), "007");
    EXPECT_EQ(FormatPaneCounter(12345, 4), "12345");
}
