/*
 * Holds the constant table from which menus, accelerators and the toolbar take their commands,
 * plus a lookup by id. Row order is menu order, while the toolbar column places buttons
 * independently of it. A row takes part in a menu bar according to its mask, so one list yields
 * both bars. Nothing here runs a command or knows its current state: the rows carry ids, and the
 * router finds the target that answers for them.
 */
#include "shell/commands.h"

#include "editor/command_ids.h"

#include <array>

namespace {
// Menu titles shared by the rows, with the ampersand marking the Alt letter. The seven letters F,
// E, V, L, C, W and H differ from one another, and no key sequence in the table is Alt plus one of
// them, so each title keeps its own Alt key. A new menu needs a letter that is still free.
constexpr const char* F = "&File";
constexpr const char* E = "&Edit";
constexpr const char* V = "&View";
constexpr const char* L = "&Layout";
constexpr const char* C = "&Chart";
constexpr const char* W = "&Window";
constexpr const char* H = "&Help";
// Masks that choose the menu bars of a row: 1, 2, or 3 for both. Traced for File, the MB rows put
// New, Open, Import Staff List, Print Setup, Preferences, Recent File and Exit in either bar, and
// M3 adds Close, Save, Save As, Print and Print Preview to the chart bar. Separators carry a mask
// too: the one after Status Bar is M3, since in the other bar nothing follows it and it would end
// the menu.
constexpr std::uint8_t M2 = IN_MAIN_MENU;
// Edit, Layout, Chart and Window consist of M3 rows alone, so only File, View and Help have
// anything to show while no chart window is open.
constexpr std::uint8_t M3 = IN_CHART_MENU;
// An MB row is still one row with one id, so its key is listed once. Splitting it into two rows
// would repeat the key sequence, and Qt triggers neither action when a shortcut is ambiguous.
constexpr std::uint8_t MB = IN_BOTH_MENUS;

// clang-format off
const CommandRow ROWS[] = {
    {cmd::FILE_NEW, F, nullptr, MB, "&New\tCtrl+N", {"Ctrl+N"}, 0, "document-new"},
    {cmd::FILE_OPEN, F, nullptr, MB, "&Open...\tCtrl+O", {"Ctrl+O"}, 1, "document-open"},
    {cmd::IMPORT_STAFF, F, nullptr, MB, "&Import Staff List...", {}, -1, nullptr},
    {cmd::FILE_CLOSE, F, nullptr, M3, "&Close\tCtrl+F4", {"Ctrl+F4"}, -1, nullptr},
    {cmd::FILE_SAVE, F, nullptr, M3, "&Save\tCtrl+S", {"Ctrl+S"}, 2, "document-save"},
    {cmd::FILE_SAVE_AS, F, nullptr, M3, "Save &As...", {}, -1, nullptr},
    {0, F, nullptr, MB, nullptr, {}, -1, nullptr},
    {cmd::FILE_PRINT, F, nullptr, M3, "&Print...\tCtrl+P", {"Ctrl+P"}, 23, "document-print"},
    {cmd::FILE_PRINT_PREVIEW, F, nullptr, M3, "Print Pre&view", {}, 24, "document-print-preview"},
    {cmd::FILE_PRINT_SETUP, F, nullptr, MB, "P&rint Setup...", {}, -1, nullptr},
    {0, F, nullptr, MB, nullptr, {}, -1, nullptr},
    {cmd::PREFERENCES, F, nullptr, MB, "Pre&ferences...", {}, -1, nullptr},
    {0, F, nullptr, MB, nullptr, {}, -1, nullptr},
    {cmd::FILE_MRU_FIRST, F, nullptr, MB, "Recent File", {}, -1, nullptr, true},
    {0, F, nullptr, MB, nullptr, {}, -1, nullptr},
    {cmd::APP_EXIT, F, nullptr, MB, "E&xit\tAlt+F4", {}, -1, nullptr},

    {57643, E, nullptr, M3, "&Undo\tCtrl+Z", {"Ctrl+Z", "Alt+Backspace"}, -1, nullptr},
    {0, E, nullptr, M3, nullptr, {}, -1, nullptr},
    {cmd::EDIT_CUT, E, nullptr, M3, "Cu&t\tCtrl+X", {"Ctrl+X", "Shift+Del"}, 4, "edit-cut"},
    {cmd::EDIT_COPY, E, nullptr, M3, "&Copy\tCtrl+C", {"Ctrl+C", "Ctrl+Ins"}, 5, "edit-copy"},
    {cmd::PASTE_BELOW, E, nullptr, M3, "&Paste Below\tCtrl+V", {"Ctrl+V", "Shift+Ins"}, 6, "edit-paste"},
    {cmd::PASTE_LEFT, E, nullptr, M3, "Paste &Left\tCtrl+L", {"Ctrl+L"}, -1, nullptr},
    {cmd::PASTE_RIGHT, E, nullptr, M3, "Paste &Right\tCtrl+R", {"Ctrl+R"}, -1, nullptr},
    {cmd::FIND, E, nullptr, M3, "&Find...\tCtrl+Shift+F", {"Ctrl+Shift+F"}, -1, nullptr},
    {0, E, nullptr, M3, nullptr, {}, -1, nullptr},
    {33029, E, "&Insert", M3, "&Above\tAlt+UP", {"Alt+Up", "Shift+Alt+Up"}, -1, nullptr},
    {33032, E, "&Insert", M3, "&Below\tAlt+DOWN", {"Alt+Down", "Shift+Alt+Down"}, -1, nullptr},
    {33030, E, "&Insert", M3, "&Left\tAlt+LEFT", {"Alt+Left", "Shift+Alt+Left"}, -1, nullptr},
    {33031, E, "&Insert", M3, "&Right\tAlt+RIGHT", {"Alt+Right", "Shift+Alt+Right"}, -1, nullptr},
    {cmd::INSERT_SUBORDINATE, E, "&Insert", M3, "&Subordinate\tAlt+INS", {"Alt+Ins", "Shift+Alt+Ins"}, 30, nullptr},
    {33033, E, nullptr, M3, "Box Te&xt...\tEnter", {}, -1, nullptr},
    {33038, E, nullptr, M3, "&Mark Boxes...\tCtrl+M", {"Ctrl+M"}, 13, nullptr},
    {33027, E, nullptr, M3, "&Delete\tDel", {"Del"}, -1, nullptr},
    {33028, E, nullptr, M3, "S&wap\tCtrl+W", {"Ctrl+W"}, -1, nullptr},
    {0, E, nullptr, M3, nullptr, {}, -1, nullptr},
    {57642, E, nullptr, M3, "Select &All\tCtrl+A", {"Ctrl+A"}, 8, "edit-select-all"},
    {33036, E, nullptr, M3, "Select Sub-Tr&ee\tCtrl+T", {"Ctrl+T"}, 9, nullptr},
    {33034, E, nullptr, M3, "Select Le&vel\tCtrl+H", {"Ctrl+H"}, 10, nullptr},
    {33035, E, nullptr, M3, "Select &Subordinates\tCtrl+I", {"Ctrl+I"}, 11, nullptr},
    {33039, E, nullptr, M3, "Select Mar&ked...", {}, -1, nullptr},
    {0, E, nullptr, M3, nullptr, {}, -1, nullptr},
    {33037, E, nullptr, M3, "Clear Selecti&ons\tCtrl+G", {"Ctrl+G"}, -1, nullptr},

    {cmd::VIEW_TOOLBAR, V, nullptr, MB, "&Toolbar\tShift+F2", {"Shift+F2"}, -1, nullptr},
    {cmd::VIEW_STATUS_BAR, V, nullptr, MB, "&Status Bar\tCtrl+F2", {"Ctrl+F2"}, -1, nullptr},
    {0, V, nullptr, M3, nullptr, {}, -1, nullptr},
    {33281, V, nullptr, M3, "View &All\tCtrl+Q", {"Ctrl+Q"}, 17, nullptr},
    {0, V, nullptr, M3, nullptr, {}, -1, nullptr},
    {33280, V, nullptr, M3, "&Focus\tCtrl+F", {"Ctrl+F"}, 18, nullptr},
    {0, V, nullptr, M3, nullptr, {}, -1, nullptr},
    {33282, V, nullptr, M3, "&Collapse\tCtrl+K", {"Ctrl+K"}, 19, nullptr},
    {33283, V, nullptr, M3, "&Expand\tCtrl+E", {"Ctrl+E"}, 20, nullptr},
    {33284, V, nullptr, M3, "E&xpand All\tCtrl+Shift+E", {"Ctrl+Shift+E"}, 21, nullptr},
    {0, V, nullptr, M3, nullptr, {}, -1, nullptr},
    // "+" alone: Qt matches the character however the layout types it (Shift with "=" on a US
    // keyboard, its own key on a German one), so a second "Shift+=" made the key ambiguous.
    {cmd::ZOOM_IN, V, nullptr, M3, "Zoom &In\t+", {"+"}, -1, nullptr},
    {cmd::ZOOM_OUT, V, nullptr, M3, "Zoom &Out\t-", {"-"}, -1, nullptr},
    {cmd::ZOOM_NORMAL, V, nullptr, M3, "Zoom &Normal\t=", {"="}, -1, nullptr},

    {33794, L, nullptr, M3, "Define &Layouts...\tCtrl+D", {"Ctrl+D"}, 15, nullptr},
    {33799, L, nullptr, M3, "&Text Styles...\tCtrl+Y", {"Ctrl+Y"}, 14, nullptr},
    {0, L, nullptr, M3, nullptr, {}, -1, nullptr},
    {33795, L, nullptr, M3, "&Edit...\tShift+Enter", {"Shift+Return", "Shift+Enter"}, -1, nullptr},
    {33796, L, nullptr, M3, "&Size...\tF8", {"F8"}, -1, nullptr},
    {33797, L, nullptr, M3, "S&pacing...\tShift+F8", {"Shift+F8"}, -1, nullptr},
    {0, L, nullptr, M3, nullptr, {}, -1, nullptr},
    {33798, L, nullptr, M3, "&Use Default\tCtrl+U", {"Ctrl+U"}, -1, nullptr},
    {0, L, nullptr, M3, nullptr, {}, -1, nullptr},
    {33792, L, nullptr, M3, "De&faults...", {}, -1, nullptr},
    {33793, L, nullptr, M3, "&Delete Unused...", {}, -1, nullptr},

    {34048, C, nullptr, M3, "&Define Fields...\tF3", {"F3"}, -1, nullptr},
    {0, C, nullptr, M3, nullptr, {}, -1, nullptr},
    {34049, C, nullptr, M3, "Border &Fields...\tShift+F3", {"Shift+F3"}, -1, nullptr},
    {34053, C, nullptr, M3, "Border &Text...\tF7", {"F7"}, -1, nullptr},
    {34052, C, nullptr, M3, "Border &Layout...\tShift+F7", {"Shift+F7"}, -1, nullptr},
    {34051, C, nullptr, M3, "Border &Margins...\tCtrl+F7", {"Ctrl+F7"}, -1, nullptr},
    {0, C, nullptr, M3, nullptr, {}, -1, nullptr},
    {34050, C, nullptr, M3, "Match Box &Sizes...", {}, -1, nullptr},
    {0, C, nullptr, M3, nullptr, {}, -1, nullptr},
    {34054, C, nullptr, M3, "&Page Setup...", {}, -1, nullptr},

    {cmd::WINDOW_CASCADE, W, nullptr, M3, "&Cascade", {}, -1, nullptr},
    {cmd::WINDOW_TILE_HORZ, W, nullptr, M3, "&Tile Horizontal", {}, -1, nullptr},
    {cmd::WINDOW_TILE_VERT, W, nullptr, M3, "Tile &Vertical", {}, -1, nullptr},
    {cmd::WINDOW_ARRANGE, W, nullptr, M3, "&Arrange Icons", {}, -1, nullptr},

    {cmd::HELP_INDEX, H, nullptr, MB, "&Contents\tCtrl+F1", {"Ctrl+F1"}, -1, nullptr},
    {cmd::HELP_SEARCH, H, nullptr, MB, "&Search for Help On...", {}, -1, nullptr},
    {cmd::HELP_USING, H, nullptr, MB, "&How to Use Help", {}, -1, nullptr},
    {0, H, nullptr, MB, nullptr, {}, -1, nullptr},
    {cmd::APP_ABOUT, H, nullptr, MB, "&About Orvanelle...", {}, -1, "help-about"},

    // Accelerator-only commands and the one toolbar button without a menu item.
    {33040, nullptr, nullptr, 0, nullptr, {"Ctrl+1"}, -1, nullptr},
    {33041, nullptr, nullptr, 0, nullptr, {"Ctrl+2"}, -1, nullptr},
    {cmd::HELP, nullptr, nullptr, 0, nullptr, {"F1"}, -1, nullptr},
    {cmd::CONTEXT_HELP, nullptr, nullptr, 0, "Context &Help\tShift+F1", {"Shift+F1"}, 26, "help-contextual"},
    {cmd::ZOOM_LIST_DROP, nullptr, nullptr, 0, nullptr, {"F2"}, -1, nullptr},
    {cmd::NEXT_PANE, nullptr, nullptr, 0, nullptr, {"F6"}, -1, nullptr},
    {cmd::PREV_PANE, nullptr, nullptr, 0, nullptr, {"Shift+F6"}, -1, nullptr},
    {34816, nullptr, nullptr, 0, nullptr, {"F9"}, -1, nullptr},
    {34817, nullptr, nullptr, 0, nullptr, {"Shift+F9"}, -1, nullptr},
    {34818, nullptr, nullptr, 0, nullptr, {"Ctrl+F9"}, -1, nullptr},
    {34819, nullptr, nullptr, 0, nullptr, {"Ctrl+Shift+F9"}, -1, nullptr},
    {34820, nullptr, nullptr, 0, nullptr, {"F10"}, -1, nullptr},
    {34821, nullptr, nullptr, 0, nullptr, {"Shift+F10"}, -1, nullptr},
    {34822, nullptr, nullptr, 0, nullptr, {"Ctrl+F10"}, -1, nullptr},
    {34823, nullptr, nullptr, 0, nullptr, {"Ctrl+Shift+F10"}, -1, nullptr},
    {34824, nullptr, nullptr, 0, nullptr, {"F11"}, -1, nullptr},
    {34825, nullptr, nullptr, 0, nullptr, {"Shift+F11"}, -1, nullptr},
    {34826, nullptr, nullptr, 0, nullptr, {"F12"}, -1, nullptr},
    {34827, nullptr, nullptr, 0, nullptr, {"Shift+F12"}, -1, nullptr},
    {34828, nullptr, nullptr, 0, nullptr, {"Ctrl+F12"}, -1, nullptr},
    {cmd::ENTER_KEY, nullptr, nullptr, 0, nullptr, {"Return", "Enter"}, -1, nullptr},
};
// clang-format on
} // namespace

// Returns separators and accelerator-only rows as well, so a caller building menus has to test the
// id and the menu title itself. The key after the tab in a row's text is display only: Exit shows
// Alt+F4 and Box Text shows Enter with no key sequence in their rows, and Enter is bound to
// cmd::ENTER_KEY at the end of the table.
std::span<const CommandRow> CommandTable()
{
    // The array has static storage, so the span and row pointers taken from it stay valid until
    // the program ends.
    return ROWS;
}

// Scans from the top and gives the first match, so if two rows ever shared an id, the later one
// would not be found.
const CommandRow* FindCommand(int id)
{
    for (const CommandRow& row : ROWS) {
        // Separators all have id 0. Without the second test FindCommand(0) would return the first
        // File separator, whose text is null, instead of no row.
        if (row.id == id && id != 0)
            return &row;
    }
    // Also reached for commands without a row of their own, such as the recent-file ids after the
    // first, so callers must be ready for null.
    return nullptr;
}
