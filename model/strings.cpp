/*
 * Looks up the program's user texts by number and fills in their variable parts. A constant list
 * of id and text pairs is turned into a hash map on the first lookup, and later lookups share that
 * map, which is not changed again. Two ways of filling a text build on this: one fetches a text by
 * id and runs it through printf formatting, the other takes the text itself and replaces a single
 * marker. Which one fits depends on the marker the text holds, since "%1" means nothing to printf.
 * An unknown id gives an empty text rather than an error.
 */
#include "model/strings.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>
#include <unordered_map>
#include <vector>

namespace {
// The list and the map built from it hold only pointers to string literals. These live as long as
// the program, so no text is copied and nothing has to be freed.
struct Entry {
    // Several ids are reached by adding an offset to the first id of a run, so the numbers within
    // a run must stay consecutive; the order of the rows does not matter. For example
    // COUNTER_FORMAT_FIRST + 2 is 482, "a..z", and INSTANCE_REFUSED + 2 - 1 is 741, the text of
    // INSTANCE_NO_MENU.
    int id;
    // Characters beyond ASCII are single Windows-1252 bytes written as hex escapes. Such an escape
    // takes in every hex digit that follows it, so the space after \xBD in "1\xBD pt" also ends
    // the escape; a letter from a to f or a digit in its place would be read as part of the
    // number.
    const char* text;
};

// Every text by id. An id given twice is a programming error (a map built from the list would keep
// only one of the texts without a word), so the table is checked as it is built.
constexpr Entry ENTRIES[] = {
    {str::APP_TITLE, "Orvanelle"},
    {57344, "Orvanelle"},
    {str::DOC_STRINGS,
     "\nChart\nOrvanelle File\nOrvanelle Files (*.ovc)\n.ovc\nOrvanelleFile\nOrvanelle File"},
    {512, " Zoom 400%"},
    {513, " Zoom 200%"},
    {514, " Zoom 100%"},
    {515, " Zoom 50%"},
    {516, " Zoom 25%"},
    {517, " Zoom 20%"},
    {518, " Zoom 10%"},
    {str::UNDO_NOTHING, "&Undo\tCTRL+Z"},
    {str::UNDO_INSERTION, "&Undo Insertion\tCTRL+Z"},
    {str::UNDO_DELETE, "&Undo Delete\tCTRL+Z"},
    {str::RECALCULATING, "Wait: Recalculating Chart Positions"},
    {str::IDLE, MSG_IDLE},
    {str::HELP_MODE, "Select an object on which to get Help"},
    {str::MUSCROLL_MISSING, "Unable to load program file MUSCROLL.DLL\n\nPlease read User Guide for "
                            "Installation requirements.\n\nOrvanelle terminating."},
    {str::CLIPBOARD_FAILED, "Unable to initialise for Clipboard use.\n\nInsufficient System "
                            "Resources?\n\nOrvanelle terminating."},
    {str::TABLE_FAILED, "Unable to install the table control.\n\nOrvanelle terminating."},
    {str::MAIN_WINDOW_FAILED, "Unable to create the main window.\n\nOrvanelle terminating."},
    {str::SAVE_AS_TITLE, "File Save As"},
    {str::OPEN_TITLE, "File Open"},
    {str::SAVE_FILTERS,
     "Orvanelle File (*.ovc)|*.ovc|Template File (*.ovt)|*.ovt|Outline Text (*.txt)|*.txt|"
     "Text & Commas (*.txt)|*.txt|Text & Tabs (*.txt)|*.txt|Metafile Picture (*.wmf)|*.wmf|"
     "PDF Picture (*.pdf)|*.pdf|SVG Picture (*.svg)|*.svg|PNG Picture (*.png)|*.png||"},
    {str::OPEN_FILTERS, "Orvanelle Files (*.ovc)|*.ovc|Template Files (*.ovt)|*.ovt|Text Files (*.txt)|*.txt|"
                        "All Files (*.*)|*.*||"},
    {str::TEMPLATE_TITLE, "Select Template"},
    {str::TEMPLATE_FILTERS,
     "Template Files (*.ovt)|*.ovt|Orvanelle Files (*.ovc)|*.ovc|All Files (*.*)|*.*||"},
    {str::FILE_READ_ONLY, "%1\nThis file exists and is read-only.\n\nUse a different filename."},
    {str::FILE_REPLACE, "%1\nThis file already exists.\n\nReplace existing file?"},
    {str::FILE_NOT_FOUND,
     "%1\nCannot find this file.\nPlease verify that the correct path and file name are given."},
    {str::UNTITLED, "Chart"},
    {str::ABOUT_NAME, "Orvanelle"},
    {str::ABOUT_COPYRIGHT, "Copyright \xA9 The Orvanelle developers"},
    {str::ABOUT_BANNER1, "Organisation and tree charts, sized and placed for you."},
    {str::ABOUT_BANNER2, "Version 0.1"},
    {str::ABOUT_KB_FREE, "%lu KB Free"},
    {str::ABOUT_UNAVAILABLE, "Unavailable"},
    {str::FIELD_NAME_TAKEN, "The field name '%s' is invalid.\n\nField names must be unique."},
    {str::LAYOUT_NAME_TAKEN, "The layout name '%s' is invalid.\n\nLayout names must be unique."},
    {str::TEXT_SIZE_INVALID, "Invalid number.\n\nThe value must be a whole number between 0 and 999."},
    {str::DEFINE_FIELDS_TITLE, "Define Text Fields"},
    {str::DEFINE_BORDER_FIELDS_TITLE, "Define Border Text Fields"},
    {str::INSTANCE_BUSY, "Orvanelle is busy with a dialog. Close it and try again."},
    {str::INSTANCE_NO_MENU, "Orvanelle cannot open files right now. Try again later."},
    {str::INSTANCE_FAILED, "Orvanelle could not take the request."},
    {str::PREVIEW_POSTER, "Poster Page %u of %u\nPoster Pages %u-%u of %u"},
    {str::PREVIEW_FIT, "Fitted To Page\nFitted To Page"},
    {str::PREVIEW_OVERLAPPED, "Overlapped Poster Page %u of %u\nOverlapped Poster Pages %u-%u of %u"},
    {str::PRINTING_TITLE, "Printing"},
    {str::PRINTING_PAGE, "Page %u"},
    {str::PRINT_TO_FILE, "PDF File"},
    {str::PRINT_START_FAILED, "Printing could not be started."},
    {str::PRINT_FAILED, "The printer reported an error. The chart was not printed completely."},
    {str::INVALID_MEASUREMENT, "Invalid measurement.\n\nThe value must be between %s and %s"},
    // The layout editor and Text Field Options.
    {str::LAYOUT_CAPTION, "Edit Layout - "},
    {str::BORDER_LAYOUT_CAPTION, "Edit Border Layout"},
    {str::FIELD_OPTIONS_CAPTION, "Text Field Options"},
    {339, "Box Border Color"},
    {340, "Box Fill Color"},
    {341, "Connections Line Color"},
    {342, "Border Color"},
    {343, "Background Color"},
    {344, "Box Shadow Color"},
    {345, "Shadow Color"},
    {433, "Left"},
    {434, "Center"},
    {435, "Right"},
    {436, "Above"},
    {437, "Top"},
    {438, "Center"},
    {439, "Bottom"},
    {440, "Below"},
    {448, "(none)"},
    {449, "hairline"},
    {450, "\xBD pt"},
    {451, "1 pt"},
    {452, "1\xBD pt"},
    {453, "2 pt"},
    {454, "3 pt"},
    {455, "4 pt"},
    {456, "6 pt"},
    {457, "8 pt"},
    {464, "<number>"},
    {465, "<relative number>"},
    {466, "<level>"},
    {467, "<outline number>"},
    {468, "<file name>"},
    {469, "<file title>"},
    {470, "<date / time>"},
    {str::FORMAT_DEFAULT_TEXT, "(default)"},
    {480, "1..N"},
    {481, "0..N"},
    {482, "a..z"},
    {483, "A..Z"},
    {496, "1.2.3"},
    {497, "0.1.2"},
    {498, "a.b.c"},
    {499, "A.B.C"},
    {str::INVALID_SPACES, "Invalid number.\n\nThe value must be a whole number between 0 and 99."},
    {str::INVALID_MAX_CHARS, "Invalid number.\n\nThe value must be a whole number between 0 and 999."},
    {str::FIELD_TITLE, "Field"},
    {str::TEXT_TITLE, "Text"},
    {str::BORDER_TEXT_CAPTION, "Edit Border Text Fields"},
    {str::NO_BOX_FIELDS, "Cannot edit Box text.\n\nDefine Fields before editing text."},
    {str::NOT_A_DATE,
     "The text of the field \"%s\" is not a date or time.\n\nCorrect it, or clear the field."},
    {str::SWAP_NEEDS_TWO, "Select exactly two boxes to swap them."},
    {str::SWAP_NEEDS_SIBLINGS, "Only two boxes with the same superior can be swapped."},
    {str::PROFILE_WRITE_FAILED, "%s\nCannot save the settings.\n\nThe settings file could not be written."},
    // Menu prompts, by command id.
    {57600, "Create a new chart"},
    {57601, "Open an existing chart"},
    {57602, "Close the active chart"},
    {57603, "Save the active chart"},
    {57604, "Save the active chart with a new name"},
    {57606, "Change the printer and printing options"},
    {57607, "Print the active chart"},
    {57608, "Display full pages"},
    {57616, "Open this chart"},
    {57617, "Open this chart"},
    {57618, "Open this chart"},
    {57619, "Open this chart"},
    {57649, "Arrange icons at the bottom of the window"},
    {57650, "Arrange windows so that they overlap"},
    {57651, "Arrange windows side by side"},
    {57652, "Arrange windows stacked vertically"},
    {57664, "Display program information, version number and copyright"},
    {57665, "Quit the application; prompts to save charts"},
    {57666, "List Orvanelle Help topics"},
    {57667, "Display instructions about how to use help"},
    {57668, "Display help for clicked on buttons, menus and windows"},
    {57669, "Display help for current task or command"},
    {57680, "Switch to the next window pane"},
    {57681, "Switch back to the previous window pane"},
    {59392, "Show or hide the toolbar"},
    {59393, "Show or hide the status bar"},
    {32768, "Set program preferences"},
    {33029, "Create a new box above the current box"},
    {33032, "Create a new box below the current box"},
    {33030, "Create a new box to the left of the current box"},
    {33031, "Create a new box to the right of the current box"},
    {33027, "Deletes selected boxes"},
    {33028, "Swaps two sub-trees"},
    {57642, "Select all boxes"},
    {str::SELECT_MARKED_TITLE, "Select Marked Boxes"},
    {33042, "Create a new box as the last subordinate of the current box"},
    {33043, "Find boxes by their texts"},
    {33044, "Make a chart of a staff list that names each person's manager"},
    {33034, "Selects all boxes at current level"},
    {33035, "Selects all subordinates of current box"},
    {33036, "Selects current box and all boxes below it"},
    {33037, "Removes all box selections"},
    {33038, "Change the Markers of selected boxes"},
    {33039, "Select boxes based on marker status"},
    {33282, "Collapses boxes, making subordinates hidden"},
    {33283, "Expands collapsed boxes, making subordinates visible"},
    {33284, "Expands all collapsed boxes, making all subordinates visible"},
    {33280, "Focus on sub-tree or the whole chart"},
    {33281, "Remove outlining selections to show all boxes in the chart"},
    {57643, "Undo the last insertion or deletion"},
    {57634, "Copy the selection and put it on the Clipboard"},
    {57635, "Cut the selection and put it on the Clipboard"},
    {33024, "Inserts Clipboard contents below the current box"},
    {33025, "Inserts Clipboard contents to the left of the current box"},
    {33026, "Inserts Clipboard contents to the right of the current box"},
    {33033, "Change the text in the current box"},
    {34053, "Change the Border Text"},
    {33795, "Edit the Layout used by the current box"},
    {34052, "Change the Border Layout"},
    {33796, "Change the size & margins of the Layout used by the current box"},
    {33797, "Change the spacing of the Layout used by the current box"},
    {34051, "Change the Border margins"},
    {34054, "Change the page margins and printing options"},
    {34050, "Define rules for matching box sizes"},
    {33798, "Set the selected boxes to use their current default Layouts"},
    // The counter panes' initial texts: they also fix the panes' widths.
    {34560, "0000"},
    {34561, "0000"},
    {34562, "000"},
    {34563, "000"},
    {59137, "CAP"},
    {59138, "NUM"},
    {59139, "SCRL"},
};

// Runs once, from the initialiser in Table().
std::unordered_map<int, const char*> BuildTable()
{
    std::unordered_map<int, const char*> table;
    for (const Entry& e : ENTRIES) {
        // The insertion stands outside the assert because a build with NDEBUG drops the assert's
        // whole expression, and the map would then stay empty. In such a build the flag is unused,
        // hence the attribute, and a repeated id quietly keeps the text of its first row, as
        // emplace does not overwrite.
        [[maybe_unused]] const bool added = table.emplace(e.id, e.text).second;
        assert(added && "every string id is given once");
    }
    return table;
}

// Gives access to the one shared map. Building it inside a function rather than as a global lets
// code that runs during static initialisation look up texts too, whatever the order of the source
// files.
const std::unordered_map<int, const char*>& Table()
{
    // The language runs this initialiser once, even when several threads arrive together. After
    // that the map is const and only read, so lookups need no lock.
    static const std::unordered_map<int, const char*> table = BuildTable();
    return table;
}
} // namespace

