#pragma once
#include "geometry.h"
#include "wdiagelement.h"
#include "wlayoutlist.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class WLayout;

// Match Box Sizes rules (m_heightRule, m_widthRule).
inline constexpr std::uint8_t MATCH_INDEPENDENT = 0;
inline constexpr std::uint8_t MATCH_CHART = 1;        // one group: the whole chart
inline constexpr std::uint8_t MATCH_LEVELS = 2;       // one group per level
inline constexpr std::uint8_t MATCH_SUBORDINATES = 3; // one group per parent; top-level boxes one group
inline constexpr std::uint8_t MATCH_LAYOUTS = 4;      // one group per layout object

// Directions in which text import inserts new boxes (m_insertDirection).
inline constexpr std::uint8_t INSERT_LEFT = 1;
inline constexpr std::uint8_t INSERT_RIGHT = 2;
inline constexpr std::uint8_t INSERT_BELOW = 4;

// Default-layout slots: slot 0 is the Default slot, slots 1..8 the levels 1..8.
inline constexpr std::size_t DEFAULT_SLOT = 0;
inline constexpr std::size_t DEFAULT_SLOT_COUNT = 9;

// The chart settings: everything of a chart that is not a box. Owns the box layouts (in a list
// whose copy-per-box behaviour follows m_copyLayoutPerBox), the border element and the border
// layout, which is no member of the list. Default slots hold counted references into the list.
//
// Destruction discards: slots and the border let go without touching use counts, so the boxes
// that used these layouts must have been discarded (WObNTree::clear) first.
class WTemplate {
public:
    // An empty settings record: no layouts, no fields, no slot set, a border element without layout;
    // the scalar fields have their new-chart values.
    WTemplate();
    WTemplate(const WTemplate&) = delete;
    WTemplate& operator=(const WTemplate&) = delete;
    ~WTemplate();

    // The settings of a chart made without a template file: the layout "Normal" (fields "Name" and
    // "Position", the automatic box fields) in the Default slot, and the border layout
    // "Header Layout" (fields "Title" and "Subtitle", the automatic border fields, page margins 1 in).
    static std::unique_ptr<WTemplate> makeBuiltIn();

    WLayoutList& layouts() { return m_layouts; }
    const WLayoutList& layouts() const { return m_layouts; }

    // Slot 0..8; null when not set. Setting is a counted assignment (adds a use to the new layout,
    // then releases the old one, which may destroy it under copy-per-box).
    WLayout* defaultLayout(std::size_t slot) const { return m_defaultLayouts.at(slot); }
    void setDefaultLayout(std::size_t slot, WLayout* layout);

    WDiagElement& border() { return m_border; }
    const WDiagElement& border() const { return m_border; }
    WLayout* borderLayout() const { return m_borderLayout.get(); }
    // Takes the border layout and assigns it to the border element (counted); null removes it.
    void setBorderLayout(std::unique_ptr<WLayout> layout);

    std::string m_templateName = "Default Template";
    std::uint16_t m_copyLayoutPerBox = 0;
    std::array<WColor, 16> m_customColors = filledColors();
    std::vector<std::string> m_fieldNames;
    std::vector<std::string> m_borderFieldNames;
    std::uint8_t m_heightRule = MATCH_INDEPENDENT;
    std::uint8_t m_widthRule = MATCH_INDEPENDENT;
    std::uint16_t m_matchScope = 0; // 0 current view, 1 entire chart
    std::uint8_t m_pageFlags = 0;
    std::uint8_t m_insertDirection = INSERT_LEFT;

private:
    static std::array<WColor, 16> filledColors();

    WLayoutList m_layouts;
    std::array<WLayout*, DEFAULT_SLOT_COUNT> m_defaultLayouts{};
    std::unique_ptr<WLayout> m_borderLayout; // declared before m_border, which refers to it
    WDiagElement m_border;
};
