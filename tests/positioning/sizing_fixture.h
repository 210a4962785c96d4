#pragma once
// Boxes and layouts for positioning tests, measured with FixedMetricsSurface at 96 units per inch.
// A 10-point style there is 13 units high (-(10 × 96 + 36) / 72 = -13): ascent 11, descent 2, and
// every byte is (13 × 3 + 2) / 5 = 8 units wide, so "Name" is 32 wide and a space 8.
#include "positioning/box_sizing.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wmeasurement.h"
#include "surface/fixed_metrics_surface.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int TEST_LPI = 96;
inline constexpr std::int16_t Z = AR_ZONE_END;
inline constexpr std::int16_t L = AR_LINE_END;
inline constexpr std::int16_t G = AR_NEXT_GROUP;
inline constexpr std::int16_t H = AR_HIDDEN;

// A measurement that is exactly k logical units at 96 units per inch.
inline WMeasurement Units(int k)
{
    const WMeasurement m(static_cast<std::uint16_t>((k * 2540 + 48) / 96));
    EXPECT_EQ(m.toLogical(TEST_LPI), k);
    return m;
}

// The margins most sizing tests use: border code 2 (1 unit), left and right 5, top and bottom 3,
// top and bottom middle 2, Above 4, Below 6: hOut = 5 + 5 + 2 = 12, vOut = 3 + 3 + 2 = 8.
inline void SetTestMargins(WLayout& layout)
{
    layout.m_borderWidth = 2;
    layout.m_measures[M_LEFT] = Units(5);
    layout.m_measures[M_RIGHT] = Units(5);
    layout.m_measures[M_TOP] = Units(3);
    layout.m_measures[M_BOTTOM] = Units(3);
    layout.m_measures[M_TOP_MIDDLE] = Units(2);
    layout.m_measures[M_BOTTOM_MIDDLE] = Units(2);
    layout.m_measures[M_ABOVE] = Units(4);
    layout.m_measures[M_BELOW] = Units(6);
}

// `fields` chart text fields with default text layouts (automatic width, one space) plus the four
// automatic fields, placed as the words say.
inline void Arrange(WLayout& layout, std::vector<std::int16_t> words, std::size_t fields)
{
    layout.m_fieldLayouts.emplace(fields);
    layout.m_autoLayouts.emplace(AUTO_FIELD_COUNT);
    layout.m_arrangement = std::move(words);
}

class SizingTest : public ::testing::Test {
protected:
    SizingTest() { box.setLayout(&layout); }
    ~SizingTest() override { box.setLayout(nullptr); }

    void setTexts(const std::vector<std::string>& texts)
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            box.setText(i, texts[i]);
    }
    // Measured as one recalculation does, with a context of its own.
    WSize measuredSize(WSize minimum = {})
    {
        measureZones(layout, surface);
        return computeBoxSize(box, minimum, SizingContext::on(surface));
    }

    WLayout layout;
    WDiagElement box;
    FixedMetricsSurface surface{TEST_LPI};
    // Works every measure out afresh, so tests may change the layout between calls.
    SizingContext ctx{&surface, TEST_LPI, {}};
};
