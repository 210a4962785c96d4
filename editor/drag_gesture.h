#pragma once
#include "model/geometry.h"

#include <optional>

class ViewGeometry;

// What a left-button drag in the chart view means, decided without the widget.

// The direction of an insert drag: the values are the view's drag direction codes.
enum class DragDirection {
    Inside = 1, // still within the threshold of the press: a plain click
    Below = 2,
    Above = 3,
    Left = 4,
    Right = 5,
};

// The direction of a drag by (dx, dy) logical units from the press. Inside while both |dx| and |dy|
// stay below the threshold; otherwise the larger component decides, and an exact diagonal counts as
// horizontal (|dx| >= |dy| gives Left or Right). dx = 0 with dy >= threshold is Below.
DragDirection DragDirectionOf(int dx, int dy, int threshold);

// The insert command a finished drag posts (33032 Below, 33029 Above, 33030 Left, 33031 Right);
// none for Inside, which was only a click.
std::optional<int> InsertCommandOf(DragDirection direction);

// The cursor of a direction: 100 (box with pointer) for Inside, 101 up, 102 down, 103 left, 104
// right.
int DragCursorOf(DragDirection direction);

// The command a double click posts: on a box Box Text (33033), with Shift Layout Edit (33795); on
// empty space Border Text (34053), with Shift Border Layout (34052).
int DoubleClickCommand(bool onBox, bool shift);

// One auto-scroll step of a selection band whose end point is `end` (logical units). The hot
// rectangle is the visible area with its left edge moved 4 units right. With the end inside it
// nothing scrolls and false comes back. Otherwise the view scrolls one line towards the end point
// on each axis where it lies outside (left before right, top before bottom), the end is pulled to
// just beyond the visible edge it crossed, and true comes back: the band keeps scrolling while the
// pointer stays out. Horizontally the left edge is read before the scroll and the right edge after
// it, as the view always did; vertically both after it.
bool AutoScrollBand(ViewGeometry& geometry, WPoint& end);
