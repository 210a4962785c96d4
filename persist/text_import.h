#pragma once
#include "chart_file.h"
#include "indented_list.h"
#include "text_stream.h"

#include "model/box_insertion.h"
#include "model/intl_settings.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class COrvanelleDoc;
class DocumentHost;
class TextReader;
struct WTreeNode;

// The first field of an outline text's header line, and the names of its two special columns.
inline constexpr const char* OUTLINE_HEADER = "Orvanelle Outline Text";
inline constexpr const char* LAYOUT_COLUMN = "$$LAYOUT$$";
inline constexpr const char* MARKS_COLUMN = "$$MARKER$$";
// The base of the names given to fields that a line's extra columns (or a header column without a
// usable name) create: "Untitled Field:1", ":2", ...
inline constexpr const char* UNTITLED_FIELD = "Untitled Field";

struct TextImportOptions {
    WIntlSettings intl;   // for reading texts of date/time fields
    int defaultHours = 8; // the time of a date typed without one
    int defaultMinutes = 0;
    bool deleteAbsentFields = false; // the DeleteAbsentFields preference
};

struct TextImportResult {
    WTreeNode* first = nullptr;   // the first new box, null when the data held no box
    std::size_t boxes = 0;        // new boxes, all marked new
    std::size_t cutTexts = 0;     // texts shortened to the longest a field keeps
    std::size_t droppedTexts = 0; // texts of columns beyond the most fields a chart can have
    bool readFailed = false;      // the data ended early on a read error; the boxes so far remain
};

// The direction a chart's stored insertion direction asks for: 2 right, 4 below, anything else left.
InsertDirection TextInsertDirection(std::uint8_t stored);

// Turns the lines of an outline text, a text with commas or a text with tabs into boxes; no line is
// refused. An outline text starts with a header line naming its columns: its level, layout and
// marks columns set the tree and the boxes' layouts and marks, and its field columns are matched to
// the chart's fields by name (exact case), missing ones being created hidden (kind text) and, with
// deleteAbsentFields in a chart without boxes, fields the header lacks deleted. Without a header
// column i fills field i and every box becomes a sibling of the first.
//
// The first box goes next to doc.m_current in `direction` (Left, Right or Below) as InsertNewBox
// puts it, with the default layout of its level; the undo record is committed first. Each further
// box follows the one before, levels clamped to no shallower than the first line and at most one
// deeper than the line before. A below-insertion places further boxes after the children the first
// box adopted. A layout named in the layout column (ignoring case) replaces the default; marks are
// the decimal value masked to the mark bits. Extra columns create fields "Untitled Field:n". A text
// for a date/time field is stored, in its stored form, only when ParseDateText reads it.
//
// With `indented` (what DetectIndentedList found in the same data) a headerless text is read as an
// outline: each line's indentation is its level, clamped as above, the rest of the line is its
// fields, and blank lines are left out. An outline text's header always wins over indentation.
//
// The new boxes stay marked new and the first becomes current; the caller commits them (or leaves
// them for undo), marks the document modified and recalculates with renumbering.
TextImportResult ImportText(TextReader& reader, COrvanelleDoc& doc, InsertDirection direction,
                            const TextImportOptions& options,
                            std::optional<IndentedList> indented = std::nullopt);

// ImportText over a block of bytes held in memory, such as clipboard data. Reading stops at the
// first zero byte, so a block ended with one (as the outline clipboard form is) reads like one
// without it, instead of giving a last box whose text is that byte. `encoding` says how the bytes
// stand; nullopt decides as for a text file (DetectTextEncoding over the bytes before the zero).
// Indentation is looked for as DetectIndentedList does.
TextImportResult ImportTextData(std::string_view data, std::optional<TextEncoding> encoding,
                                COrvanelleDoc& doc, InsertDirection direction,
                                const TextImportOptions& options);

// Tells the user, through the host, what an import had to leave out: at most one message per kind.
void ReportImportLosses(const TextImportResult& result, DocumentHost& host);

struct [[nodiscard]] TextFileImport {
    std::optional<ChartFileError> error; // the file could not be opened, or not read to its end
    TextImportResult result;
};

// Imports a regular file into the document in the template's insertion direction, from
// doc.m_current, and commits the new boxes. The bytes are read as UTF-8 when DetectTextEncoding
// says so (an outline text with the OUTLINE_HEADER line only with the byte-order mark), and as an
// indented list when DetectIndentedList says so. After a read error the boxes imported so far remain.
TextFileImport ImportTextFile(COrvanelleDoc& doc, const std::string& path, const TextImportOptions& options);

// ImportTextFile for a chart held outside a document (the command-line tool): the first box goes
// next to chart.remembered, which is then forgotten.
TextFileImport ImportTextFile(ChartContents& chart, const std::string& path,
                              const TextImportOptions& options);

// Opens a text file into the document, which the new-document step has just filled (from the
// template file or the built-in chart): a remembered box (a template's current box, or null)
// becomes current and the file is imported by ImportTextFile, with the waiting text in the status
// bar. Failures to open or read are reported through the host, losses as ReportImportLosses. Marks
// the document modified when boxes were added. The caller recalculates. False when the file could
// not be opened or read to its end.
[[nodiscard]] bool OpenTextFile(COrvanelleDoc& doc, const std::string& path, WTreeNode* remembered,
                                const TextImportOptions& options, DocumentHost& host);
