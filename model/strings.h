#pragma once
#include <string>
#include <string_view>

// The program's user texts in one place, exactly as the program shows them (Windows-1252): the
// string table of texts by id, and the texts of the document's file procedures, which the layers
// below the forms report with. Menu prompts are the strings whose id is the command id. Ids missing
// from the table give "".
namespace str {
inline constexpr int APP_TITLE = 2;        // main window title
inline constexpr int DOC_STRINGS = 3;      // document strings of the chart template
inline constexpr int ZOOM_FIRST = 512;     // " Zoom 400%" .. " Zoom 10%" (512..518)
inline constexpr int UNDO_NOTHING = 304;   // Undo's menu texts: nothing to undo,
inline constexpr int UNDO_INSERTION = 305; // an insertion,
inline constexpr int UNDO_DELETE = 306;    // a deletion
inline constexpr int RECALCULATING = 320;  // the status text while a chart is placed
inline constexpr int IDLE = 57345;         // "For Help, press F1"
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
inline constexpr int PROFILE_WRITE_FAILED = 762; // "%s": the settings file's path
inline constexpr int FIELD_NAME_TAKEN = 770;     // "The field name '%s' is invalid.\n\nField names ..."
inline constexpr int LAYOUT_NAME_TAKEN = 771;    // likewise for layouts
inline constexpr int TEXT_SIZE_INVALID = 772;    // the Text Styles size check
inline constexpr int DEFINE_FIELDS_TITLE = 773;
inline constexpr int DEFINE_BORDER_FIELDS_TITLE = 774;
inline constexpr int INVALID_MEASUREMENT = 356; // "%s" "%s": the lowest and the highest length
// The layout editor.
inline constexpr int LAYOUT_CAPTION = 780;         // "Edit Layout - " before the layout's name
inline constexpr int BORDER_LAYOUT_CAPTION = 781;  // "Edit Border Layout"
inline constexpr int FIELD_OPTIONS_CAPTION = 782;  // "Text Field Options"
inline constexpr int GROUP_LEFT_TEXT = 433;        // the Horizontal list: 433..435
inline constexpr int ZONE_ABOVE_TEXT = 436;        // the Vertical list: 436..440, by zone
inline constexpr int WIDTH_FIRST_TEXT = 448;       // the width labels 448..457, in WIDTH_CODES order
inline constexpr int BOX_AUTO_FIRST_TEXT = 464;    // "<number>" .. "<outline number>" (464..467)
inline constexpr int BORDER_AUTO_FIRST_TEXT = 468; // "<file name>" .. "<date / time>" (468..470)
inline constexpr int FORMAT_DEFAULT_TEXT = 308;    // "(default)"
inline constexpr int COUNTER_FORMAT_FIRST = 480;   // "1..N" .. "A..Z" (480..483)
inline constexpr int OUTLINE_FORMAT_FIRST = 496;   // "1.2.3" .. "A.B.C" (496..499)
inline constexpr int INVALID_SPACES = 352;
inline constexpr int INVALID_MAX_CHARS = 366;
inline constexpr int SELECT_MARKED_TITLE = 346; // the Mark Boxes dialog as the Select Marked form
inline constexpr int FIELD_TITLE = 295;         // the Edit Text Fields table's column titles
inline constexpr int TEXT_TITLE = 296;
inline constexpr int BORDER_TEXT_CAPTION = 337; // its caption when it edits the border
inline constexpr int NO_BOX_FIELDS = 361;       // Box Text in a chart without fields
inline constexpr int NOT_A_DATE = 765;          // "%s": the field whose typed text is no date
} // namespace str

// The text of a string id ("" when the table has none).
const char* LoadString(int id);
// The text formatted printf-style with the arguments (%s, %d, %lu ...). Formats only the string
// table's own texts, never text from outside.
std::string FormatString(int id, ...);

// The texts of the chart document's file procedures, exactly as the program shows them. "%1" and
// "%s" stand for a path name or document title.

// Reading and writing chart and template files.
inline constexpr const char* MSG_READ_NOT_VALID =
    "%1\nCannot open this file.\n\nThis is not a valid Orvanelle-format file.";
inline constexpr const char* MSG_READ_DIFFERENT_VERSION =
    "%1\nCannot open this file.\n\nThis file was saved by a different version of Orvanelle.";
inline constexpr const char* MSG_READ_FAILED = "Failed to open document.";
// ("occured" is the program's own spelling.)
inline constexpr const char* MSG_WRITE_FORMAT_PROBLEM =
    "%1\nCannot save this file.\n\nAn unexpected file-format problem has occured.";
