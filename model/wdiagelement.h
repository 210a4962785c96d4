#pragma once
#include "geometry.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class WLayout;

// What the last renumbering made a box's automatic texts from, so that the next one rewrites only
// the texts whose inputs changed (model/numbering.cpp). All zero: never numbered.
struct WNumberingRecord {
    // Names the counters of levels 1..level the outline number was made of: never given to another
    // path value, so an equal name means equal counters. 0: never numbered.
    std::uint64_t path = 0;
    std::uint64_t parentPath = 0; // the name of the counters of levels 1..level - 1 it was made under
    std::uint32_t number = 0;
    std::uint32_t counter = 0; // the counter of its own level: the relative number
    std::uint16_t level = 0;
    std::uint8_t styles = 0; // the counter styles of the four fields, two bits each, field k at bit 2k
};

// Mark bits (m_marks), stored in chart files; bits above 0x0200 are always zero.
inline constexpr std::uint16_t MK_INVISIBLE = 0x0001;
inline constexpr std::uint16_t MK_COMANAGE_BOTH = 0x0002;
inline constexpr std::uint16_t MK_COMANAGE_LEFT = 0x0004;
inline constexpr std::uint16_t MK_COMANAGE_RIGHT = 0x0008;
inline constexpr std::uint16_t MK_ASSISTANT = 0x0010;
inline constexpr std::uint16_t MK_DISCONNECT = 0x0020;
inline constexpr std::uint16_t MK_IGNORE_HEIGHT = 0x0040;
inline constexpr std::uint16_t MK_IGNORE_WIDTH = 0x0080;
inline constexpr std::uint16_t MK_PLACE_LEFT = 0x0100; // an assistant placed on the left
inline constexpr std::uint16_t MK_DOTTED_COMANAGER = 0x0200;
inline constexpr std::uint16_t MK_ALL = 0x03FF;

// Placement flags (m_placeFlags), computed by every recalculation.
inline constexpr std::uint8_t PF_ENCLOSES = 0x04; // the box encloses visible subordinates
inline constexpr std::uint8_t PF_LEAF = 0x40; // no subordinates, not collapsed, has a superior, no assistant

// One box of a chart (or the chart border element): its texts, its layout and its marks, plus the
// geometry the positioning engine computes for it. Only m_texts, m_layout and m_marks are stored;
// everything else is rebuilt by every recalculation.
class WDiagElement {
public:
    WDiagElement() = default;
    WDiagElement(const WDiagElement&) = delete;
    WDiagElement& operator=(const WDiagElement&) = delete;
    ~WDiagElement(); // releases the layout (which may destroy it under the copy-per-box rule)

    WLayout* layout() const { return m_layout; }
    // Counted assignment: adds a use to the new layout, then releases the old one. null clears.
    void setLayout(WLayout* layout);
    // Drops the layout pointer without touching its use count: for discarding a whole chart, whose
    // layouts are destroyed by their list anyway.
    void forgetLayout() { m_layout = nullptr; }

    // Text of field n; empty when the box has fewer texts (or none at all). Inline: sizing reads
    // every field of every box through it.
    const std::string& text(std::size_t field) const
    {
        if (!m_texts || field >= m_texts->size())
            return s_noText;
        return (*m_texts)[field];
    }
    // Sets text n, creating m_texts and growing it with empty strings as needed.
    void setText(std::size_t field, std::string text);

    // Stored.
    std::optional<std::vector<std::string>> m_texts; // absent for a box that never had text
    std::uint16_t m_marks = 0;

    // Computed (never stored).
    WRect m_bodyRect;
    WRect m_boxRect;
    WRect m_treeRect;
    WRect m_linkRect;
    WRect m_shadowRect;
    WPoint m_target;
    std::uint16_t m_layer = 0;
    std::uint8_t m_placeFlags = 0;
    WDiagElement* m_coLeft = nullptr;
    WDiagElement* m_coRight = nullptr;
    // Automatic field texts: box outline number, level, relative number, number; for the border
    // date/time, file title, file name.
    std::array<std::string, 4> m_autoTexts;
    WNumberingRecord m_numbered; // what m_autoTexts of a box were made from
    WColor m_background = COLOR_WHITE;

private:
    // What text() answers for a field the box has no text for: a member rather than a local static
    // of text(), so that reading it needs no guard.
    static const std::string s_noText;

    WLayout* m_layout = nullptr; // counted reference
};
