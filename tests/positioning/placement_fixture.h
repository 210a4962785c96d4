#pragma once
// Hand-built charts for placement tests: every box has its own text-free layout whose body is
// exactly the size asked (no border, no margins, fixed minimum size), so worked positions follow
// from the spacing alone. Measured with FixedMetricsSurface at 96 units per inch.
#include "tests/positioning/generated_chart.h"

#include "positioning/tree_placement.h"

#include "model/chart_metrics.h"
#include "surface/fixed_metrics_surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <vector>

inline constexpr int PLACE_LPI = 96;

inline std::ostream& operator<<(std::ostream& os, const WRect& r)
{
    return os << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}

// D1..D6 in logical units.
struct Gaps {
    int d1 = 10, d2 = 8, d3 = 6, d4 = 7, d5 = 4, d6 = 5;
};

class PlacementTest : public ::testing::Test {
protected:
    ~PlacementTest() override { tree.clear(); }

    static WMeasurement units(int k)
    {
        return WMeasurement(static_cast<std::uint16_t>((k * 2540 + 48) / PLACE_LPI));
    }

    // A box at `level` with a body of w × h and its own layout.
    WDiagElement* add(std::uint16_t level, int w, int h, std::uint32_t style = StyleWord(0, 0, 0),
                      std::uint16_t marks = 0, Gaps g = {}, bool noOverlap = true)
    {
        auto layout = std::make_unique<WLayout>();
        layout->m_name = "B" + std::to_string(layouts.size());
        layout->m_connectStyle = style;
        layout->m_borderWidth = WIDTH_NONE;
        layout->m_sizeFlags = noOverlap ? SZ_NO_OVERLAP : 0;
        for (std::size_t m = M_LEFT; m <= M_BELOW; ++m)
            layout->m_measures[m] = WMeasurement(0);
        layout->m_measures[M_MIN_WIDTH] = units(w);
        layout->m_measures[M_MIN_HEIGHT] = units(h);
        const int d[6] = {g.d1, g.d2, g.d3, g.d4, g.d5, g.d6};
        for (std::size_t k = 0; k < 6; ++k)
            layout->m_measures[M_SUB_DISTANCE + k] = units(d[k]);
        auto* box = new WDiagElement;
        box->setLayout(layouts.append(std::move(layout)));
        box->m_marks = marks;
        tree.append(box, level);
        return box;
    }

    WRect place(ProfileSource* profiles = nullptr)
    {
        tree.commitNew();
        PlacementSettings settings;
        settings.profiles = profiles;
        return PlaceChart(tree, layouts, surface, settings, metrics);
    }

    WObNTree tree{10};
    WLayoutList layouts;
    FixedMetricsSurface surface{PLACE_LPI};
    ChartMetrics metrics;
};
