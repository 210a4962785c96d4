#pragma once
#include "model/wmeasurement.h"
#include "model/wtextlayout.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class UserPrompts;
struct WIntlSettings;

// What Text Field Options takes from the program besides the field.
struct TextFieldSetup {
    const WIntlSettings* intl = nullptr; // the date texts of the Format list; null: the defaults
    bool centerDialogs = false;          // the CenterDialogs preference
    unsigned unit = UNIT_INCH;           // the unit the widths are shown in (inch or centimetre)
    UserPrompts* prompts = nullptr;      // where a refused number is reported; null: not reported
};

// The whole-number edits Spaces and Max Chars: their limits (the edits, CNumberEdit, step within
// them).
struct NumberEditRule {
    int maxDigits;
    int minimum;
    int maximum;
    bool emptyIsZero; // an empty text means 0, and 0 is shown as an empty text
};
inline constexpr NumberEditRule SPACES_RULE{2, 0, WTextLayout::MAX_SPACES, false};
inline constexpr NumberEditRule MAX_CHARS_RULE{3, 0, WTextLayout::MAX_CHARS, true};
// The value of a text (digits only, within the limits), nullopt when it does not read.
std::optional<int> ReadNumberText(const std::string& text, const NumberEditRule& rule);
std::string NumberText(int value, const NumberEditRule& rule);

// Everything Text Field Options decides for one field's placement, without widgets: the Format
// list of the field's kind, which controls Automatic and Manual enable, the Spaces and Max Chars
// checks with their messages, and what OK stores. The widths arrive already read (the edits parse
// them); the rest as typed.
class TextFieldOptionsForm {
public:
    enum class Refusal { None, Spaces, MaxChars };
    struct Enabling {
        bool format = false;     // the Format label and list
        bool spaces = false;     // Spaces and Max Chars with their spins (Automatic)
        bool truncation = false; // the two truncation boxes (Automatic, Max Chars neither empty nor "0")
        bool manual = false;     // the three widths, their spins and labels, the alignment buttons
        friend bool operator==(const Enabling&, const Enabling&) = default;
    };

    TextFieldOptionsForm(const WTextLayout& field, const WIntlSettings& intl);

    // "(default)" and the styles of the field's kind; only "(default)" for a kind without styles.
    const std::vector<std::string>& formatEntries() const { return m_formats; }
    int formatIndex() const { return m_formatCode; }
    void setFormatIndex(int index);

    const std::string& prefix() const { return m_prefix; }
    const std::string& suffix() const { return m_suffix; }
    void setPrefix(std::string text) { m_prefix = std::move(text); }
    void setSuffix(std::string text) { m_suffix = std::move(text); }
    bool option(std::uint16_t bit) const { return m_options & bit; }
    // One of the TL_ flag bits (the check boxes and Automatic / Manual).
    void setOption(std::uint16_t bit, bool on);
    int alignment() const { return (m_options & TL_ALIGN_MASK) >> TL_ALIGN_SHIFT; }
    void setAlignment(int alignment); // 0 left, 1 centre, 2 right

    const std::string& spacesText() const { return m_spacesText; }
    const std::string& maxCharsText() const { return m_maxCharsText; }
    void setSpacesText(std::string text) { m_spacesText = std::move(text); }
    void setMaxCharsText(std::string text) { m_maxCharsText = std::move(text); }
    const std::array<WMeasurement, 3>& widths() const { return m_widths; }
    void setWidth(std::size_t part, WMeasurement value) { m_widths.at(part) = value; }

    Enabling enabling() const;
    // The first edit OK refuses (its message: 352 Spaces, 366 Max Chars), or None. A disabled edit
    // that does not read is no refusal: it keeps the field's old value.
    Refusal refusal() const;
    // Stores everything into the field; only when refusal() is None.
    void applyTo(WTextLayout& field) const;

private:
    std::vector<std::string> m_formats;
    bool m_hasFormats = false;
    int m_formatCode = 0;
    std::string m_prefix;
    std::string m_suffix;
    std::uint16_t m_options = 0;
    std::string m_spacesText;
    std::string m_maxCharsText;
    std::array<WMeasurement, 3> m_widths;
};
