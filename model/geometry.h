#pragma once
#include <algorithm>
#include <cstdint>

// Chart geometry in logical units (1/LPI inch), y growing downwards. Coordinates are 32-bit and
// never wrapped to 16 bits, so large charts lay out correctly; file formats keep their own widths.

struct WPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const WPoint&, const WPoint&) = default;
};

struct WSize {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const WSize&, const WSize&) = default;
};

// (left, top, right, bottom). The empty rectangle has all four members 0; a union with an empty
// rectangle leaves the other operand unchanged.
struct WRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool isNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // No area: right <= left or bottom <= top (a null rectangle is also empty).
    bool isEmpty() const { return right <= left || bottom <= top; }
    WPoint topLeft() const { return {left, top}; }
    void offset(int dx, int dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // Both rectangles have area and overlap (touching edges do not count).
    bool intersects(const WRect& o) const
    {
        return !isEmpty() && !o.isEmpty() && left < o.right && o.left < right && top < o.bottom &&
               o.top < bottom;
    }
    friend bool operator==(const WRect&, const WRect&) = default;
};

// Union with the empty-rectangle rule: an operand without area is ignored.
inline WRect unite(const WRect& a, const WRect& b)
{
    if (a.isEmpty())
        return b.isEmpty() ? WRect{} : b;
    if (b.isEmpty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// COLORREF: red in the low byte, then green, then blue; high byte 0.
using WColor = std::uint32_t;
inline constexpr WColor RGBColor(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
inline constexpr WColor COLOR_WHITE = RGBColor(255, 255, 255);
inline constexpr WColor COLOR_BLACK = 0;
