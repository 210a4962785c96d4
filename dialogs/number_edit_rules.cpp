/*
 * Judges typing in two stages: accepts() filters single characters, while valueOf() reads the
 * whole text. step() chains valueOf(), the range test and textOf(). The range limits only step(),
 * so valueOf() returns 40000 even when the maximum is 32767.
 */
#include "dialogs/number_edit_rules.h"

#include <charconv>

void NumberEditRules::setRange(int minimum, int maximum, bool emptyIsZero)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_emptyIsZero = emptyIsZero;
}

bool NumberEditRules::accepts(char c) const
{
    // Where char is signed, 0xE9 would be negative and pass as a control character without this
    // cast.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 32)
        return true;
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const unsigned cls = digit ? CHARS_DIGITS : letter ? CHARS_LETTERS : CHARS_OTHER;
    return (m_classes & cls) != 0;
}

std::string NumberEditRules::textOf(int value) const
{
    return value == 0 && m_emptyIsZero ? std::string() : std::to_string(value);
}

std::optional<int> NumberEditRules::valueOf(std::string_view text) const
{
    if (text.empty())
        return m_emptyIsZero ? std::optional<int>(0) : std::nullopt;
    // std::from_chars takes a minus but no plus. Once the plus is removed, "+-5" would read as -5,
    // hence the second test.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-')
            return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12a" gives no error but stops early, and "99999999999" overflows an
    // int.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::string> NumberEditRules::step(std::string_view text, int delta) const
{
    const std::optional<int> value = valueOf(text);
    if (!value)
        return std::nullopt;
    // Widened so that a step beyond the largest int is compared, not overflowed.
    const long long next = static_cast<long long>(*value) + delta;
    if (next < m_minimum || next > m_maximum)
        return std::nullopt;
    return textOf(static_cast<int>(next));
}
