#pragma once
#include <cstdint>
#include <string>

class WObNTree;

// Counter styles (m_formatCode of a counter or outline field; 0 means the preference default).
inline constexpr int COUNTER_DECIMAL = 1;     // "1..N"  / "1.2.3"
inline constexpr int COUNTER_FROM_ZERO = 2;   // "0..N"  / "0.1.2"
inline constexpr int COUNTER_LOWER_ALPHA = 3; // "a..z"  / "a.b.c"
inline constexpr int COUNTER_UPPER_ALPHA = 4; // "A..Z"  / "A.B.C"

// n in base 26 with the digits a..z and no zero digit: 1 = a, 26 = z, 27 = aa, 52 = az, 53 = ba.
// 0 gives the empty text.
std::string BijectiveLetters(std::uint32_t n, bool upperCase);

// n in counter style `style`; any style other than 1..4 is decimal. Style 2 of 0 gives "-1".
std::string FormatCounter(std::uint32_t n, int style);

// The preference defaults used where a field's style is 0.
struct NumberingStyles {
    int outline = COUNTER_DECIMAL;
    int counter = COUNTER_DECIMAL;
};

// Fills the automatic texts of every live box of the whole tree (the focus is looked through), in
// list order: the outline number (counters of levels 1..L joined by "."), the level, the relative
// number (the box's counter at its level) and the running box number, each in the style of its
// field in the box's layout. A level's counter restarts at 1 after a node of smaller level and
// counts up otherwise.
void Renumber(WObNTree& tree, NumberingStyles styles);
