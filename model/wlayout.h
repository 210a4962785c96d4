#pragma once
#include "geometry.h"
#include "wmeasurement.h"
#include "wtextlayout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class WLayoutList;

// Zones of a layout, top to bottom; Above and Below lie outside the box body.
inline constexpr int ZONE_ABOVE = 0;
inline constexpr int ZONE_TOP = 1;
inline constexpr int ZONE_CENTER = 2;
inline constexpr int ZONE_BOTTOM = 3;
inline constexpr int ZONE_BELOW = 4;
inline constexpr int ZONE_COUNT = 5;

// Groups of a line.
inline constexpr int GROUP_LEFT = 0;
inline constexpr int GROUP_CENTER = 1;
inline constexpr int GROUP_RIGHT = 2;

// Arrangement words (stored): a field code n >= 0 (chart text field n) or -1..-4 (automatic field
// -c-1), or one of these markers.
inline constexpr std::int16_t AR_NEXT_GROUP = -21;
inline constexpr std::int16_t AR_ZONE_END = -22;
inline constexpr std::int16_t AR_LINE_END = -24;
inline constexpr std::int16_t AR_NONE = -25;   // returned by lookups that find nothing; never stored
inline constexpr std::int16_t AR_HIDDEN = -26; // the next word is a field placed there but hidden
inline constexpr int AR_LAST_LINE = 0x7FFF;    // a line number past every line: appends to the zone

inline constexpr int AUTO_FIELD_COUNT = 4; // codes -1..-4

// Measures (m_measures). For the chart border's layout indices 8..11 are the page margins.
inline constexpr std::size_t M_LEFT = 0;
inline constexpr std::size_t M_RIGHT = 1;
inline constexpr std::size_t M_TOP = 2;
inline constexpr std::size_t M_BOTTOM = 3;
inline constexpr std::size_t M_ABOVE = 4;
inline constexpr std::size_t M_TOP_MIDDLE = 5;
inline constexpr std::size_t M_BOTTOM_MIDDLE = 6;
inline constexpr std::size_t M_BELOW = 7;
inline constexpr std::size_t M_MIN_WIDTH = 8;
inline constexpr std::size_t M_MIN_HEIGHT = 9;
inline constexpr std::size_t M_SUB_DISTANCE = 10;
inline constexpr std::size_t M_SUB_HGAP = 11;
inline constexpr std::size_t M_SUB_VGAP = 12;
inline constexpr std::size_t M_OFFSET = 13;
inline constexpr std::size_t M_VSTEM = 14;
inline constexpr std::size_t M_HSTEM = 15;
inline constexpr std::size_t M_COUNT = 16;
inline constexpr std::size_t M_PAGE_LEFT = 8;
inline constexpr std::size_t M_PAGE_RIGHT = 9;
inline constexpr std::size_t M_PAGE_TOP = 10;
inline constexpr std::size_t M_PAGE_BOTTOM = 11;

// m_sizeFlags bits.
inline constexpr std::uint8_t SZ_AUTO_WIDTH = 0x01;
inline constexpr std::uint8_t SZ_AUTO_HEIGHT = 0x02;
inline constexpr std::uint8_t SZ_FIXED_RATIO = 0x04;
inline constexpr std::uint8_t SZ_PUSH_ABOVE = 0x08;
inline constexpr std::uint8_t SZ_PUSH_BELOW = 0x10;
inline constexpr std::uint8_t SZ_NO_OVERLAP = 0x20;

// m_shape: bits 0-5 the shape, bit 6 transparent (no fill).
inline constexpr std::uint16_t SH_RECTANGLE = 0;
inline constexpr std::uint16_t SH_ROUNDED = 1;
inline constexpr std::uint16_t SH_ELLIPSE = 2;
inline constexpr std::uint16_t SH_SHAPE_MASK = 0x003F;
inline constexpr std::uint16_t SH_TRANSPARENT = 0x0040;

