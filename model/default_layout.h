#pragma once
#include <cstdint>
#include <string>

class WDiagElement;
class WLayout;
class WLayoutList;
class WTemplate;

// The slot a new box of `level` takes its layout from: slot `level` for levels 1..8 when it is set,
// else the Default slot. Null when neither is set.
WLayout* DefaultLayoutFor(const WTemplate& settings, int level);

// The first free name of the form "<base>:n", n = 1, 2, ... (exact, case-sensitive comparison).
std::string FreeCopyName(const WLayoutList& layouts, const std::string& base);

// Gives a new box of `level` its default layout and returns it (null, box unchanged, when no slot
// is set). With copy-per-box off the box shares the slot's layout; with it on the box gets a copy of
// it of its own, named FreeCopyName(slot layout's name) and appended to the chart's layouts.
WLayout* AssignDefaultLayout(WTemplate& settings, WDiagElement& box, int level);
