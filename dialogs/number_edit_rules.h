#pragma once
#include <optional>
#include <string>
#include <string_view>

// Character classes a whole-number edit may allow (combined as bits).
inline constexpr unsigned CHARS_DIGITS = 1;  // "0".."9"
inline constexpr unsigned CHARS_LETTERS = 2; // ASCII letters
inline constexpr unsigned CHARS_OTHER = 4;   // every other printable character

// What a whole-number edit decides: which typed characters it takes, its value and a spin press.
// At construction it allows no printable character and holds 0..32767 without "empty is zero".
class NumberEditRules {
public:
    void setCharacterClasses(unsigned classes) { m_classes = classes; }
    void setRange(int minimum, int maximum, bool emptyIsZero);
    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    bool emptyIsZero() const { return m_emptyIsZero; }

    // A typed character: control characters (below 32) always pass; any other passes when its
    // class is allowed. Bytes are Windows-1252, so 0x80..0xFF are "other".
    bool accepts(char c) const;
    // The text that shows `value`: its decimal form, or "" for 0 under "empty is zero".
    std::string textOf(int value) const;
    // The value of a text: 0 for "" under "empty is zero", else an optionally signed decimal number
    // (no spaces, nothing after it); nullopt when it is none or does not fit an int.
    std::optional<int> valueOf(std::string_view text) const;
    // A spin press (delta +1 or -1): the new text, or nullopt (beep, the text stays) when the text
    // has no value or the new one leaves minimum..maximum.
    std::optional<std::string> step(std::string_view text, int delta) const;

private:
    unsigned m_classes = 0;
    int m_minimum = 0;
    int m_maximum = 32767;
    bool m_emptyIsZero = false;
};