// Width codes (m_lineWidth, m_borderWidth): half points, with -1 no line and 0 the thinnest line.
inline constexpr std::int16_t WIDTH_NONE = -1;
inline constexpr std::int16_t WIDTH_HAIRLINE = 0;
// The codes the editor offers, in its order.
inline constexpr std::array<std::int16_t, 10> WIDTH_CODES{-1, 0, 1, 2, 3, 4, 6, 8, 12, 16};
// Drawn width in device units: (code × lpi + 72) / 144, truncating. Meaningful for codes >= 0.
constexpr int widthToDevice(std::int16_t code, unsigned lpi)
{
    return static_cast<int>((static_cast<long long>(code) * lpi + 72) / 144);
}

// Shadow styles (m_shadow) in the editor's order; bits 0-2 depth step, bits 6-7 direction.
inline constexpr std::array<std::uint8_t, 13> SHADOW_STYLES{0x00, 0x83, 0x84, 0x85, 0xC3, 0xC4, 0xC5,
                                                            0x03, 0x04, 0x05, 0x43, 0x44, 0x45};

// Connection style word: child alignment in bits 26-28, orientation family in bits 29-31,
// arrangement kind in bits 22-25 (CS_KIND_ENCLOSE: the box encloses its subordinates).
inline constexpr std::uint32_t CS_CHILD_ALIGN_MASK = 0x1C000000;
inline constexpr unsigned CS_CHILD_ALIGN_SHIFT = 26;
inline constexpr std::uint32_t CS_FAMILY_MASK = 0xE0000000;
inline constexpr unsigned CS_FAMILY_SHIFT = 29;
inline constexpr std::uint32_t CS_KIND_MASK = 0x03C00000;
inline constexpr unsigned CS_KIND_SHIFT = 22;
inline constexpr std::uint32_t CS_KIND_ENCLOSE = 7;
// The style words the editor offers (without the child-alignment bits), in its order.
extern const std::array<std::uint32_t, 63> CONNECT_STYLES;

// Which set of automatic fields a layout carries.
enum class AutoFieldSet { Box, Border };

// Where a field sits in a layout's arrangement. Lines are numbered per zone counting only lines that
// hold a visible field; positions count only the visible fields of the group. A hidden field reports
// the numbers a visible field would have at its place.
struct FieldPlace {
    int zone = 0;
    int line = 0;
    int group = 0;
    int position = 0;
    bool hidden = false;
    bool alone = false; // no other visible field on its line
    friend bool operator==(const FieldPlace&, const FieldPlace&) = default;
};

enum class Step { Up, Down, Left, Right };
// Border layouts never keep a field in the Center zone: a vertical step landing there steps again.
enum class CenterZone { Allowed, Skipped };

// A named box style: shape, lines, colours, sizes and spacing, and for every text field its
// placement (m_fieldLayouts, m_autoLayouts) and position in the arrangement. Boxes and default-
// layout slots refer to a layout by counted pointer; a list (WLayoutList) owns it. Measuring the
// zones needs a drawing surface and is done by the sizing code, which fills m_zoneHeight and
// m_zoneLines.
class WLayout {
public:
    WLayout() = default;
    // Copies every field (name and use count too) with deep copies of the three arrays. The copy
    // belongs to no list.
    WLayout(const WLayout& other) = default;
    WLayout& operator=(const WLayout& other) = default;
    ~WLayout() = default;

    // Counted references. releaseUse brings the count down by one (never below 0); when it goes
    // from 1 to 0 and the owning list has copy-per-box on, the layout is removed from its list and
    // destroyed, so `layout` must not be used after the call.
    void addUse() { ++m_useCount; }
    static void releaseUse(WLayout* layout);
    // The list that owns this layout, or null (the border layout, a working copy).
    WLayoutList* owner() const { return m_owner.list; }

    // For field numbers from the current size of m_fieldLayouts up to count - 1: a new field
    // layout of `kind`, placed as a new line at the end of `zone`, in `group`, hidden or not.
    void addFields(std::size_t count, std::uint8_t kind, int zone, int group, bool hidden);
    // Adds the automatic fields of `set` unless the layout has them already (m_autoLayouts set).
    void addAutoFields(AutoFieldSet set);

    // The field layout of code (n >= 0 or -1..-4), or null when the layout has none for it.
    WTextLayout* fieldLayout(int code);
    const WTextLayout* fieldLayout(int code) const;

