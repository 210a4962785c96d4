#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class TextReader;

// One person's line of a staff list: its cells and its line number in the file (1-based, the
// header being line 1), for the problems the builder reports.
struct StaffRow {
    std::vector<std::string> cells;
    std::uint32_t line = 0;
};

// A staff list as read: the header's column names and every data line.
struct StaffTable {
    std::vector<std::string> columns;
    std::vector<StaffRow> rows;
    char separator = ',';
    std::size_t cutCells = 0; // cells longer than a chart text can be, cut to that length
};

// Reads a staff list: a header line of column names, then one person per line. The separator is
// the header's: a tab when it has one, else a semicolon when it has more of them than commas, else a
// comma. A cell in double quotes may hold separators, doubled quotes and line ends (which become
// spaces, as a box text has none). Cells are trimmed of surrounding spaces; blank lines are left
// out; a line with fewer cells than the header gets empty ones. Never refuses a line.
StaffTable ReadStaffTable(TextReader& reader);
