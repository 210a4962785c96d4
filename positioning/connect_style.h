#pragma once
#include "model/geometry.h"
#include "model/wlayout.h"
#include "model/wmeasurement.h"

#include <cstdint>

class WDiagElement;

// The connection style word of a layout (m_connectStyle) read field by field, the anchor points on
// a box body, and the unit conversions that placement, matching and connection lines share.

// One field of the style word: `bits` bits starting at bit `shift`.
struct CsField {
    unsigned shift;
    unsigned bits;
};
inline constexpr CsField CS_LINE_KIND{0, 4};      // A: shape of the drops
inline constexpr CsField CS_STEM_KIND{4, 4};      // B: form of the bus
inline constexpr CsField CS_STEM_SIDE{8, 4};      // C: where the stem leaves the parent
inline constexpr CsField CS_CHILD_ANCHOR{12, 5};  // D: anchor code on a subordinate
inline constexpr CsField CS_PARENT_ANCHOR{17, 5}; // E: anchor code on the parent
inline constexpr CsField CS_ARRANGE{22, 4};       // placement of the parent; 7 encloses
inline constexpr CsField CS_CHILD_ALIGN{26, 3};
inline constexpr CsField CS_FAMILY{29, 3};

constexpr unsigned csGet(std::uint32_t word, CsField field)
{
    return (word >> field.shift) & ((1u << field.bits) - 1u);
}
// The word with `field` replaced by the low bits of value; the other fields unchanged.
constexpr std::uint32_t csSet(std::uint32_t word, CsField field, unsigned value)
{
    const std::uint32_t mask = ((1u << field.bits) - 1u) << field.shift;
    return (word & ~mask) | ((static_cast<std::uint32_t>(value) << field.shift) & mask);
}

// Arrangement families (CS_FAMILY).
inline constexpr unsigned FAMILY_ROW = 0;          // row below the parent
inline constexpr unsigned FAMILY_COLUMN = 1;       // column below the parent
inline constexpr unsigned FAMILY_LEAF_COLUMNS = 2; // row below, runs of leaves stacked in columns
inline constexpr unsigned FAMILY_RIGHT_COLUMN = 3; // column to the right of the parent
inline constexpr unsigned FAMILY_LEFT_COLUMN = 4;  // column to the left of the parent

inline constexpr unsigned ARRANGE_ENCLOSE = 7; // the parent encloses its subordinates

// Stem sides (CS_STEM_SIDE) used by placement; connection lines know codes 0..8.
inline constexpr unsigned STEM_NONE = 0;
inline constexpr unsigned STEM_CENTRE = 1;
inline constexpr unsigned STEM_LEFT = 2;
inline constexpr unsigned STEM_RIGHT = 3;

// All fields of one style word.
struct ConnectStyle {
    unsigned lineKind = 0;     // A
    unsigned stemKind = 0;     // B
    unsigned stemSide = 0;     // C
    unsigned childAnchor = 0;  // D
    unsigned parentAnchor = 0; // E
    unsigned arrange = 0;
    unsigned childAlign = 0;
    unsigned family = 0;

    static constexpr ConnectStyle of(std::uint32_t word)
    {
        return {csGet(word, CS_LINE_KIND),    csGet(word, CS_STEM_KIND),     csGet(word, CS_STEM_SIDE),
                csGet(word, CS_CHILD_ANCHOR), csGet(word, CS_PARENT_ANCHOR), csGet(word, CS_ARRANGE),
                csGet(word, CS_CHILD_ALIGN),  csGet(word, CS_FAMILY)};
    }
};

// A measurement in logical units: (value × lpi + 1270) / 2540, truncating (WMeasurement's own).
inline int measureToLogical(WMeasurement m, int lpi)
{
    return m.toLogical(static_cast<unsigned>(lpi));
}
// m_measures[index] of a layout in logical units; index must be below M_COUNT.
inline int layoutMeasure(const WLayout& layout, std::size_t index, int lpi)
{
    return measureToLogical(layout.m_measures[index], lpi);
}

// A width code (half points) in logical units: 0 for -1 (no line) and for 0 (hairline), else
// (code × lpi + 72) / 144, truncating. Never negative for a stored code (-1..32767).
int widthToLogical(std::int16_t code, int lpi);

// Border width and text margins of a body, in logical units: what anchor points and the Center
// text rectangle are measured from.
struct BodyInsets {
    int border = 0; // b
    int left = 0;   // L
    int right = 0;  // R
    int top = 0;    // T
    int bottom = 0; // Bm

    static BodyInsets of(const WLayout& layout, int lpi);
};

// Anchor point `code` on a body rectangle:
//   0 (left + L + b, top + T + b)      1 (right - R - b, top + T + b)
//   2 (right - R - b, bottom - Bm - b) 3 (left + L + b, bottom - Bm - b)
//   4 (centre x, top + T + b)          5 (right - R - b, centre y)
//   6 (centre x, bottom - Bm - b)      7 (left + L + b, centre y)
//   8 and above: the centre.
// Centre x = (right - left) / 2 + left, centre y likewise, halving with truncation toward zero.
WPoint anchorPoint(const WRect& body, unsigned code, const BodyInsets& insets);
// The same for a box, with the insets of its layout (the bare body rectangle without a layout).
WPoint anchorPoint(const WDiagElement& box, unsigned code, int lpi);
// The body centre with the halving above.
WPoint bodyCentre(const WRect& body);

// Spacing of a parent's layout in logical units.
struct Spacing {
    int d1 = 0; // M_SUB_DISTANCE: parent to subordinates
    int d2 = 0; // M_SUB_HGAP: between neighbouring subordinates, horizontally
    int d3 = 0; // M_SUB_VGAP: between neighbouring subordinates, vertically; compaction clearance
    int d4 = 0; // M_OFFSET: offset of the parent (arrangements 3-6)
    int d5 = 0; // M_VSTEM: vertical stem distance
    int d6 = 0; // M_HSTEM: horizontal stem distance

    static Spacing of(const WLayout& layout, int lpi);
};