    // Arrangement. place() puts `code` into `line` of `zone` (at `position` of `group`) or, when
    // asNewLine is set or the line does not exist, on a new line inserted before `line`
    // (AR_LAST_LINE appends). Refuses (false, unchanged) an invalid zone, group or code and a code
    // that is already placed. Creates the arrangement when absent.
    bool place(int code, int zone, int line, int group, int position, bool asNewLine, bool hidden);
    // Takes `code` out of the arrangement (false when it is not there). The group markers left at
    // the end of its line go too; an emptied line is dropped when dropEmptyLine is set.
    bool remove(int code, bool dropEmptyLine);
    std::optional<FieldPlace> locate(int code) const;
    // The visible field at a place, or AR_NONE.
    int find(int zone, int line, int group, int position) const;
    // Visible fields in a zone, or in one of its lines, or in one group of that line (ANY widens).
    static constexpr int ANY = -1;
    int visibleCount(int zone, int line = ANY, int group = ANY) const;
    // True when the field is marked hidden or not placed at all.
    bool isHidden(int code) const;
    // m_zoneLines[z] = the lines of zone z that hold a visible field.
    void recountZoneLines();

    // One step of the layout editor for a visible field; false (unchanged) when the step is not
    // possible there (first line of zone 0 alone for Up, last position of the right group for
    // Right, a hidden or unplaced field, ...). canStep answers without changing anything.
    bool canStep(int code, Step step) const;
    bool step(int code, Step step, CenterZone center);
    // Marks a placed field hidden or visible where it stands, so showing it again puts it back on
    // its line; false (unchanged) when the field is not placed.
    bool setHidden(int code, bool hidden);
    // Moves a visible field into `group` of its own line: to the group's start when that group lies
    // right of the field's, else to its end. False (unchanged) for a hidden or unplaced field or an
    // invalid group.
    bool moveToGroup(int code, int group);
    // Moves a visible field, keeping its group, onto a new line of its own in `zone`: the zone's
    // first line when the zone lies below the field's, else its last line. The field's old line is
    // dropped when the field was alone on it. False (unchanged) for a hidden or unplaced field or an
    // invalid zone.
    bool moveToZone(int code, int zone);

    // Stored.
    std::string m_name;
    std::uint32_t m_useCount = 0; // 16 bits in chart files
    std::uint32_t m_connectStyle = 0x00108111;
    std::int16_t m_lineWidth = WIDTH_HAIRLINE;
    WColor m_lineColor = COLOR_BLACK;
    std::uint16_t m_shape = SH_RECTANGLE;
    std::int16_t m_borderWidth = WIDTH_HAIRLINE;
    WColor m_borderColor = COLOR_BLACK;
    WColor m_fillColor = COLOR_WHITE;
    WColor m_shadowColor = COLOR_BLACK;
    std::uint8_t m_sizeFlags = SZ_AUTO_WIDTH | SZ_AUTO_HEIGHT | SZ_PUSH_ABOVE | SZ_PUSH_BELOW;
    std::uint8_t m_shadow = 0;
    std::optional<std::vector<WTextLayout>> m_fieldLayouts; // index = field number
    std::optional<std::vector<WTextLayout>> m_autoLayouts;  // index k = code -(k+1)
    std::optional<std::vector<std::int16_t>> m_arrangement;
    std::array<WMeasurement, M_COUNT> m_measures = defaultMeasures();

    // Computed.
    std::array<std::uint16_t, ZONE_COUNT> m_zoneHeight{};
    std::array<std::uint16_t, ZONE_COUNT> m_zoneLines{};
    std::uint16_t m_matchWidth = 0;
    std::uint16_t m_matchHeight = 0;

    static std::array<WMeasurement, M_COUNT> defaultMeasures();

private:
    friend class WLayoutList;
    std::vector<std::int16_t>& arrangement();

    // List membership belongs to the object, not to its value: copies start outside any list.
    struct Owner {
        WLayoutList* list = nullptr;
        Owner() = default;
        Owner(const Owner&) {}
        Owner& operator=(const Owner&) { return *this; }
    };
    Owner m_owner;
};
