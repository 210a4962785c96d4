#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class WObNTree;
class WTemplate;

// Which list of text fields an edit works on: the chart's box fields or the border's.
enum class FieldList { Chart, Border };

// One entry of an edited field list: its name and the field number it had when editing began
// (nullopt: added while editing).
struct FieldEntry {
    std::string name;
    std::optional<std::size_t> number;
    friend bool operator==(const FieldEntry&, const FieldEntry&) = default;
};

// The entries of a field list as it stands: every field with its own number.
std::vector<FieldEntry> FieldEntries(const WTemplate& settings, FieldList list);

// Makes the list what the entries say, in this order so that numbers stay meaningful throughout:
// every field that still has an entry takes its entry's name; every field without an entry is
// deleted, highest number first (its text leaves every box, or the border, and its placement every
// layout); then a field is added for every new entry in entry order (chart fields hidden in every
// layout, kind text; border fields visible on a new line at the end of the border layout's Top
// zone, centre group). Returns whether anything changed. Entries naming a number twice or a number
// that is no field are ignored for that number.
bool ApplyFieldEntries(WTemplate& settings, WObNTree& tree, FieldList list,
                       const std::vector<FieldEntry>& entries);

// Appends a border field: its name, and in the border layout a visible text field of kind text on a
// new line at the end of the Top zone, centre group. Returns its number.
std::size_t AddBorderField(WTemplate& settings, std::string name);
// Deletes border field n: its name, its placement in the border layout and the border's text n.
// Ignored when n is no border field.
void DeleteBorderField(WTemplate& settings, std::size_t n);
