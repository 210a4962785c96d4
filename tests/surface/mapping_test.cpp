/*
 * Checks how a mapping between logical and device coordinates is made ready and then used. The
 * first test feeds requested mappings through effective() and compares the viewport extent it
 * settles on. The second takes such an adjusted mapping and converts points and rectangles with
 * toDevice and toLogical, including rounding and results too large for an int.
 */
#include "surface/mapping.h"

#include <gtest/gtest.h>

// Isotropic rows: the axis whose logical unit would be physically longer shrinks to the other.
TEST(WMapping, EffectiveMappingAdjustsIsotropicExtents)
{
    struct Case {
        const char* name;
        WMapping requested;
        int ppiX;
        int ppiY;
        WSize viewportExtent;
    };
    // In signsKept a logical unit is 3 pixels wide and 2 high, so X shrinks from 300 to 200 and
    // keeps its minus sign. In nonSquarePixels both are 3 pixels, but 3/150 inch is longer than
    // 3/300, so Y drops to 150.
    const Case cases[] = {
        {"chartAtHundredPercent",
         {MapMode::Isotropic, {}, {4096, 4096}, {}, {4096, 4096}},
         96,
         96,
         {4096, 4096}},
        {"widerViewportShrinksX", {MapMode::Isotropic, {}, {100, 100}, {}, {300, 200}}, 96, 96, {200, 200}},
        {"tallerViewportShrinksY", {MapMode::Isotropic, {}, {100, 50}, {}, {100, 400}}, 96, 96, {100, 50}},
        {"signsKept", {MapMode::Isotropic, {}, {100, -100}, {}, {-300, 200}}, 96, 96, {-200, 200}},
        {"nonSquarePixels", {MapMode::Isotropic, {}, {100, 100}, {}, {300, 300}}, 300, 150, {300, 150}},
        {"anisotropicUntouched", {MapMode::Anisotropic, {}, {100, 100}, {}, {300, 200}}, 96, 96, {300, 200}},
        {"zeroExtentsBecomeOne", {MapMode::Anisotropic, {}, {0, 5}, {}, {7, 0}}, 96, 96, {7, 1}},
        {"textModeIgnoresExtents", {MapMode::Text, {}, {9, 9}, {}, {3, 3}}, 96, 96, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WMapping m = c.requested.effective(c.ppiX, c.ppiY);
        EXPECT_EQ(m.viewportExtent, c.viewportExtent);
        EXPECT_EQ(m.effective(c.ppiX, c.ppiY), m) << "adjusting twice changes nothing";
    }
}

TEST(WMapping, ConvertsPointsBothWaysWithRounding)
{
    // Zoom 50 % scrolled to (100, 40), drawn at device (10, 0): device = (l - origin) / 2 + 10, halves
    // rounded away from zero (-1.5 becomes -2).
    const WMapping m =
        WMapping{MapMode::Isotropic, {100, 40}, {4096, 4096}, {10, 0}, {2048, 2048}}.effective(96, 96);
    struct Case {
        WPoint logical;
        WPoint device;
    };
    const Case cases[] = {
        {{100, 40}, {10, 0}}, {{102, 44}, {11, 2}}, {{103, 41}, {12, 1}}, {{97, 39}, {8, -1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logical.x);
        EXPECT_EQ(m.toDevice(c.logical), c.device);
    }
    EXPECT_EQ(m.toLogical(WPoint{11, 2}), (WPoint{102, 44}));
    // The right edge 100 lies left of 102, so the edges map to 11 and 10 and must be swapped to
    // give a left of 10.
    EXPECT_EQ(m.toDevice(WRect{102, 44, 100, 40}), (WRect{10, 0, 11, 2})) << "corners normalised";
    const WMapping huge{MapMode::Anisotropic, {}, {1, 1}, {}, {1000, 1000}};
    EXPECT_EQ(huge.toDevice(WPoint{1 << 30, -(1 << 30)}), (WPoint{INT_MAX, INT_MIN}))
        << "clamped, not wrapped";
}
