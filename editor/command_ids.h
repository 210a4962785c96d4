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
inline constexpr int EDIT_SELECT_ALL = 57642;
inline constexpr int EDIT_UNDO = 57643;
inline constexpr int EDIT_DELETE = 33027;
inline constexpr int EDIT_SWAP = 33028;
inline constexpr int INSERT_ABOVE = 33029;
inline constexpr int INSERT_LEFT = 33030;
inline constexpr int INSERT_RIGHT = 33031;
inline constexpr int INSERT_BELOW = 33032;
inline constexpr int BOX_TEXT = 33033;
// Chart.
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
