#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <memory>

namespace kstable {

struct TableBlock;
class TableHost;

// What a table window keeps of its own: the block reference (null until configured) and the
// host's value of TM_SETUSERDATA.
struct TableWindowState {
    std::unique_ptr<TableBlock> block;
    LPARAM userData = 0;
};

// One table message (WM_SETREDRAW, WM_COPY, WM_PASTE, TM_FIRST … TM_LAST). A window that is not a
// configured table answers TR_INVALID to everything but TM_CONFIGURE, which in turn requires it to be
// unconfigured. The busy counter is raised for the whole message, so no notification but fetches
// reaches the host meanwhile. Pointer arguments that are null answer TR_INVALID.
KSTABLE_EXPORT LRESULT TProcessTableMessage(TableWindowState& window, TableHost& host, UINT message,
                                            WPARAM wParam, LPARAM lParam);

} // namespace kstable
