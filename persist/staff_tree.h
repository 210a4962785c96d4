#pragma once
#include "staff_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The id and manager columns of a staff list, guessed from the header's names: an id column is
// named like "id", "employee id", "staff no"; a manager column like "manager id", "reports to",
// "parent", "supervisor". Case, spaces, "_" and "-" do not matter. Either is nullopt when no name
// fits; the manager column is never the id column.
struct StaffColumns {
    std::optional<std::size_t> id;
    std::optional<std::size_t> manager;
};
StaffColumns GuessStaffColumns(const std::vector<std::string>& columns);

// The column a user names: a column name (ignoring case; the first of equal names) or its 1-based
// number. Nullopt when neither fits.
std::optional<std::size_t> FindStaffColumn(const std::vector<std::string>& columns, const std::string& named);

// Something in a staff list that the chart cannot show as the file says. Lines are 1-based file
// lines, in file order.
struct StaffProblem {
    enum class Kind {
        DuplicateId,    // several lines give `id`; the first is the one managers refer to
        UnknownManager, // `id` is named as a manager on `lines` but is nobody's id: those are top-level
        Cycle,          // the managers of `cycle` lead round in a ring; broken at its first id
        MissingId,      // the lines have no id: nobody can report to them
    };
    Kind kind;
    std::string id;
    std::vector<std::uint32_t> lines;
    std::vector<std::string> cycle; // Cycle: the ids round the ring, starting with the one broken
};
// The problem for the user, such as "Lines 3 and 9 both give the id 1042; the first is used".
std::string StaffProblemText(const StaffProblem& problem);

// Where each person goes: rows in chart order with their levels (1 for a top-level box).
struct StaffPlace {
    std::size_t row;
    std::uint32_t level;
};
struct StaffTree {
    std::vector<StaffPlace> places; // every row exactly once
    std::size_t roots = 0;
    std::vector<StaffProblem> problems;
};

// Builds the tree of a staff list from its id and manager columns. A person whose manager cell is
// empty or names no id becomes a top-level box; so does the first person found twice while
// following managers upwards (the ring is reported and broken there, a self-manager being a ring
// of one). Subordinates keep the file's order. Nobody is left out: a line without an id or with a
// repeated id is still a person. Linear in the number of rows.
StaffTree BuildStaffTree(const StaffTable& table, std::size_t idColumn, std::size_t managerColumn);
