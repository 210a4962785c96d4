#pragma once
#include <QAccessible>

#include <string>

class CDiagramView;
class WDiagElement;
class QAccessibleInterface;
struct WTreeNode;

// The chart view as assistive technology sees it: the view is a tree whose items are the shown
// boxes, nested as the chart nests them (a box's parent is its superior, its children its shown
// subordinates). An item's name is the box's texts, its description its level, and its states
// say whether it is selected, current (focused while the view has the keys) and collapsed.
//
// Item interfaces are made when first asked for and kept in the accessibility cache until the chart
// changes: every full update of the view retires them (asking again makes new ones), so no item
// ever outlives its box. Nothing is made and nothing announced until something asks for the view's
// items, as assistive technology does.

// The name of a box's item: its texts that are not empty, in field order, joined with ", ".
std::string AccessibleBoxName(const WDiagElement& box);
// The states of a box's item; current: the box is the document's current box.
QAccessible::State AccessibleBoxState(const WTreeNode& node, bool current, bool viewHasFocus);

// Makes CDiagramView widgets answer with the chart's tree; safe to call more than once.
void InstallChartAccessibility();

// Told by the view on each update: `full` retires every item (the boxes may have gone) and tells
// that the tree was rebuilt; a current box other than the one last announced is announced with a
// focus event when the view has the keys.
void ChartAccessibilityUpdate(CDiagramView& view, bool full);

// The item of a shown box of the view (null for a hidden or deleted one); for tests and the view.
QAccessibleInterface* AccessibleBox(CDiagramView& view, WTreeNode* node);
// The box the last focus event named (or was to name: Qt delivers events only while an assistive
// technology is active); null before the first.
const WTreeNode* AnnouncedBox(CDiagramView& view);
