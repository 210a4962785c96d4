#pragma once
#include <QCursor>

// The chart view's own cursors, drawn in code: 100 a box with an arrow pointer (over a box, and
// during an insert drag still within the threshold), 101 a box with an arrow pointing up (insert
// above), 102 pointing down (insert below), 103 an arrow pointing left beside a box (insert left),
// 104 pointing right (insert right). Any other id gives the arrow.
QCursor ViewCursor(int id);
