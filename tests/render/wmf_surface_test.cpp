#include "tests/render/wmf_reader.h"

#include "render/wmf_surface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr std::uint16_t META_RESTOREDC = 0x0127;
constexpr std::uint16_t META_DELETEOBJECT = 0x01F0;
constexpr std::uint16_t META_LINETO = 0x0213;
constexpr std::uint16_t META_SETWINDOWEXT = 0x020C;

WmfFile written(const WmfSurface& surface, const WRect& bounds)
{
    const auto bytes = surface.placeableFile(bounds);
    EXPECT_TRUE(bytes.has_value());
    return bytes ? WmfFile::read(*bytes) : WmfFile{};
}

const WmfRecord* first(const WmfFile& f, std::uint16_t function)
{
    const auto it = std::find_if(f.records.begin(), f.records.end(),
                                 [&](const WmfRecord& r) { return r.function == function; });
    return it == f.records.end() ? nullptr : &*it;
}

} // namespace

// Checksums worked by hand: the key's words 0x9AC6 ^ 0xCDD7 = 0x5711, then the bounds as 16-bit
// words and the units per inch (the handle and reserved words are 0). For "origin":
// 0x03C0 ^ 0x01E0 ^ 0x0060 = 0x0240, and 0x5711 ^ 0x0240 = 0x5551.
TEST(WmfSurfaceHeader, BoundsUnitsAndChecksum)
{
    struct Case {
        const char* name;
        WRect bounds;
        int lpi;
        std::uint16_t checksum;
    };
    const Case cases[] = {
        {"origin", {0, 0, 960, 480}, 96, 0x5551},
        {"negative", {-120, -35, 400, 20}, 120, 0x56B8},
        {"largestUnscaled", {-32767, -100, 32767, 100}, 96, 0x5777},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WmfSurface surface(c.lpi);
        const auto bytes = surface.placeableFile(c.bounds);
        ASSERT_TRUE(bytes);
        const WmfFile f = WmfFile::read(*bytes);
        EXPECT_EQ(f.bounds[0], c.bounds.left);
        EXPECT_EQ(f.bounds[1], c.bounds.top);
        EXPECT_EQ(f.bounds[2], c.bounds.right);
        EXPECT_EQ(f.bounds[3], c.bounds.bottom);
        EXPECT_EQ(f.unitsPerInch, c.lpi);
        EXPECT_EQ(WmfFile::u16(*bytes, 20), c.checksum);
    }
}

// Pictures beyond 16 bits shrink by the smallest whole factor that fits and keep their size in
// inches through the units per inch.
TEST(WmfSurfaceScale, SmallestFactorThatFits)
{
    struct Case {
        const char* name;
        int far;
        int k;
        int unitsPerInch;
        int farWritten;
    };
    const Case cases[] = {
        {"fits", 32767, 1, 96, 32767},
        {"oneOver", 32768, 2, 48, 16384},
        {"thirtyInchesAt2400", 72000, 3, 32, 24000},
        {"factorNotDividingLpi", 5 * 32767, 5, 19, 32767},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WmfSurface surface(96);
        surface.setMapping({MapMode::Anisotropic, {0, 0}, {c.far, c.far}, {}, {1, 1}});
        surface.moveTo({0, 0});
        surface.lineTo({c.far, -c.far});
        const WRect bounds{0, -c.far, c.far, 0};
        EXPECT_EQ(surface.scaleFactor(bounds), c.k);
        const WmfFile f = written(surface, bounds);
        EXPECT_EQ(f.unitsPerInch, c.unitsPerInch);
        EXPECT_EQ(f.bounds[2], c.farWritten);
        const WmfRecord* line = first(f, META_LINETO);
        ASSERT_TRUE(line);
        EXPECT_EQ(line->words[0], -c.farWritten); // y, then x
        EXPECT_EQ(line->words[1], c.farWritten);
        const WmfRecord* extent = first(f, META_SETWINDOWEXT);
        ASSERT_TRUE(extent);
        EXPECT_EQ(extent->words[1], c.farWritten);
    }
}

TEST(WmfSurfaceScale, RefusesWhenLessThanOneUnitPerInchWouldRemain)
{
    WmfSurface surface(24);
    surface.lineTo({1 << 30, 0});
    EXPECT_FALSE(surface.placeableFile({0, 0, 1 << 30, 10}));
}

// Playback reselects the objects of a saved state on restore, so they must live until then.
TEST(WmfSurfaceObjects, NeverDeletesAnObjectAStateStillSelects)
{
    WmfSurface surface(96);
    surface.selectPen({PenStyle::Solid, 2, RGBColor(255, 0, 0)});
    const int token = surface.save();
    surface.selectPen({PenStyle::Solid, 3, RGBColor(0, 255, 0)});
    surface.selectPen({PenStyle::Dotted, 0, RGBColor(0, 0, 255)});
    surface.selectBrush(WBrush::hollow());
    surface.restore(token);
    surface.lineTo({5, 5});

    // Slot 0 holds the saved red pen, so it is never deleted; the green pen goes when the blue one
    // replaces it; the blue pen and the brush go when the restore leaves them unselected.
    const WmfFile f = written(surface, {0, 0, 10, 10});
    std::vector<int> deleted;
    bool restored = false;
    for (const WmfRecord& r : f.records) {
        if (r.function == META_RESTOREDC) {
            EXPECT_EQ(r.words[0], -1);
            EXPECT_EQ(deleted, std::vector<int>{1}) << "objects deleted before the restore";
            restored = true;
        }
        if (r.function == META_DELETEOBJECT)
            deleted.push_back(r.words[0]);
    }
    EXPECT_TRUE(restored);
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 1}));
    EXPECT_EQ(f.objects, 3);
}
