#pragma once
#include <array>
#include <limits>
#include <span>

class WLayoutList;
class WObNTree;
struct WTreeNode;

// Placement works in int: it adds box extents side by side and one above another, spacings, line
// widths, margins, half-inch gaps between top-level boxes and shadows, and compaction's contours
// keep sentinels at 2^29 (the far right edge) and 2^30 (empty stretches). Before any of that runs,
// the largest coordinate magnitude placement can reach is bounded in 64 bits from the sized boxes,
// the layouts and the scale, and a chart whose bound passes COORDINATE_LIMIT has its largest boxes
// cut down until it holds. Every coordinate then stays within ±2^28, so an int expression of up to
// seven of them cannot wrap and contours never reach their sentinels.
inline constexpr long long COORDINATE_LIMIT = 1LL << 28;

// Upper bounds of |coordinate| along each axis, in logical units: every rectangle placement writes
// (and every intermediate value it adds up) lies within ±x and ±y. Saturate far above the limit.
struct CoordinateBound {
    long long x = 0;
    long long y = 0;

    bool holds() const { return x <= COORDINATE_LIMIT && y <= COORDINATE_LIMIT; }
};

inline constexpr long long NO_CUT = std::numeric_limits<long long>::max();

// The bound for the visible boxes as they are sized (m_bodyRect and m_boxRect as the per-box pass
// leaves them), with every body side cut to at most `cut` as fitCoordinateBound would cut it. Each
// box counts its own size plus the largest spacings, line widths and margins any layout of the chart
// or of a visible box can add around it; a box whose layout keeps a fixed ratio and which placement
// sizes again from its subordinates (a container, or a widened side column's parent) may reach the
// other side of its sub-tree's bound times that ratio. Empty for an empty view.
CoordinateBound coordinateBound(const WObNTree& tree, const WLayoutList& layouts, int lpi,
                                long long cut = NO_CUT);

enum class BoundFit {
    Within,   // nothing changed
    Cut,      // the largest boxes were cut down
    TooLarge, // the spacings alone pass the limit: the chart cannot be placed
};

// The largest of each spacing (D1 to D6) and of the line widths over the layouts placement can read.
struct ChartSpacing {
    std::array<long long, 6> d{};
    long long line = 0;
};

// What the bound's one pass adds up over the visible boxes (their own sizes and the reach of their
// layouts), with the spacing of the chart's layouts and what it counted. A kept placement holds the
// sums of its last run, so that a run which sized only some boxes again can bound the chart without
// a pass over it: the last sums raised by the boxes sized again are never below the sums of the
// chart as it is, since every other box is as the last run left it and a deleted or shrunk box only
// lowers them. Each such run keeps the raised sums, which a pass makes exact again once they no
// longer hold.
struct FlatSums {
    long long x = 0;
    long long y = 0;
    long long boxes = 0;
    long long roots = 0;
    ChartSpacing spacing;
    bool ratioResized = false; // a fixed-ratio box may be sized again from its subordinates
    bool known = false;
};

// A run that resumes a kept placement: the boxes it sized again, and how many visible and top-level
// boxes the view has now.
struct ResumedSizing {
    std::span<const WTreeNode* const> sizedAgain;
    long long boxes = 0;
    long long roots = 0;
};

// Call after the per-box pass and before placement. When the bound passes COORDINATE_LIMIT, finds
// the largest common cut under which it holds and cuts every visible body side above it to it (a
// fixed-ratio body by its height, so that its width keeps following the height; never below 1 × 1
// unless it was smaller), so the same chart always gives the same cut. TooLarge when even boxes of
// 1 × 1 would not bring the bound within the limit: then no box is cut, every visible box's
// rectangles are emptied and the chart must not be placed.
// sums: the kept sums of the last run (see FlatSums), updated for this one; resumed: given when only
// some boxes were sized again, with the layouts, their definitions and the scale as in the run that
// left `sums`.
BoundFit fitCoordinateBound(WObNTree& tree, const WLayoutList& layouts, int lpi, FlatSums* sums = nullptr,
                            const ResumedSizing* resumed = nullptr);
