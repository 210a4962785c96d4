#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class WLayout;
class WObNTree;
class WTemplate;

// Field codes are 16-bit words in layout arrangements, so a chart has at most this many fields.
inline constexpr std::size_t MAX_CHART_FIELDS = 32767;

// Adding and deleting chart text fields so that field numbers in boxes, layouts and arrangements
// stay consistent. The border's fields and layout are not touched.
//
// Appends a field: its name, and in every layout of the list a text layout of `kind` on a new line
// at the end of the Center zone, centre group, hidden or not. Boxes get no text for it. Returns the
// new field number, or nullopt (nothing changed) when the chart already has MAX_CHART_FIELDS.
// Names are not checked for uniqueness here.
std::optional<std::size_t> AddChartField(WTemplate& settings, std::string name, bool hidden,
                                         std::uint8_t kind);
// AddChartField for each name in turn, in one pass over every layout: as many as fit below
// MAX_CHART_FIELDS are added (the first ones), and the number of the first added is returned.
std::size_t AddChartFields(WTemplate& settings, std::vector<std::string> names, bool hidden,
                           std::uint8_t kind);

// Deletes field n: its name, its text layout and arrangement word in every layout (an emptied line
// goes, greater codes move down by one) and text n of every box of the whole tree, deleted and
// hidden boxes included. Ignored when n is no field.
void DeleteChartField(WTemplate& settings, WObNTree& tree, std::size_t n);

// Removes field n from one layout: its arrangement code (an emptied line goes), its field layout, and
// every greater code moves down by one; the zone line counts follow. For the chart's layouts and the
// border layout alike.
void RemoveFieldFromLayout(WLayout& layout, std::size_t n);
