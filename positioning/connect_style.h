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
inline constexpr CsField CS_LINE_KIND{0, 4};      // A: shape of the drops (LINE_*)
inline constexpr CsField CS_STEM_KIND{4, 4};      // B: form of the bus (BUS_*)
inline constexpr CsField CS_STEM_SIDE{8, 4};      // C: where the stem leaves the parent (STEM_*)
inline constexpr CsField CS_CHILD_ANCHOR{12, 5};  // D: anchor code on a subordinate (ANCHOR_*)
inline constexpr CsField CS_PARENT_ANCHOR{17, 5}; // E: anchor code on the parent
inline constexpr CsField CS_ARRANGE{22, 4};       // placement of the parent (ARRANGE_*)
inline constexpr CsField CS_CHILD_ALIGN{26, 3};   // ALIGN_*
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

// Arrangements (CS_ARRANGE): where the parent stands against its row or column. What 1-6 mean
// differs by family; the names follow the row families.
inline constexpr unsigned ARRANGE_CENTRED = 0;  // over the centre of the row or column
inline constexpr unsigned ARRANGE_NEAREST = 1;  // over the subordinate nearest the centre (three or more)
inline constexpr unsigned ARRANGE_WIDEN = 2;    // centred, and at least as wide (side columns: high)
inline constexpr unsigned ARRANGE_BEFORE = 3;   // D4 before the row; columns: beside its left, by stem side
inline constexpr unsigned ARRANGE_AT_FIRST = 4; // over the first; columns: its anchor D4 left of the column
inline constexpr unsigned ARRANGE_AFTER = 5;    // D4 after the row; columns: beside its right, by stem side
inline constexpr unsigned ARRANGE_AT_LAST = 6;  // over the last; columns: its anchor D4 right of the column
inline constexpr unsigned ARRANGE_ENCLOSE = 7;  // the parent encloses its subordinates

// Child alignments (CS_CHILD_ALIGN): what lies on the alignment line, across a row (top, middle,
// bottom) or along a column (left, middle, right); 6 and 7 act as ALIGN_BODY_START.
inline constexpr unsigned ALIGN_BODY_START = 0;
inline constexpr unsigned ALIGN_BODY_MIDDLE = 1;
inline constexpr unsigned ALIGN_BODY_END = 2;
inline constexpr unsigned ALIGN_TREE_START = 3; // of the sub-tree extent
inline constexpr unsigned ALIGN_TREE_MIDDLE = 4;
inline constexpr unsigned ALIGN_TREE_END = 5;

// Stem sides (CS_STEM_SIDE, C): where the stem runs from the parent anchor P to the stem end S.
inline constexpr unsigned STEM_NONE = 0;         // S = P, no stem (also above 8)
inline constexpr unsigned STEM_CENTRE = 1;       // down to D5 above the highest sub-tree
inline constexpr unsigned STEM_LEFT = 2;         // to D6 left of the parent's body
inline constexpr unsigned STEM_RIGHT = 3;        // to D6 right of the parent's body
inline constexpr unsigned STEM_TO_FIRST = 4;     // to (xMin, yFlat) of the subordinates' anchors
inline constexpr unsigned STEM_TO_LAST = 5;      // to (xMax, yFlat)
inline constexpr unsigned STEM_DOWN_TO_FLAT = 6; // down to yFlat
inline constexpr unsigned STEM_PAST_RIGHT = 7;   // across to D6 right of the subordinates
inline constexpr unsigned STEM_PAST_LEFT = 8;    // across to D6 left of the subordinates

// Bus forms (CS_STEM_KIND, B): the line along the subordinates' anchors Q.
inline constexpr unsigned BUS_NONE = 0;           // (also above 5)
inline constexpr unsigned BUS_ACROSS_STEM = 1;    // horizontal at S.y over S and every Q
inline constexpr unsigned BUS_DOWN_FROM_STEM = 2; // vertical from S down to the lowest Q
inline constexpr unsigned BUS_ACROSS_FLAT = 3;    // horizontal at yFlat from xMin to xMax
inline constexpr unsigned BUS_DOWN_NARROW = 4;    // vertical at xNarrow from yMin to yMax
inline constexpr unsigned BUS_ALONG_STEM = 5;     // vertical at S.x over S and every Q

