#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class COrvanelleDoc;
class WLayout;
class WTemplate;
struct WTreeNode;

// The layout list operations the layout-management forms call. Lookups by name take the layout of
// exactly that name, else the first that matches ignoring case (WLayoutList::find); uniqueness of
// new names is the forms' check (exact, case-sensitive).

// The boxes a many-box command works on: the selected boxes of the view, else the current box
// (none without either).
std::vector<WTreeNode*> BoxesWorkedOn(COrvanelleDoc& doc);

// A copy of `source` (null: the Default slot's layout) named `name`, with no uses, appended to the
// chart's layouts. Null, nothing changed, when there is nothing to copy.
WLayout* NewLayout(WTemplate& settings, const WLayout* source, std::string name);

// Gives the layout called `name` the name `newName`; false when there is no such layout.
bool RenameLayout(WTemplate& settings, std::string_view name, std::string newName);

// Gives the boxes worked on (the selected boxes of the view, or the current box alone when none is
// selected) the layout called `name`, shared. Returns how many boxes changed layout; 0 when the
// layout is not found or there is no box to work on. Under copy-per-box a box's former layout may
// be destroyed here, so layouts found before the call must be looked up again after it.
std::size_t UseLayout(COrvanelleDoc& doc, std::string_view name);

// Sets default slot `slot` (0 the Default slot, 1..8 the levels) to the layout called `name`;
// an empty name releases the slot. False, the slot unchanged, when no layout has that name or the
// slot does not exist.
bool SetDefaultSlot(WTemplate& settings, std::size_t slot, std::string_view name);

// Use Default: the boxes worked on, in chart order, each get the default layout of their level
// again (a fresh copy each under copy-per-box); a box without texts gets an empty text list.
// Returns how many boxes were given a layout.
std::size_t UseDefaultLayouts(COrvanelleDoc& doc);

// Removes and destroys every layout of exactly each name. Returns how many layouts went.
std::size_t DeleteLayoutsNamed(WTemplate& settings, const std::vector<std::string>& names);

// The names of every layout, and of the layouts no box or slot uses, sorted as the forms list them
// (ASCII case ignored, then exact).
std::vector<std::string> LayoutNames(const WTemplate& settings);
std::vector<std::string> UnusedLayoutNames(const WTemplate& settings);
