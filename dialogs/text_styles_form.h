#pragma once
#include "model/geometry.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

class WLayout;
class WTemplate;

// A check box that can show that the selected styles differ.
enum class TriState { Off, On, Mixed };

// What the Text Styles controls show or were set to. Face, size and colour are unset when the
// selected styles differ (or, read back, when left empty).
struct TextStyleControls {
    TriState hide = TriState::Mixed;
    TriState bold = TriState::Mixed;
    TriState italic = TriState::Mixed;
    TriState underline = TriState::Mixed;
    TriState strikeOut = TriState::Mixed;
    std::optional<std::string> face;
    std::optional<std::uint16_t> size;
    std::optional<WColor> color;
    friend bool operator==(const TextStyleControls&, const TextStyleControls&) = default;
};

// Sets a field's hidden state in a layout: the hidden marker goes in before its code or comes out,
// and the zone line counts follow. A field the arrangement does not hold stays hidden.
void SetFieldHidden(WLayout& layout, int code, bool hidden);

// Everything the Text Styles form decides, without widgets: the field entries (the chart's fields,
// then the automatic "<number>", "<relative number>", "<level>", "<outline number>" for codes −4 …
// −1), which layouts and fields are selected, the combined state of every selected field's style in
// every selected layout (fields without a style take no part), applying, Enlarge and Reduce.
class TextStylesForm {
public:
    struct Field {
        std::string name;
        int code;
    };
    static constexpr std::uint16_t MAX_SIZE = 999;

    explicit TextStylesForm(WTemplate& settings);

    const std::vector<std::string>& layoutNames() const { return m_layoutNames; }
    const std::vector<Field>& fields() const { return m_fields; }
    // Layouts by name (unknown names are dropped); fields by their codes.
    void selectLayouts(std::set<std::string> names);
    void selectFields(std::set<int> codes);
    const std::set<std::string>& selectedLayouts() const { return m_layouts; }
    const std::set<int>& selectedFields() const { return m_codes; }
    bool canResize() const { return !m_layouts.empty() && !m_codes.empty(); }

    // The combined state of the selection, as the controls show it.
    TextStyleControls state() const;

    // Reads the Size box: empty is no size; a whole number 0..999 is that size; anything else is
    // refused (nullopt with *refused set).
    static std::optional<std::uint16_t> readSize(const std::string& text, bool* refused);

    // Apply and OK: every control that is not mixed or unset changes what differs. True when any
    // style or hidden state changed.
    bool apply(const TextStyleControls& controls);
    // Every selected style grows (or shrinks) by two points within 2..200. True when any changed.
    bool enlarge() { return resize(true); }
    bool reduce() { return resize(false); }

private:
    std::vector<WLayout*> layouts() const;
    bool resize(bool up);

    WTemplate& m_settings;
    std::vector<std::string> m_layoutNames;
    std::vector<Field> m_fields;
    std::set<std::string> m_layouts;
    std::set<int> m_codes;
};
