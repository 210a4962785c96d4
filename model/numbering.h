#pragma once
#include <cstdint>
#include <string>
#include <vector>

class WDiagElement;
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
// counts up otherwise; a level skipped over (a node deeper than the one before it by more than
// one) keeps the counter it had.
//
// The counting is done for every box, but a text is made and written only when what it is made
// of differs from what the box's last numbering used (its m_numbered): the numbers and the style
// of the text, and for the outline number the counters of every level on its path. The texts are
// always those a numbering of fresh boxes writes, as long as nothing but numbering writes the
// automatic texts of the tree's boxes; a box never numbered gets all four.
//
// Returns the boxes, in list order, one of whose shown texts changed (a text of an automatic
// field that the box's layout arranges and does not hide): the boxes whose size may have changed.
std::vector<WDiagElement*> Renumber(WObNTree& tree, NumberingStyles styles);
