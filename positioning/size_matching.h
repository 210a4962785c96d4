#pragma once
#include "model/geometry.h"
#include "model/wtemplate.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class WDiagElement;
class WLayout;
class WObNTree;
struct WTreeNode;

// Scopes of the match rules (the rules themselves, MATCH_INDEPENDENT .. MATCH_LAYOUTS, are the
// chart settings' own, from the model).
inline constexpr std::uint8_t MATCH_SCOPE_VIEW = 0;  // sizes come from the boxes in view
inline constexpr std::uint8_t MATCH_SCOPE_CHART = 1; // from every live box, hidden and unfocused ones too

struct MatchRules {
    std::uint8_t heightRule = MATCH_INDEPENDENT;
    std::uint8_t widthRule = MATCH_INDEPENDENT;
    std::uint8_t scope = MATCH_SCOPE_VIEW;
};

// Size matching for one recalculation: makes box heights and widths equal across groups. The
// per-box pass feeds every visited box's natural size to scan(); apply() then gives every visible
// box the maximum of its group (its own natural size in a dimension it is excluded from: marked
// MK_IGNORE_HEIGHT / MK_IGNORE_WIDTH, or enclosing its subordinates, PF_ENCLOSES set before scan).
//
// Groups: rule 1 the whole chart, rule 2 the level, rule 3 the parent (its m_target collects the
// largest width and height of its subordinates; boxes without a parent in the walk share the
// chart-wide maxima), rule 4 the layout object. A rule value above 4 counts as independent.
//
// The walk: with scope MATCH_SCOPE_CHART (entireChart()) the per-box pass visits every live node of
// the whole list in list order, hidden ones included, with the focus lifted; otherwise the visible
// nodes of the view. scan() must see the nodes in list order (a parent before its subordinates).
class SizeMatcher {
public:
    // The preparation: every maximum 0. maxDepth sizes the level arrays (deeper levels grow them).
    SizeMatcher(MatchRules rules, std::uint16_t maxDepth, int lpi);

    // Matching runs when either rule is not independent; otherwise sizes are applied at once and
    // neither scan nor apply is called.
    bool isActive() const { return m_height != 0 || m_width != 0; }
    bool entireChart() const { return m_entireChart; }

    // matchScan: stores natural as the box's body rectangle (0, 0, w, h) and raises its groups'
    // maxima. For rule 3 the box's m_target is reset to (0, 0) first.
    void scan(const WTreeNode& node, WSize natural);

    // matchApply: sizes every visible box (applyBoxSize) with its group's maxima, walking the same
    // range the scan walked (the whole list when entireChart(); only boxes not hidden get sizes).
    void apply(WObNTree& tree);

private:
    // The maximum of the group `rule` puts the box of node in, for one dimension.
    int& maximum(std::uint8_t rule, bool width, const WTreeNode& node, WDiagElement* parent);
    // Records node as the last box of its level and returns its parent in the walk (null for a
    // node without one: a top-level box, or the root of the view).
    WDiagElement* trackParent(const WTreeNode& node);
    bool groupsBySubordinates() const;
    void applyOne(const WTreeNode& node, WDiagElement* parent);

    std::uint8_t m_height = MATCH_INDEPENDENT;
    std::uint8_t m_width = MATCH_INDEPENDENT;
    bool m_entireChart = false;
    int m_lpi;
    WSize m_chart; // rule 1 and rule 3's top-level boxes
    std::vector<WSize> m_levels;
    // Per-layout maxima in 32 bits (the layouts' own 16-bit match words would wrap wide boxes).
    std::unordered_map<const WLayout*, WSize> m_layouts;
    // The last box met at each level during a walk: the parent of a node at level n is
    // m_lastAtLevel[n - 1].
    std::vector<WDiagElement*> m_lastAtLevel;
};
