/*
 * Checks how a layout's shadow byte and the resolution become an offset copy of the box's body
 * rectangle. The first test fixes the resolution and varies the byte; the second varies the
 * resolution.
 */
#include "positioning/shadow.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"

#include <gtest/gtest.h>

namespace {

// Body (10, 20, 50, 40) at 96 units per inch; the distance is 96 / T[size] with
// T = {64, 48, 32, 24, 16, 8, 4}: size 3 -> 3, size 5 -> 6, size 7 -> 24, size 1 -> 1.
TEST(ShadowRect, OffsetsTheBodyByDirectionAndSize)
{
    struct Case {
        const char* name;
        std::uint8_t shadow;
        std::uint16_t marks;
        WRect expected;
    };
    // The top two bits choose the direction and the low bits the size: 0xC7 is 0xC0 (down right)
    // plus size 7, so 96 / 4 = 24 is added to all four coordinates.
    const Case cases[] = {
        {"none", 0x00, 0, {}},
        {"upLeftSize3", 0x03, 0, {7, 17, 47, 37}},
        {"upRightSize4", 0x44, 0, {14, 16, 54, 36}}, // 96 / 24 = 4
        {"downLeftSize5", 0x85, 0, {4, 26, 44, 46}}, // 96 / 16 = 6
        {"downRightSize5", 0xC5, 0, {16, 26, 56, 46}},
        {"downRightSize7", 0xC7, 0, {34, 44, 74, 64}},
        {"downRightSize1", 0xC1, 0, {11, 21, 51, 41}},
        {"invisibleBox", 0xC5, MK_INVISIBLE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WLayout layout;
        layout.m_shadow = c.shadow;
        WDiagElement box;
        box.setLayout(&layout);
        box.m_marks = c.marks;
        box.m_bodyRect = {10, 20, 50, 40};
        box.m_shadowRect = {1, 1, 2, 2}; // stale value from an earlier run
        EXPECT_EQ(shadowRect(box, 96), c.expected);
        // The stored rectangle must match the returned one, so without a shadow the stale value
        // has to become empty.
        EXPECT_EQ(box.m_shadowRect, c.expected);
        box.setLayout(nullptr);
    }
}

TEST(ShadowRect, DistanceFollowsTheResolution)
{
    WLayout layout;
    layout.m_shadow = 0xC1;
    WDiagElement box;
    box.setLayout(&layout);
    box.m_bodyRect = {10, 20, 50, 40};
    // A zero distance still yields the body's rectangle, unlike the empty one for no shadow.
    EXPECT_EQ(shadowRect(box, 60), box.m_bodyRect);
    box.setLayout(nullptr);
    // 120 / 16 = 7 (7.5 truncated); 72 / 64 = 1; 60 / 64 = 0 gives a shadow under the body.
    EXPECT_EQ(shadowDistance(0xC5, 120), 7);
    EXPECT_EQ(shadowDistance(0x01, 72), 1);
    EXPECT_EQ(shadowDistance(0x01, 60), 0);
    // Direction bits without a size give no distance.
    EXPECT_EQ(shadowDistance(0xC0, 96), 0);
}

} // namespace
