#pragma once

// Command, control and pane ids of the chart editor. The numbers are the program's own and are
// never renumbered: menus, accelerators, the toolbar, status panes and help topics refer to them.
namespace cmd {
// File and application.
inline constexpr int FILE_NEW = 57600;
inline constexpr int FILE_OPEN = 57601;
inline constexpr int FILE_CLOSE = 57602;
inline constexpr int FILE_SAVE = 57603;
inline constexpr int FILE_SAVE_AS = 57604;
inline constexpr int FILE_PRINT_SETUP = 57606;
inline constexpr int FILE_PRINT = 57607;
inline constexpr int FILE_PRINT_PREVIEW = 57608;
inline constexpr int FILE_MRU_FIRST = 57616;
inline constexpr int FILE_MRU_LAST = 57619;
inline constexpr int APP_EXIT = 57665;
inline constexpr int APP_ABOUT = 57664;
inline constexpr int PREFERENCES = 32768;
// Edit.
inline constexpr int EDIT_COPY = 57634;
inline constexpr int EDIT_CUT = 57635;
inline constexpr int PASTE_BELOW = 33024;
inline constexpr int PASTE_LEFT = 33025;
inline constexpr int PASTE_RIGHT = 33026;
inline constexpr int EDIT_SELECT_ALL = 57642;
inline constexpr int EDIT_UNDO = 57643;
inline constexpr int EDIT_DELETE = 33027;
inline constexpr int EDIT_SWAP = 33028;
inline constexpr int INSERT_ABOVE = 33029;
inline constexpr int INSERT_LEFT = 33030;
inline constexpr int INSERT_RIGHT = 33031;
inline constexpr int INSERT_BELOW = 33032;
inline constexpr int BOX_TEXT = 33033;
inline constexpr int INSERT_SUBORDINATE = 33042; // a new last subordinate: Alt+Insert
inline constexpr int FIND = 33043;               // the find bar: Ctrl+Shift+F
inline constexpr int IMPORT_STAFF = 33044;       // File > Import Staff List
// Layout and Chart: the chart's structure.
inline constexpr int DEFAULT_LAYOUTS = 33792;
inline constexpr int DELETE_UNUSED_LAYOUTS = 33793;
inline constexpr int DEFINE_LAYOUTS = 33794;
inline constexpr int USE_DEFAULT = 33798;
inline constexpr int TEXT_STYLES = 33799;
inline constexpr int DEFINE_FIELDS = 34048;
inline constexpr int BORDER_FIELDS = 34049;
// Layout and Chart: the size, spacing, margin and page forms.
inline constexpr int LAYOUT_SIZE = 33796;
inline constexpr int LAYOUT_SPACING = 33797;
inline constexpr int MATCH_SIZES = 34050;
inline constexpr int BORDER_MARGINS = 34051;
inline constexpr int PAGE_SETUP = 34054;
// Layout and chart.
inline constexpr int LAYOUT_EDIT = 33795;
inline constexpr int BORDER_LAYOUT = 34052;
inline constexpr int SELECT_LEVEL = 33034;
inline constexpr int SELECT_SUBORDINATES = 33035;
inline constexpr int SELECT_SUBTREE = 33036;
inline constexpr int CLEAR_SELECTIONS = 33037;
inline constexpr int MARK_BOXES = 33038;
inline constexpr int SELECT_MARKED = 33039;
inline constexpr int SELECT_NON_LEAVES = 33040; // Ctrl+1
inline constexpr int SELECT_LEAVES = 33041;     // Ctrl+2
inline constexpr int MARK_KEY_FIRST = 34816;    // F9 .. Ctrl+F12: 34816..34828
inline constexpr int MARK_KEY_LAST = 34828;
// Outline.
inline constexpr int FOCUS = 33280;
inline constexpr int VIEW_ALL = 33281;
inline constexpr int COLLAPSE = 33282;
inline constexpr int EXPAND = 33283;
inline constexpr int EXPAND_ALL = 33284;
// Layout and chart forms the view opens by double click.
inline constexpr int BORDER_TEXT = 34053;
// Windows.
inline constexpr int WINDOW_ARRANGE = 57649;
inline constexpr int WINDOW_CASCADE = 57650;
inline constexpr int WINDOW_TILE_HORZ = 57651;
inline constexpr int WINDOW_TILE_VERT = 57652;
inline constexpr int NEXT_PANE = 57680;
inline constexpr int PREV_PANE = 57681;
// Help.
inline constexpr int HELP_INDEX = 57666;
inline constexpr int HELP_USING = 57667;
inline constexpr int CONTEXT_HELP = 57668;
inline constexpr int HELP = 57669;
inline constexpr int HELP_SEARCH = 34055;
// Bars.
inline constexpr int VIEW_TOOLBAR = 59392;
inline constexpr int VIEW_STATUS_BAR = 59393;
// The chart view.
inline constexpr int ZOOM_IN = 33285;
inline constexpr int ZOOM_OUT = 33286;
inline constexpr int ZOOM_NORMAL = 33287;
inline constexpr int ENTER_KEY = 34304;
inline constexpr int ZOOM_LIST_DROP = 34305;
inline constexpr int ZOOM_LIST = 200; // the toolbar's drop-down list (a control id)
// Status panes.
inline constexpr int PANE_BOXES = 34560;
inline constexpr int PANE_HIDDEN = 34561;
inline constexpr int PANE_LEVELS = 34562;
inline constexpr int PANE_CURRENT_LEVEL = 34563;
inline constexpr int PANE_CAPS = 59137;
inline constexpr int PANE_NUM = 59138;
inline constexpr int PANE_SCROLL = 59139;
} // namespace cmd
