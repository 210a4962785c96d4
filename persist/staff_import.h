#pragma once
#include "chart_file.h"
#include "staff_table.h"
#include "staff_tree.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class COrvanelleDoc;

// What a staff list's column fills: a chart field's number, or one of these.
inline constexpr std::size_t STAFF_SKIP = static_cast<std::size_t>(-1);          // left out
inline constexpr std::size_t STAFF_NEW_FIELD = static_cast<std::size_t>(-1) - 1; // a new field of its name

// The field of each column as first offered: the id and manager columns are left out; a column
// named like a chart field (ignoring case) fills it; a column named like a person's name ("name",
// "full name", "employee name") or job ("title", "job title", "position", "role") fills the chart's
// first field / its field named "Position" when the chart has one; every other column a new field.
std::vector<std::size_t> GuessStaffFields(const std::vector<std::string>& columns,
                                          const std::vector<std::string>& fieldNames,
                                          const StaffColumns& keys);

// Adds the people of a built tree to the chart, after its last box (each top-level person a new
// top-level box), each with the default layout of its level and the texts of its columns. A
// STAFF_NEW_FIELD column first creates a hidden text field of the column's name (made unique with
// ":n" when taken), as Define Fields adds one; when the chart cannot take more fields the column is
// left out. The new boxes are committed (there is nothing to undo in a chart being made); the first
// becomes current. Answers the number of boxes added.
std::size_t ImportStaffList(COrvanelleDoc& doc, const StaffTable& table, const StaffTree& tree,
                            const std::vector<std::size_t>& columnFields);

struct [[nodiscard]] StaffFileRead {
    std::optional<ChartFileError> error; // the file could not be opened, or not read to its end
    StaffTable table;
};
// Reads a staff list file, UTF-8 when DetectTextEncoding says so, else Windows-1252.
StaffFileRead ReadStaffFile(const std::string& path);
