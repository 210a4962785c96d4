#pragma once
#include "positioning/connect_style.h"
#include "surface/surface.h"

#include "model/geometry.h"

#include <span>
#include <vector>

class WDiagElement;
class WLayout;
struct WTreeNode;

// The geometry of the lines joining one parent to its visible subordinates and assistants, computed
// in this one place: compaction enters exactly these segments into its profiles and the renderer
// draws them. Co-manager links are not part of it. Print-mode clipping is the renderer's.

// The layout of the nearest box from node upwards that is not invisible (MK_INVISIBLE), over the
// visible nodes of the view (WObNTree::parent); node's own layout when it and every ancestor are
// invisible, so the result is null only for a box without layout. The co-manager links of an
// invisible co-manager take their line style from here.
const WLayout* nearestVisibleLayout(const WTreeNode& node);
// The layout whose line width and colour the connections of a parent use: its own, except for an
// invisible parent not marked MK_COMANAGE_BOTH, which uses nearestVisibleLayout.
const WLayout* lineLayout(const WTreeNode& node);

// The pen of a layout's connections: solid, width in logical units, m_lineColor; PenStyle::None
// for the width code -1 (and for a null layout).
WPen linePen(const WLayout* layout, int lpi);

// The style fields the lines of a parent use: its layout's word, replaced for a parent marked
// MK_COMANAGE_BOTH outside family 2 by E = 8, D = 8, A = 0, C = 0 and B = 3 (family 0) or 4 (other
// families), so the lines join the subordinates' centres. A default word without layout.
ConnectStyle lineStyle(const WDiagElement& parent);

// D1, D5, D6 of the parent's own layout for its lines: for families 3 and 4 D6 is lowered to D1
// when larger, for the other families D5.
struct LineDistances {
    int d1 = 0;
    int d5 = 0;
    int d6 = 0;
};
LineDistances lineDistances(const WDiagElement& parent, unsigned family, int lpi);

enum class SegmentRole {
    Start,         // invisible parent: from its body centre to its parent anchor
    Stem,          // from the parent anchor to the stem end S
    Bus,           // along the subordinates
    Drop,          // from the bus to one subordinate's anchor
    LeafStem,      // line kind 4: the vertical line beside a run of leaves
    AssistantBus,  // the horizontal line the assistants hang from
    AssistantJoin, // from the parent to the assistant line when there is no parent stem
};

struct LineSegment {
    WPoint from;
    WPoint to;
    SegmentRole role = SegmentRole::Drop;
    friend bool operator==(const LineSegment&, const LineSegment&) = default;
};

struct ConnectionLines {
    const WLayout* layout = nullptr;   // the effective layout (lineLayout)
    WPen pen;                          // linePen(layout); PenStyle::None: segments is empty
    std::vector<LineSegment> segments; // in drawing order
};

// Fills `out` (clearing it first, keeping its capacity) for the parent node and its visible
// subordinates in order (`subordinates` must be exactly the visible children of parent), from
// their current rectangles: the effective layout, the pen, and the segments of the start line,
// stem, bus, drops, leaf-run stems and assistant lines. No segments when the line width is -1 or
// there are no subordinates. Degenerate segments (from == to) are kept: they are drawn as dots.
void connectionSegments(const WTreeNode& parent, std::span<WTreeNode* const> subordinates, int lpi,
                        ConnectionLines& out);
// The same, collecting the visible children of parent itself (one walk over its sub-tree).
void connectionSegments(const WTreeNode& parent, int lpi, ConnectionLines& out);