// The result is never null and points at a literal, so a caller may keep it without copying.
// LoadString(514) gives " Zoom 100%", while 519, just past the zoom run, gives "".
const char* LoadString(int id)
{
    const auto& table = Table();
    // find leaves the map as it is when the id is missing; operator[] would insert a null text and
    // does not compile on a const map.
    const auto it = table.find(id);
    return it == table.end() ? "" : it->second;
}

// Formats in two passes, the first to measure and the second to write, so the result has no fixed
// size limit. The compiler can't check the arguments against a text chosen by id: they must match
// its conversions in number, order and type, with a char pointer for %s and not a std::string.
// PREVIEW_POSTER, for one, takes five unsigned values, two for its first line and three for its
// second. Texts with a plain percent sign, such as the zoom labels, belong to LoadString.
std::string FormatString(int id, ...)
{
    const char* format = LoadString(id);
    va_list args;
    va_start(args, id);
    // A va_list can't be used again once vsnprintf has read from it, so the measuring pass works
    // on a copy and leaves args at the first argument for the writing pass.
    va_list copy;
    va_copy(copy, args);
    // With a null buffer of size 0 nothing is written; the return value is the length the full
    // text would have, without its terminator, or a negative number on an encoding error.
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string text;
    // An unknown id (length 0) and a failed measurement (negative) both skip the writing and
    // return an empty string. The test also keeps a negative length from being cast to a huge
    // size.
    if (length > 0) {
        // One more char than the length, for the terminator vsnprintf writes: "Page %u" with 12
        // measures 7 and needs 8. The assign below takes only the 7, leaving the terminator out of
        // the string.
        std::vector<char> buffer(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(buffer.data(), buffer.size(), format, args);
        text.assign(buffer.data(), static_cast<std::size_t>(length));
    }
    va_end(args);
    return text;
}

// Plain replacement without printf, so percent signs elsewhere in the text or in the argument are
// harmless. A path that itself contains "%s" is inserted as it stands, because the result is not
// searched again.
std::string formatMessage(std::string_view text, std::string_view argument)
{
    std::string out(text);
    // "%1" wins wherever it stands; "%s" is looked for only when there is no "%1".
    std::size_t at = out.find("%1");
    if (at == std::string::npos)
        at = out.find("%s");
    // Only one marker is filled, so a text with two, such as INVALID_MEASUREMENT, would keep its
    // second. A text without a marker, such as MSG_READ_FAILED, comes back unchanged. "Wait:
    // Saving (Native) %s" with "Chart1" has its marker at 22, and those two characters give way to
    // the six of the name.
    if (at != std::string::npos)
        out.replace(at, 2, argument);
    return out;
}
