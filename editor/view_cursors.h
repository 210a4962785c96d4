#pragma once
#include <QCursor>

#include <array>

// The chart view's own cursors, drawn in code when the view is created and kept with it: 100 a box
// with an arrow pointer (over a box, and during an insert drag still within the threshold), 101 a
// box with an arrow pointing up (insert above), 102 pointing down (insert below), 103 an arrow
// pointing left beside a box (insert left), 104 pointing right (insert right).
class ViewCursors {
public:
    static constexpr int FIRST = 100;
    static constexpr int LAST = 104;

    ViewCursors();
    // The cursor of an id; any id outside 100..104 gives the arrow.
    const QCursor& of(int id) const;

private:
    std::array<QCursor, LAST - FIRST + 1> m_cursors;
    QCursor m_arrow{Qt::ArrowCursor};
};
