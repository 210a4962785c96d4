#pragma once
#include <string>

// The program's string table: texts by id, exactly as the program shows them (Windows-1252). Menu
// prompts are the strings whose id is the command id. Ids missing from the table give "".
namespace str {
inline constexpr int APP_TITLE = 2;        // main window title
inline constexpr int DOC_STRINGS = 3;      // document strings of the chart template
inline constexpr int ZOOM_FIRST = 512;     // " Zoom 400%" .. " Zoom 10%" (512..518)
inline constexpr int UNDO_NOTHING = 304;   // Undo's menu texts: nothing to undo,
inline constexpr int UNDO_INSERTION = 305; // an insertion,
inline constexpr int UNDO_DELETE = 306;
inline constexpr int RECALCULATING = 320; // a deletion
inline constexpr int IDLE = 57345;        // "For Help, press F1"
inline constexpr int HELP_MODE = 57346;
inline constexpr int MUSCROLL_MISSING = 700;
inline constexpr int CLIPBOARD_FAILED = 701;
inline constexpr int TABLE_FAILED = 702;
inline constexpr int MAIN_WINDOW_FAILED = 703;
inline constexpr int SAVE_AS_TITLE = 710;
inline constexpr int OPEN_TITLE = 711;
inline constexpr int SAVE_FILTERS = 712;
inline constexpr int OPEN_FILTERS = 713;
inline constexpr int TEMPLATE_TITLE = 714;
inline constexpr int TEMPLATE_FILTERS = 715;
inline constexpr int FILE_READ_ONLY = 720;
inline constexpr int FILE_REPLACE = 721;
inline constexpr int FILE_NOT_FOUND = 722;
inline constexpr int UNTITLED = 730; // "Chart": untitled charts are "Chart1", "Chart2", ...
inline constexpr int ABOUT_NAME = 900;
inline constexpr int ABOUT_COPYRIGHT = 901;
inline constexpr int ABOUT_BANNER1 = 902;
inline constexpr int ABOUT_BANNER2 = 903;
inline constexpr int ABOUT_KB_FREE = 904; // "%lu KB Free"
inline constexpr int ABOUT_UNAVAILABLE = 905;
inline constexpr int INSTANCE_REFUSED = 740; // answers 1..3 of a running program (740 + code - 1)
inline constexpr int INSTANCE_BUSY = 740;
inline constexpr int INSTANCE_NO_MENU = 741;
inline constexpr int INSTANCE_FAILED = 742;
inline constexpr int PREVIEW_POSTER = 329; // page descriptions of the print preview: one page,
inline constexpr int PREVIEW_FIT = 330;    // then two pages, on lines of their own
inline constexpr int PREVIEW_OVERLAPPED = 331;
inline constexpr int PRINTING_TITLE = 750; // the status dialog while a chart prints
inline constexpr int PRINTING_PAGE = 751;  // "Page %u"
inline constexpr int PRINT_TO_FILE = 752;  // the printer name shown for a PDF file
inline constexpr int PRINT_START_FAILED = 753;
inline constexpr int PRINT_FAILED = 754;
inline constexpr int SWAP_NEEDS_TWO = 760; // status texts of a refused Swap
inline constexpr int SWAP_NEEDS_SIBLINGS = 761;
} // namespace str

// The text of a string id ("" when the table has none).
const char* LoadString(int id);
// The text formatted printf-style with the arguments (%s, %d, %lu ...). Formats only the string
// table's own texts, never text from outside.
std::string FormatString(int id, ...);
