#pragma once
#include "model/wlayout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The part of a layout that Box Size, Box Spacing, Border Margins and Page Setup edit: a run of
// consecutive measures and the size flags the form shows.
struct LayoutMeasures {
    std::size_t first; // index into m_measures
    std::size_t count;
    std::uint8_t flags; // the SZ_ bits the form edits
};

// Box Size: the eight text margins and the two minima, the push-outs and the size rules.
inline constexpr LayoutMeasures BOX_SIZE_MEASURES{
    M_LEFT, 10, SZ_PUSH_ABOVE | SZ_PUSH_BELOW | SZ_FIXED_RATIO | SZ_AUTO_WIDTH | SZ_AUTO_HEIGHT};
// Box Spacing: the six distances of a box's sub-tree and the overlap rule.
inline constexpr LayoutMeasures BOX_SPACING_MEASURES{M_SUB_DISTANCE, 6, SZ_NO_OVERLAP};
// Border Margins: the border layout's eight text margins and its push-outs.
inline constexpr LayoutMeasures BORDER_MARGIN_MEASURES{M_LEFT, 8, SZ_PUSH_ABOVE | SZ_PUSH_BELOW};
// Page Setup: the border layout's page margins.
inline constexpr LayoutMeasures PAGE_MARGIN_MEASURES{M_PAGE_LEFT, 4, 0};

std::vector<WMeasurement> MeasuresOf(const WLayout& layout, LayoutMeasures part);

// Stores the values (exactly part.count of them) and the part's flag bits of `flags` (other bits
// of the layout stay); true when anything changed.
bool StoreMeasures(WLayout& layout, LayoutMeasures part, const std::vector<WMeasurement>& values,
                   std::uint8_t flags);

// Which Box Size controls the Automatic / Minimum choices leave usable: each minimum edit only for
// its Minimum choice; Fixed Ratio only when both directions have a minimum, and unticked otherwise.
struct SizeRuleState {
    bool widthMinimum;
    bool heightMinimum;
    bool fixedRatioEnabled;
    bool fixedRatio;
};
SizeRuleState SizeRulesFor(bool autoWidth, bool autoHeight, bool fixedRatio);
