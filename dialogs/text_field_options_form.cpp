/*
 * Holds a working copy of one field placement's settings while they are edited and writes it back
 * in one step. The constructor copies the field and builds the format list of its kind; the
 * setters then change only the copy. The two number edits stay as text, so refusal() can judge
 * what was typed, and applyTo() reads the same texts again by the same rules. The caller's field
 * is not touched before applyTo().
 */
#include "dialogs/text_field_options_form.h"

#include "model/strings.h"

#include "model/date_text.h"
#include "model/intl_settings.h"

namespace {
// Relies on the texts having consecutive ids: a count of 4 reads first to first + 3.
void addTexts(std::vector<std::string>& out, int first, int count)
{
    for (int id = first; id < first + count; ++id)
        out.emplace_back(LoadString(id));
}
} // namespace

// A sign, a space or a decimal point makes the text unreadable. An empty text gives 0 under
// MAX_CHARS_RULE but nullopt under SPACES_RULE.
std::optional<int> ReadNumberText(const std::string& text, const NumberEditRule& rule)
{
    if (text.empty())
        return rule.emptyIsZero ? std::optional<int>(0) : std::nullopt;
    // Leading zeros count as digits, so "0012" is too long for either rule. The length limit also
    // keeps the sum below from overflowing: three digits give at most 999.
    if (text.size() > static_cast<std::size_t>(rule.maxDigits))
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // "42" gives 4 first, then 4 * 10 + 2 = 42.
        value = value * 10 + (c - '0');
    }
    if (value < rule.minimum || value > rule.maximum)
        return std::nullopt;
    return value;
}

// Writes a value so that ReadNumberText() reads it back under the same rule: 0 becomes "" for Max
// Chars and "0" for Spaces.
std::string NumberText(int value, const NumberEditRule& rule)
{
    return value == 0 && rule.emptyIsZero ? std::string() : std::to_string(value);
}

TextFieldOptionsForm::TextFieldOptionsForm(const WTextLayout& field, const WIntlSettings& intl)
    : m_formatCode(field.m_formatCode), m_prefix(field.m_prefix), m_suffix(field.m_suffix),
      m_options(field.m_options), m_spacesText(NumberText(field.m_spaces, SPACES_RULE)),
      m_maxCharsText(NumberText(field.m_maxChars, MAX_CHARS_RULE)), m_widths(field.m_widths)
{
    // The default text takes index 0, so an index in the list is also the format code that gets
    // stored.
    m_formats.emplace_back(LoadString(str::FORMAT_DEFAULT_TEXT));
    switch (field.m_fieldKind) {
    case FK_OUTLINE:
        addTexts(m_formats, str::OUTLINE_FORMAT_FIRST, 4);
        break;
    case FK_COUNTER:
        addTexts(m_formats, str::COUNTER_FORMAT_FIRST, 4);
        break;
    case FK_DATE:
        // Styles count from 1 because index 0 is the default; entry n shows the sample date in
        // style n.
        for (int style = 1; style <= DATE_STYLE_COUNT; ++style)
            m_formats.push_back(FormatDateText(DATE_SAMPLE_TEXT, style, intl, 1));
        break;
    default:
        break;
    }
    m_hasFormats = m_formats.size() > 1;
}

// An index outside the list leaves the earlier choice in place.
void TextFieldOptionsForm::setFormatIndex(int index)
{
    if (index >= 0 && static_cast<std::size_t>(index) < m_formats.size())
        m_formatCode = index;
}

void TextFieldOptionsForm::setOption(std::uint16_t bit, bool on)
{
    m_options = static_cast<std::uint16_t>(on ? m_options | bit : m_options & ~bit);
}

void TextFieldOptionsForm::setAlignment(int alignment)
{
    if (alignment < 0 || alignment > 2)
        return;
    // The old alignment bits are cleared first; setting 2 over an old 1 would otherwise give 3.
    m_options = static_cast<std::uint16_t>((m_options & ~TL_ALIGN_MASK) | (alignment << TL_ALIGN_SHIFT));
}

TextFieldOptionsForm::Enabling TextFieldOptionsForm::enabling() const
{
    Enabling e;
    e.format = m_hasFormats;
    const bool automatic = option(TL_AUTO_WIDTH);
    e.spaces = automatic;
    e.truncation = automatic && !m_maxCharsText.empty() && m_maxCharsText != "0";
    e.manual = !automatic;
    return e;
}

TextFieldOptionsForm::Refusal TextFieldOptionsForm::refusal() const
{
    // Both edits are enabled together, so the Spaces flag stands for Max Chars too. When neither
    // reads, Spaces is reported.
    const bool enabled = enabling().spaces;
    if (enabled && !ReadNumberText(m_spacesText, SPACES_RULE))
        return Refusal::Spaces;
    if (enabled && !ReadNumberText(m_maxCharsText, MAX_CHARS_RULE))
        return Refusal::MaxChars;
    return Refusal::None;
}

void TextFieldOptionsForm::applyTo(WTextLayout& field) const
{
    field.m_prefix = m_prefix;
    field.m_suffix = m_suffix;
    field.m_options = m_options;
    field.m_formatCode = static_cast<std::uint8_t>(m_formatCode);
    // A text that does not read leaves the stored number alone, which can happen in Manual, where
    // refusal() lets it pass.
    if (const std::optional<int> spaces = ReadNumberText(m_spacesText, SPACES_RULE))
        field.m_spaces = static_cast<std::uint8_t>(*spaces);
    if (const std::optional<int> maxChars = ReadNumberText(m_maxCharsText, MAX_CHARS_RULE))
        field.m_maxChars = static_cast<std::uint16_t>(*maxChars);
    field.m_widths = m_widths;
}
