/*
 * Supplies the wording for the message boxes and the status bar, with the helper that puts a path
 * or title into it. The helper replaces one placeholder per call, so a text here should hold no
 * more than one. The constants are inline, so all files that include this header share one
 * definition of each.
 */
#pragma once
#include <string>
#include <string_view>

// The texts of the chart document's file procedures, exactly as the program shows them. "%1" and
// "%s" stand for a path name or document title.

// Reading and writing chart and template files.
inline constexpr const char* MSG_READ_NOT_VALID =
    "%1\nCannot open this file.\n\nThis is not a valid Orvanelle-format file.";
inline constexpr const char* MSG_READ_DIFFERENT_VERSION =
    "%1\nCannot open this file.\n\nThis file was saved by a different version of Orvanelle.";
// Has no placeholder, so formatMessage() returns it as it is and the path is not shown.
inline constexpr const char* MSG_READ_FAILED = "Failed to open document.";
// ("occured" is the program's own spelling.)
inline constexpr const char* MSG_WRITE_FORMAT_PROBLEM =
    "%1\nCannot save this file.\n\nAn unexpected file-format problem has occured.";
inline constexpr const char* MSG_WRITE_FAILED = "Failed to save document.";
// The adjacent literals join into one string; the space before the closing quote keeps "as" and
// "PDF" apart.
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
// The last sentence is a promise, so this text fits only failures that leave the old file whole.
inline constexpr const char* MSG_WRITE_FAILED_IO = "%1\nCannot save this file.\n\nThe file could not be "
                                                   "written. An existing file of this name is unchanged.";

// Questions.
inline constexpr const char* MSG_SAVE_CHANGES = "%s\nThis chart has changed.\n\nSave current changes?";
// save() takes Yes as overwrite, No as a switch to the save dialog and Cancel as giving up.
inline constexpr const char* MSG_EARLIER_VERSION =
    "%s\nThis file was saved by an earlier version of Orvanelle.\n\nIf you overwrite the file it cannot be "
    "opened by the earlier version of Orvanelle.\n\nDo you want to overwrite the file?";

// Status bar message pane.
inline constexpr const char* MSG_IDLE = "For Help, press F1";
// The waiting texts are set just before the work starts, and MSG_IDLE takes their place when it
// ends, after a failure too.
inline constexpr const char* MSG_WAIT_OPEN_NATIVE = "Wait: Opening (Native) %s";
inline constexpr const char* MSG_WAIT_OPEN_TEMPLATE = "Wait: Opening (Template) %s";
// Serves both charts and templates, which share one native write.
inline constexpr const char* MSG_WAIT_SAVE_NATIVE = "Wait: Saving (Native) %s";
// From here on there is one text per export kind, picked by the switch in save().
inline constexpr const char* MSG_WAIT_SAVE_OUTLINE = "Wait: Saving (Outline Text) %s";
inline constexpr const char* MSG_WAIT_SAVE_COMMAS = "Wait: Saving (Text & Commas) %s";
inline constexpr const char* MSG_WAIT_SAVE_TABS = "Wait: Saving (Text & Tabs) %s";
inline constexpr const char* MSG_WAIT_SAVE_METAFILE = "Wait: Saving (Metafile) %s";
inline constexpr const char* MSG_WAIT_SAVE_PDF = "Wait: Saving (PDF Picture) %s";
inline constexpr const char* MSG_WAIT_SAVE_SVG = "Wait: Saving (SVG Picture) %s";
inline constexpr const char* MSG_WAIT_SAVE_PNG = "Wait: Saving (PNG Picture) %s";

// The text with its first "%1" or "%s" replaced by `argument`.
std::string formatMessage(std::string_view text, std::string_view argument);