// Line kinds (CS_LINE_KIND, A): the drop from the bus to each connected subordinate's anchor Q.
inline constexpr unsigned LINE_NONE = 0;       // no drops (also above 4)
inline constexpr unsigned LINE_VERTICAL = 1;   // vertical from (Q.x, S.y)
inline constexpr unsigned LINE_HORIZONTAL = 2; // horizontal from (S.x, Q.y)
inline constexpr unsigned LINE_STRAIGHT = 3;   // straight from S
inline constexpr unsigned LINE_LEAF_RUNS = 4;  // vertical, but a run of leaves hangs horizontally from
                                               // a stem of its own D6 left of its bodies

// Anchor codes (CS_CHILD_ANCHOR, CS_PARENT_ANCHOR): points on a body inside its border and margins;
// ANCHOR_CENTRE and above the body's centre.
inline constexpr unsigned ANCHOR_TOP_LEFT = 0;
inline constexpr unsigned ANCHOR_TOP_RIGHT = 1;
inline constexpr unsigned ANCHOR_BOTTOM_RIGHT = 2;
inline constexpr unsigned ANCHOR_BOTTOM_LEFT = 3;
inline constexpr unsigned ANCHOR_TOP_MIDDLE = 4;
inline constexpr unsigned ANCHOR_RIGHT_MIDDLE = 5;
inline constexpr unsigned ANCHOR_BOTTOM_MIDDLE = 6;
inline constexpr unsigned ANCHOR_LEFT_MIDDLE = 7;
inline constexpr unsigned ANCHOR_CENTRE = 8;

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
inline int widthToLogical(std::int16_t code, int lpi)
{
    return code < 0 ? 0 : widthToDevice(code, static_cast<unsigned>(lpi));
}

// Border width and text margins of a body, in logical units: what anchor points and the Center
// text rectangle are measured from.
struct BodyInsets {
    int border = 0; // b
    int left = 0;   // L
    int right = 0;  // R
    int top = 0;    // T
    int bottom = 0; // Bm

    static BodyInsets of(const WLayout& layout, int lpi)
    {
        return {widthToLogical(layout.m_borderWidth, lpi), layoutMeasure(layout, M_LEFT, lpi),
                layoutMeasure(layout, M_RIGHT, lpi), layoutMeasure(layout, M_TOP, lpi),
                layoutMeasure(layout, M_BOTTOM, lpi)};
    }
};

// The body centre: x = (right - left) / 2 + left, y likewise, halving with truncation toward zero.
// This, the insets and the anchor points are inline: connection lines take them for every
// subordinate.
inline WPoint bodyCentre(const WRect& body)
{
    return {(body.right - body.left) / 2 + body.left, (body.bottom - body.top) / 2 + body.top};
}

// Anchor point `code` on a body rectangle:
//   0 (left + L + b, top + T + b)      1 (right - R - b, top + T + b)
//   2 (right - R - b, bottom - Bm - b) 3 (left + L + b, bottom - Bm - b)
//   4 (centre x, top + T + b)          5 (right - R - b, centre y)
//   6 (centre x, bottom - Bm - b)      7 (left + L + b, centre y)
//   8 and above: the centre (bodyCentre).
inline WPoint anchorPoint(const WRect& body, unsigned code, const BodyInsets& in)
{
    const int left = body.left + in.left + in.border;
    const int right = body.right - in.right - in.border;
    const int top = body.top + in.top + in.border;
    const int bottom = body.bottom - in.bottom - in.border;
    const WPoint c = bodyCentre(body);
    switch (code) {
    case ANCHOR_TOP_LEFT:
        return {left, top};
    case ANCHOR_TOP_RIGHT:
        return {right, top};
    case ANCHOR_BOTTOM_RIGHT:
        return {right, bottom};
    case ANCHOR_BOTTOM_LEFT:
        return {left, bottom};
    case ANCHOR_TOP_MIDDLE:
        return {c.x, top};
    case ANCHOR_RIGHT_MIDDLE:
        return {right, c.y};
    case ANCHOR_BOTTOM_MIDDLE:
        return {c.x, bottom};
    case ANCHOR_LEFT_MIDDLE:
        return {left, c.y};
    default:
        return c;
    }
}
// The same for a box, with the insets of its layout (the bare body rectangle without a layout).
WPoint anchorPoint(const WDiagElement& box, unsigned code, int lpi);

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
