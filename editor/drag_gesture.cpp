/*
 * Turns pointer movement in the chart view into directions, command ids, cursor numbers and scroll
 * steps. A drag is first reduced to a direction, which then selects the insert command or the
 * cursor. These mappings keep no state; only the auto-scroll step changes anything, namely the
 * view's scroll position and the caller's end point.
 */
#include "editor/drag_gesture.h"

#include "editor/command_ids.h"
#include "editor/view_geometry.h"

#include <cstdlib>

DragDirection DragDirectionOf(int dx, int dy, int threshold)
{
    const int ax = std::abs(dx);
    const int ay = std::abs(dy);
    if (ax < threshold && ay < threshold)
        return DragDirection::Inside;
    // With a threshold of 4, (3, 3) is Inside, (2, -5) is Above and (-6, 6) is Left, because a tie
    // fails this strict comparison.
    if (ay > ax)
        return dy >= 0 ? DragDirection::Below : DragDirection::Above;
    return dx >= 0 ? DragDirection::Right : DragDirection::Left;
}

std::optional<int> InsertCommandOf(DragDirection direction)
{
    switch (direction) {
    case DragDirection::Inside:
        break;
    case DragDirection::Below:
        return cmd::INSERT_BELOW;
    case DragDirection::Above:
        return cmd::INSERT_ABOVE;
    case DragDirection::Left:
        return cmd::INSERT_LEFT;
    case DragDirection::Right:
        return cmd::INSERT_RIGHT;
    }
    return std::nullopt;
}

int DragCursorOf(DragDirection direction)
{
    switch (direction) {
    case DragDirection::Inside:
        break;
    case DragDirection::Below:
        return 102;
    case DragDirection::Above:
        return 101;
    case DragDirection::Left:
        return 103;
    case DragDirection::Right:
        return 104;
    }
    // Reached for Inside, and also for a value outside the enumeration.
    return 100;
}

int DoubleClickCommand(bool onBox, bool shift)
{
    if (onBox)
        return shift ? cmd::LAYOUT_EDIT : cmd::BOX_TEXT;
    return shift ? cmd::BORDER_LAYOUT : cmd::BORDER_TEXT;
}

bool AutoScrollBand(ViewGeometry& geometry, WPoint& end)
{
    constexpr int HOT_INSET = 4; // the left edge of the hot rectangle lies 4 units inside the window
    const WRect visible = geometry.visibleRect();
    const int hotLeft = visible.left + HOT_INSET;
    if (end.x >= hotLeft && end.x < visible.right && end.y >= visible.top && end.y < visible.bottom)
        return false;
    if (end.x < hotLeft) {
        geometry.scrollAction(Axis::X, ScrollAction::LineUp);
        // With the visible left edge at 100, hotLeft is 104 and the end becomes 103, whatever the
        // scroll did to the edge. The end thus stays outside the hot rectangle as measured before
        // the scroll.
        end.x = hotLeft - 1;
    } else if (end.x > visible.right) {
        geometry.scrollAction(Axis::X, ScrollAction::LineDown);
        end.x = geometry.visibleRect().right + 1;
    }
    // The rectangle is read again here because the horizontal step may have scrolled the view.
    if (end.y < geometry.visibleRect().top) {
        geometry.scrollAction(Axis::Y, ScrollAction::LineUp);
        end.y = geometry.visibleRect().top - 1;
    } else if (end.y > geometry.visibleRect().bottom) {
        geometry.scrollAction(Axis::Y, ScrollAction::LineDown);
        end.y = geometry.visibleRect().bottom + 1;
    }
    return true;
}