inline constexpr const char* MSG_WRITE_FAILED = "Failed to save document.";
inline constexpr const char* MSG_WRITE_PNG_TOO_LARGE =
    "%1\nCannot save this file.\n\nThe picture has more pixels than a PNG picture may have. Save it as "
    "PDF or SVG Picture instead.";
// File system refusals.
inline constexpr const char* MSG_READ_NOT_FOUND = "%1\nCannot open this file.\n\nThe file does not exist.";
inline constexpr const char* MSG_READ_NOT_REGULAR =
    "%1\nCannot open this file.\n\nIt is a folder or a device, not a file.";
inline constexpr const char* MSG_READ_FAILED_IO = "%1\nCannot open this file.\n\nThe file could not be read.";
inline constexpr const char* MSG_WRITE_NO_FOLDER = "%1\nCannot save this file.\n\nThe folder does not exist.";
inline constexpr const char* MSG_WRITE_NOT_REGULAR =
    "%1\nCannot save this file.\n\nThe name belongs to a folder or a device, not a file.";
inline constexpr const char* MSG_WRITE_READ_ONLY = "%1\nCannot save this file.\n\nThe file is read-only.";
inline constexpr const char* MSG_WRITE_FAILED_IO = "%1\nCannot save this file.\n\nThe file could not be "
                                                   "written. An existing file of this name is unchanged.";

// Questions.
inline constexpr const char* MSG_SAVE_CHANGES = "%s\nThis chart has changed.\n\nSave current changes?";
inline constexpr const char* MSG_EARLIER_VERSION =
    "%s\nThis file was saved by an earlier version of Orvanelle.\n\nIf you overwrite the file it cannot be "
    "opened by the earlier version of Orvanelle.\n\nDo you want to overwrite the file?";

// Status bar message pane.
inline constexpr const char* MSG_IDLE = "For Help, press F1";
inline constexpr const char* MSG_WAIT_OPEN_NATIVE = "Wait: Opening (Native) %s";
inline constexpr const char* MSG_WAIT_OPEN_TEMPLATE = "Wait: Opening (Template) %s";
inline constexpr const char* MSG_WAIT_SAVE_NATIVE = "Wait: Saving (Native) %s";
inline constexpr const char* MSG_WAIT_SAVE_OUTLINE = "Wait: Saving (Outline Text) %s";
inline constexpr const char* MSG_WAIT_SAVE_COMMAS = "Wait: Saving (Text & Commas) %s";
inline constexpr const char* MSG_WAIT_SAVE_TABS = "Wait: Saving (Text & Tabs) %s";
inline constexpr const char* MSG_WAIT_SAVE_METAFILE = "Wait: Saving (Metafile) %s";
inline constexpr const char* MSG_WAIT_SAVE_PDF = "Wait: Saving (PDF Picture) %s";
inline constexpr const char* MSG_WAIT_SAVE_SVG = "Wait: Saving (SVG Picture) %s";
inline constexpr const char* MSG_WAIT_SAVE_PNG = "Wait: Saving (PNG Picture) %s";

// Opening text, and told once after an import that had to shorten texts or leave out columns.
inline constexpr const char* MSG_WAIT_OPEN_TEXT = "Wait: Opening (Text) %s";
inline constexpr const char* MSG_TEXT_CUT =
    "Some texts were longer than 65,535 characters. They were imported cut to that length.";
inline constexpr const char* MSG_COLUMNS_DROPPED =
    "Some lines had more columns than a chart can have text fields (32,767). The columns beyond the "
    "last field were not imported.";

// Pictures that could not be written (a file system refusal has the write messages above); the
// writer's own reason follows MSG_PICTURE_WRITER_FAILED.
inline constexpr const char* MSG_PICTURE_TOO_LARGE =
    "%1\nCannot save this file.\n\nThe picture is too large to be made at this size.";
inline constexpr const char* MSG_PICTURE_NOT_DRAWN =
    "%1\nCannot save this file.\n\nThe picture could not be drawn.";
inline constexpr const char* MSG_PICTURE_WRITER_FAILED =
    "%1\nCannot save this file.\n\nThe picture writer failed: ";

// A chart whose spacings alone pass the largest coordinates placement can add up (ChartMetrics::tooLarge).
inline constexpr const char* MSG_CHART_TOO_LARGE =
    "The chart is too large to be laid out: its spacings, line widths and margins reach past the "
    "largest chart that can be placed.";

// Printing and its preview.
inline constexpr const char* MSG_NO_PAGE_ROOM = "The page margins leave no room for the chart.";

// The text with its first "%1" or "%s" replaced by `argument`.
std::string formatMessage(std::string_view text, std::string_view argument);
