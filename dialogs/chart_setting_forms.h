#pragma once
#include "render/pagination.h"

#include <cstdint>
#include <vector>

class WMeasurement;
class WTemplate;

// What Page Setup stores: the border layout's four page margins, and the print style and chart
// alignment in the page settings byte, whose other bits stay. False (nothing stored) when the chart
// has no border layout; otherwise true when anything changed.
bool StorePageSetup(WTemplate& settings, const std::vector<WMeasurement>& margins, PageSetup setup);

// The choices of Match Box Sizes: the height and width rules (MATCH_*) and the size scan (0 current
// view, 1 entire chart), each the position of the chosen button in its group.
struct MatchRules {
    int heightRule = 0;
    int widthRule = 0;
    int scope = 0;

    static MatchRules of(const WTemplate& settings);
    // Stores the three choices; true when anything changed.
    bool storeInto(WTemplate& settings) const;
};
