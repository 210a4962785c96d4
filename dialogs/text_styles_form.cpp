/*
 * Merges the styles of the selected fields in the selected layouts into one set of control states,
 * and writes control states back to them. state(), apply() and resize() walk the same pairs of
 * layout and field code: a pair without a text layout is passed over, and one without a format
 * takes part only in hiding. Layouts are looked up by name on each call, so no layout pointer is
 * kept between calls. Changes go straight into the template given to the constructor, which must
 * outlive the form.
 */
#include "dialogs/text_styles_form.h"

#include "model/layout_management.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"
#include "model/wtextlayout.h"

#include <algorithm>
#include <charconv>

namespace {
// Folds one more value into a combined value: the first sets it, any other that differs marks it.
template <typename T>
void Combine(std::optional<T>& combined, bool& differ, const T& value)
{
    // The first value stays as the reference: sizes 10, 10, 12 leave 10 here with differ set, and
    // state() then reports no size.
    if (!combined)
        combined = value;
    else if (*combined != value)
        differ = true;
}

// Having seen nothing gives Mixed as well, so a control without any style behind it changes
// nothing when it is applied.
TriState Tri(bool any, bool on, bool off)
{
    if (!any)
        return TriState::Mixed;
    return on && off ? TriState::Mixed : (on ? TriState::On : TriState::Off);
}

// On or off as a control says, or nullopt when it is mixed.
std::optional<bool> Wanted(TriState state)
{
    return state == TriState::Mixed ? std::nullopt : std::optional<bool>(state == TriState::On);
}
} // namespace

void SetFieldHidden(WLayout& layout, int code, bool hidden)
{
    // Without an arrangement there is nowhere to put the marker, so the call has no effect.
    if (!layout.m_arrangement)
        return;
    std::vector<std::int16_t>& words = *layout.m_arrangement;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] != code)
            continue;
        // The marker stands directly before the code. Hiding 7 in {5, 7} gives {5, AR_HIDDEN, 7},
        // and showing it again removes index 1. The test for i > 0 keeps the look back inside the
        // vector.
        const bool marked = i > 0 && words[i - 1] == AR_HIDDEN;
        if (hidden && !marked)
            words.insert(words.begin() + static_cast<std::ptrdiff_t>(i), AR_HIDDEN);
        else if (!hidden && marked)
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i - 1));
        // Only the first occurrence is handled. After an insert or erase the words have shifted
        // and i no longer points at the code.
        break;
    }
    // The line counts must be renewed after the words change; this also runs when the code was not
    // found.
    layout.recountZoneLines();
}

// The layout names are taken once, here, and selectLayouts() checks against this list from then
// on.
TextStylesForm::TextStylesForm(WTemplate& settings)
    : m_settings(settings), m_layoutNames(LayoutNames(settings))
{
    // A chart field's code is its index, so the automatic fields take negative codes that cannot
    // clash with it.
    for (std::size_t i = 0; i < settings.m_fieldNames.size(); ++i)
        m_fields.push_back({settings.m_fieldNames[i], static_cast<int>(i)});
    for (const Field& automatic : {Field{"<number>", -4}, Field{"<relative number>", -3},
                                   Field{"<level>", -2}, Field{"<outline number>", -1}})
        m_fields.push_back(automatic);
}

void TextStylesForm::selectLayouts(std::set<std::string> names)
{
    // Unknown names have to go because canResize() only asks whether the set is empty; a leftover
    // name would enable resizing with no layout behind it.
    std::erase_if(names, [this](const std::string& n) {
        return std::find(m_layoutNames.begin(), m_layoutNames.end(), n) == m_layoutNames.end();
    });
    m_layouts = std::move(names);
}

// Codes are not checked here. One that a layout has no text layout for is skipped when the
// selection is walked.
void TextStylesForm::selectFields(std::set<int> codes)
{
    m_codes = std::move(codes);
}

// The layouts come in the sorted order of their names, and a name that is no longer found is left
// out.
std::vector<WLayout*> TextStylesForm::layouts() const
{
    std::vector<WLayout*> found;
    for (const std::string& name : m_layouts) {
        if (WLayout* layout = m_settings.layouts().find(name))
            found.push_back(layout);
    }
    return found;
}

