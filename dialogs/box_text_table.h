#pragma once
#include "dialogs/box_text_form.h"

#include "table/kstable_types.h"

#include <array>

class QFont;
class TableWindow;

// The Edit Text Fields table (control 1001, a "Kestrine-Table") driven only through its messages:
// two columns, "Field" shown read-only and "Text" edited in the cell editor, one record per field.

// The two column descriptors, with the titles of strings 295 and 296.
std::array<TABLECOLUMN, 2> BoxTextColumns();
// The configuration for `rows` fields (editable, cell cursor, cursor follows scrolling, track size
// limited, no column resizing). Borrows the font and the columns until TM_CONFIGURE has copied them.
TABLECONFIG BoxTextConfig(const QFont& font, std::int32_t rows, const TABLECOLUMN* columns);

// The form's notification function: the cell cursor never enters the Field column (a cell change
// into column 0 is refused with 3); every other notification is answered 0.
std::uint32_t BoxTextNotify(HWND table, std::uint16_t code, std::uintptr_t a, std::uintptr_t b,
                            std::uintptr_t c);

// Configures the table for the form's rows, limits the Text editor to 256 characters, adds one
// record per row in field order and makes the first text cell current. False when the table refused
// the configuration (it then holds no rows; too many fields for one table is the usual cause). A
// record the table could not add leaves its row out: reading it later fails.
bool FillBoxTextTable(TableWindow& table, const BoxTextForm& form, const QFont& font);

// The cell editor of the Text column (TM_GETCELLEDIT); null before configuration.
HWND BoxTextEditor(TableWindow& table);

// Reads the Text cell of every row, in row order: nullopt for a cell the table could not read.
BoxTextForm::Cells ReadBoxTextTable(TableWindow& table, std::size_t rows);

// Makes the Text cell of `row` current; false when the table refused.
bool SetBoxTextCell(TableWindow& table, std::size_t row);
