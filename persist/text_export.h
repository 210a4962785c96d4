#pragma once
#include "chart_file.h"
#include "document_host.h"

#include "model/intl_settings.h"

#include <optional>
#include <string>

class COrvanelleDoc;
class TextWriter;

struct TextExportOptions {
    char separator = '\t';      // '\t' or ','
    bool outline = false;       // a header line, and level, layout and marks before the texts
    bool selectionOnly = false; // the selected boxes (or the current box alone) instead of all
};

// The options of the three text kinds of Save As: outline text (tab, outline), text & commas
// (comma) and text & tabs (tab); always the whole chart. Meaningful for those kinds only.
TextExportOptions TextExportOptionsFor(SaveKind kind);

// How date/time fields are displayed in the comma and tab kinds.
struct TextDisplay {
    WIntlSettings intl;
    int dateFormat = 1; // the DateFormat preference, for fields whose date style is 0
};

// Writes boxes as lines of text, each ending with CR LF. Outline text keeps texts as stored and
// writes the header line, then per box its level, layout name, marks and texts; the other kinds
// write the texts only, a date/time field as displayed. Each box writes one text per chart field
// (empty beyond its own). Commas quote every text; tabs quote only a text that starts with a quote.
//
// Whole chart: every live box of the whole list in list order, also while a sub-tree is focused and
// inside collapsed boxes; deleted boxes are skipped, so the undo record survives. Selection: the
// selected boxes of the view, or the current box alone when none is selected, with levels re-based:
// a box whose parent is selected is written one deeper than it, any other at level 1.
// Nothing of the document changes. The caller finishes the writer.
void WriteText(TextWriter& writer, COrvanelleDoc& doc, const TextExportOptions& options,
               const TextDisplay& display);

// WriteText into memory: the bytes of the lines, Windows-1252 as stored, with no terminator.
std::string WriteTextData(COrvanelleDoc& doc, const TextExportOptions& options, const TextDisplay& display);

// The text kind a file name asks for by its extension (any case): ".txt" outline text, ".csv" text &
// commas, ".tsv" text & tabs; nullopt for any other name. Each of them is read by ImportText.
std::optional<SaveKind> TextKindForPath(const std::string& path);

// Writes a text kind of Save As to a file, which replaces an existing one only once it is
// completely written; a failure leaves the old file as it was.
[[nodiscard]] std::optional<ChartFileError> ExportTextFile(const std::string& path, COrvanelleDoc& doc,
                                                           SaveKind kind, const TextDisplay& display);
// The same for a chart held outside a document (the command-line tool).
[[nodiscard]] std::optional<ChartFileError> ExportTextFile(const std::string& path, ChartContents& chart,
                                                           SaveKind kind, const TextDisplay& display);