// Each on/off attribute gets two flags, one for on and one for off. A selection with weights 400
// and 700 sets both bold flags, which Tri() turns into Mixed.
TextStyleControls TextStylesForm::state() const
{
    bool anyStyle = false, anyField = false;
    bool hiddenOn = false, hiddenOff = false;
    bool boldOn = false, boldOff = false, italicOn = false, italicOff = false;
    bool underOn = false, underOff = false, strikeOn = false, strikeOff = false;
    std::optional<std::string> face;
    std::optional<std::uint16_t> size;
    std::optional<WColor> color;
    bool faceDiffer = false, sizeDiffer = false, colorDiffer = false;
    for (const WLayout* layout : layouts()) {
        for (int code : m_codes) {
            const WTextLayout* field = layout->fieldLayout(code);
            if (!field)
                continue;
            // Counted before the format is looked at, since a field without a format can still be
            // hidden or shown.
            anyField = true;
            (layout->isHidden(code) ? hiddenOn : hiddenOff) = true;
            const WTextFormat* style = field->formatIfAny();
            if (!style)
                continue;
            anyStyle = true;
            // A weight above 550 counts as bold. apply() uses the same limit, so it compares with
            // the state shown here.
            const WLogFont& font = style->logFont();
            (font.weight > 550 ? boldOn : boldOff) = true;
            (font.italic ? italicOn : italicOff) = true;
            (font.underline ? underOn : underOff) = true;
            (font.strikeOut ? strikeOn : strikeOff) = true;
            Combine(face, faceDiffer, font.faceName);
            Combine(size, sizeDiffer, style->pointSize());
            Combine(color, colorDiffer, style->color());
        }
    }
    TextStyleControls c;
    c.hide = Tri(anyField, hiddenOn, hiddenOff);
    c.bold = Tri(anyStyle, boldOn, boldOff);
    c.italic = Tri(anyStyle, italicOn, italicOff);
    c.underline = Tri(anyStyle, underOn, underOff);
    c.strikeOut = Tri(anyStyle, strikeOn, strikeOff);
    // The face stays unset when the styles differ and also when no style was found; size and
    // colour follow the same rule.
    if (!faceDiffer)
        c.face = face;
    if (!sizeDiffer)
        c.size = size;
    if (!colorDiffer)
        c.color = color;
    return c;
}

// nullopt has two meanings here, told apart by *refused: false for an empty box, true for a text
// that is no valid size.
std::optional<std::uint16_t> TextStylesForm::readSize(const std::string& text, bool* refused)
{
    *refused = false;
    if (text.empty())
        return std::nullopt;
    unsigned value = 0;
    // from_chars skips no spaces and takes no sign for an unsigned value. It stops quietly at the
    // first other character, so the end is checked too: "12pt" reads 12 but is refused. "1000"
    // exceeds MAX_SIZE.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > MAX_SIZE) {
        *refused = true;
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

bool TextStylesForm::apply(const TextStyleControls& controls)
{
    bool changed = false;
    // Calls the setter only for a wanted state that differs from the current one, so applying
    // unchanged controls reports no change.
    auto set = [&changed](bool current, std::optional<bool> wanted, auto&& setter) {
        if (wanted && *wanted != current) {
            setter(*wanted);
            changed = true;
        }
    };
    for (WLayout* layout : layouts()) {
        for (int code : m_codes) {
            WTextLayout* field = layout->fieldLayout(code);
            if (!field)
                continue;
            if (const std::optional<bool> hide = Wanted(controls.hide);
                hide && *hide != layout->isHidden(code)) {
                const bool before = layout->isHidden(code);
                SetFieldHidden(*layout, code, *hide);
                // The state is read again because a field missing from the arrangement keeps its
                // hidden state, and that must not count as a change.
                changed = changed || layout->isHidden(code) != before;
            }
            // From here on only existing formats are changed; a field without one is finished
            // after the hidden state.
            if (!field->formatIfAny())
                continue;
            WTextFormat& style = field->format();
            const WLogFont& font = style.logFont();
            if (controls.face && *controls.face != font.faceName) {
                style.setFaceName(*controls.face);
                changed = true;
            }
            if (controls.color && *controls.color != style.color()) {
                style.setColor(*controls.color);
                changed = true;
            }
            if (controls.size && *controls.size != style.pointSize()) {
                style.setPointSize(*controls.size);
                changed = true;
            }
            set(font.weight > 550, Wanted(controls.bold), [&](bool on) { style.setBold(on); });
            set(font.italic != 0, Wanted(controls.italic), [&](bool on) { style.setItalic(on); });
            set(font.underline != 0, Wanted(controls.underline), [&](bool on) { style.setUnderline(on); });
            set(font.strikeOut != 0, Wanted(controls.strikeOut), [&](bool on) { style.setStrikeOut(on); });
        }
    }
    return changed;
}

bool TextStylesForm::resize(bool up)
{
    bool changed = false;
    for (WLayout* layout : layouts()) {
        for (int code : m_codes) {
            WTextLayout* field = layout->fieldLayout(code);
            if (!field || !field->formatIfAny())
                continue;
            WTextFormat& style = field->format();
            // Each style steps from its own size, so different sizes stay different. Comparing
            // before and after keeps a style already at its limit from counting as changed.
            const std::uint16_t before = style.pointSize();
            up ? style.enlarge() : style.reduce();
            changed = changed || style.pointSize() != before;
        }
    }
    return changed;
}
