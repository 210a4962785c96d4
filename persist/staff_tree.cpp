/*
 * Turns rows that name their manager by id into a list of rows in chart order with levels.
 * GuessStaffColumns or FindStaffColumn can supply the two column numbers. BuildStaffTree then maps
 * ids to rows, replaces each manager id by a row index, breaks rings and walks down from the rows
 * without a manager. The rings must go before the walk, because no root leads to the members of an
 * unbroken one. Problems are collected on the way, and StaffProblemText words them one at a time.
 */
#include "staff_tree.h"

#include <algorithm>
#include <array>
#include <map>
#include <span>
#include <string_view>
#include <unordered_map>

namespace {

// Stands for "no manager row"; as the largest value it can never be a row index.
constexpr std::size_t NONE = static_cast<std::size_t>(-1);

// Lower case letters and digits only: "Employee_ID" and "employee id" both read "employeeid".
std::string normalised(const std::string& name)
{
    // Bytes other than ASCII letters and digits are dropped, so a name made up only of such bytes
    // gives an empty key, which matches no known name.
    std::string key;
    for (const char c : name) {
        if (c >= 'A' && c <= 'Z')
            key += static_cast<char>(c + 32);
        else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            key += c;
    }
    return key;
}

// The first column whose normalised name is the earliest entry of `names`; not `except`.
std::optional<std::size_t> findColumn(const std::vector<std::string>& keys,
                                      std::span<const char* const> names, std::optional<std::size_t> except)
{
    // The names form the outer loop, so their order outranks the order of the columns: with
    // "Number" before "Employee ID", the second column is chosen, because "employeeid" comes
    // earlier in the list.
    for (const char* name : names) {
        for (std::size_t column = 0; column < keys.size(); ++column) {
            // An unset `except` is unequal to every column number and so excludes nothing.
            if (keys[column] == name && column != except)
                return column;
        }
    }
    return std::nullopt;
}

std::string linesText(const std::vector<std::uint32_t>& lines)
{
    std::string text = lines.size() == 1 ? "Line " : "Lines ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i == 5 && lines.size() > 6) {
            text += " and " + std::to_string(lines.size() - 5) + " more";
            break;
        }
        if (i > 0)
            text += i + 1 == lines.size() ? " and " : ", ";
        text += std::to_string(lines[i]);
    }
    return text;
}

} // namespace

StaffColumns GuessStaffColumns(const std::vector<std::string>& columns)
{
    // Entries are compared with normalised names, so they must be lower case letters and digits
    // only. Earlier entries are preferred.
    static constexpr std::array ID_NAMES = {
        "id",      "employeeid",  "personid", "staffid", "empid", "employeeno", "employeenumber",
        "staffno", "staffnumber", "empno",    "userid",  "key",   "number"};
    static constexpr std::array MANAGER_NAMES = {"managerid",  "reportstoid",   "supervisorid", "parentid",
                                                 "bossid",     "linemanagerid", "manager",      "reportsto",
                                                 "supervisor", "parent",        "boss",         "linemanager",
                                                 "managerno",  "managernumber"};
    std::vector<std::string> keys;
    keys.reserve(columns.size());
    for (const std::string& column : columns)
        keys.push_back(normalised(column));
    StaffColumns found;
    // The id column is settled first, because the manager search has to leave it out.
    found.id = findColumn(keys, ID_NAMES, std::nullopt);
    found.manager = findColumn(keys, MANAGER_NAMES, found.id);
    return found;
}

std::optional<std::size_t> FindStaffColumn(const std::vector<std::string>& columns, const std::string& named)
{
    // Folds case only. Unlike the guessing above, spaces and punctuation count here, so
    // "employee_id" does not find "Employee ID".
    const auto lower = [](std::string text) {
        for (char& c : text)
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
        return text;
    };
    const std::string key = lower(named);
    // Names are tried before numbers, so a column headed "2" is found by its name even when it is
    // not the second.
    for (std::size_t column = 0; column < columns.size(); ++column) {
        if (lower(columns[column]) == key)
            return column;
    }
    // Nine digits at most keep the value within what std::stoul can return, and the digit check
    // keeps it from throwing.
    if (named.empty() || named.size() > 9 || named.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const std::size_t number = std::stoul(named);
    // Numbers start at 1: with five columns, "3" gives index 2, while "0" and "6" give nothing.
    if (number == 0 || number > columns.size())
        return std::nullopt;
    return number - 1;
}

std::string StaffProblemText(const StaffProblem& problem)
{
    switch (problem.kind) {
    case StaffProblem::Kind::DuplicateId:
        return linesText(problem.lines) + " give the same id " + problem.id +
               "; the first is used as the manager.";
    case StaffProblem::Kind::UnknownManager:
        return linesText(problem.lines) + (problem.lines.size() == 1 ? " names" : " name") + " the manager " +
               problem.id + ", who is not in the list; " +
               (problem.lines.size() == 1 ? "this person is" : "these people are") + " put at the top.";
    // Needs at least one id in `cycle`, as front() is read. For the ids A, B and C the ring reads
    // "A > B > C > A", closing on the person it was broken at.
    case StaffProblem::Kind::Cycle: {
        std::string ring;
        for (const std::string& id : problem.cycle)
            ring += id + " > ";
        return "The managers of " + ring + problem.cycle.front() + " lead round in a ring; " + problem.id +
               " is put at the top.";
    }
    case StaffProblem::Kind::MissingId:
        return linesText(problem.lines) + (problem.lines.size() == 1 ? " has" : " have") +
               " no id; nobody can report to " +
               (problem.lines.size() == 1 ? "this person." : "these people.");
    }
    return {};
}

StaffTree BuildStaffTree(const StaffTable& table, std::size_t idColumn, std::size_t managerColumn)
{
    const std::vector<StaffRow>& rows = table.rows;
    const std::size_t count = rows.size();
    // Returns a reference, with a static empty string for a short row, so the maps below can key
    // on views of the table's own cells without copying. The table must not change while they are
    // in use.
    const auto cell = [&](std::size_t row, std::size_t column) -> const std::string& {
        static const std::string empty;
        const std::vector<std::string>& cells = rows[row].cells;
        return column < cells.size() ? cells[column] : empty;
    };
    StaffTree result;

    // Ids to rows: the first line of an id wins; repeats and empty ids are reported, in file order.
    std::unordered_map<std::string_view, std::size_t> byId;
    byId.reserve(count);
    // Ordered by the first row of each id, which puts the reports in file order.
    std::map<std::size_t, StaffProblem> duplicates; // by the first row of the id
    StaffProblem missing{StaffProblem::Kind::MissingId, {}, {}, {}};
    for (std::size_t row = 0; row < count; ++row) {
        const std::string& id = cell(row, idColumn);
        if (id.empty()) {
            missing.lines.push_back(rows[row].line);
            continue;
        }
        // emplace leaves an existing entry alone, so the first row keeps the id.
        const auto [at, added] = byId.emplace(id, row);
        if (added)
            continue;
        StaffProblem& duplicate = duplicates[at->second];
        if (duplicate.lines.empty())
            duplicate = {StaffProblem::Kind::DuplicateId, id, {rows[at->second].line}, {}};
        duplicate.lines.push_back(rows[row].line);
    }

    // Each person's manager row; unknown managers are grouped by the id named.
    std::vector<std::size_t> manager(count, NONE);
    // Maps a missing id to its place in `unknown`, which itself keeps the order of first mention.
    std::map<std::string_view, std::size_t> unknownIndex;
    std::vector<StaffProblem> unknown;
    for (std::size_t row = 0; row < count; ++row) {
        const std::string& named = cell(row, managerColumn);
        if (named.empty())
            continue;
        // Someone who names their own id gets their own row here; the ring search below then finds
        // a ring of one.
        if (const auto found = byId.find(named); found != byId.end()) {
            manager[row] = found->second;
            continue;
        }
        const auto [at, added] = unknownIndex.emplace(named, unknown.size());
        if (added)
            unknown.push_back({StaffProblem::Kind::UnknownManager, named, {}, {}});
        unknown[at->second].lines.push_back(rows[row].line);
    }

    // Rings: follow managers up from each person in file order; meeting a person of the walk in
    // progress closes a ring, broken at that person (the first one met twice).
    enum : std::uint8_t { UNSEEN, ON_WALK, DONE };
    // ON_WALK marks the path being followed now, DONE a row whose path upwards is already settled.
    // Each row is walked once, which keeps the search linear.
    std::vector<std::uint8_t> state(count, UNSEEN);
    std::vector<std::size_t> walk;
    std::vector<StaffProblem> cycles;
    for (std::size_t start = 0; start < count; ++start) {
        walk.clear();
        std::size_t at = start;
        while (at != NONE && state[at] == UNSEEN) {
            state[at] = ON_WALK;
            walk.push_back(at);
            at = manager[at];
        }
        // Stopping at NONE or at a DONE row means there is no new ring. With managers 0 to 1, 1 to
        // 2, 2 to 3 and 3 to 1, the walk 0, 1, 2, 3 comes back to 1; the ring is 1, 2, 3, and row
        // 0 only leads into it.
        if (at != NONE && state[at] == ON_WALK) {
            StaffProblem ring{StaffProblem::Kind::Cycle, cell(at, idColumn), {}, {}};
            const auto from = std::find(walk.begin(), walk.end(), at);
            for (auto it = from; it != walk.end(); ++it) {
                ring.cycle.push_back(cell(*it, idColumn));
                ring.lines.push_back(rows[*it].line);
            }
            cycles.push_back(std::move(ring));
            // Only this one link is cut. The rest of the ring stays linked and hangs below this
            // person.
            manager[at] = NONE;
        }
        // Must wait until the ring test is over, since that test relies on ON_WALK meaning the
        // present walk.
        for (const std::size_t row : walk)
            state[row] = DONE;
    }

    // Subordinates of each row in file order (counting sort), then a pre-order walk from the roots.
    std::vector<std::size_t> firstChild(count + 1, 0);
    for (std::size_t row = 0; row < count; ++row) {
        if (manager[row] != NONE)
            ++firstChild[manager[row] + 1];
    }
    for (std::size_t row = 0; row < count; ++row)
        firstChild[row + 1] += firstChild[row];
    std::vector<std::size_t> children(firstChild[count]);
    // The next free slot of each row. A separate copy, because the walk still needs the starts in
    // firstChild.
    std::vector<std::size_t> filled(firstChild.begin(), firstChild.end() - 1);
    for (std::size_t row = 0; row < count; ++row) {
        if (manager[row] != NONE)
            children[filled[manager[row]]++] = row;
    }
    result.places.reserve(count);
    struct Frame {
        std::size_t row;
        std::size_t next; // index into children of the next subordinate to visit
    };
    // The path from the root to the row at hand. Keeping it here instead of recursing means a long
    // chain of managers does not use up the call stack.
    std::vector<Frame> stack;
    for (std::size_t root = 0; root < count; ++root) {
        if (manager[root] != NONE)
            continue;
        ++result.roots;
        result.places.push_back({root, 1});
        stack.push_back({root, firstChild[root]});
        while (!stack.empty()) {
            // This reference is invalid once push_back grows the stack, so `next` is advanced
            // before the push and `top` is not used after it.
            Frame& top = stack.back();
            if (top.next == firstChild[top.row + 1]) {
                stack.pop_back();
                continue;
            }
            const std::size_t child = children[top.next++];
            // The stack's size is the level of the parent on top, so a root's subordinate gets 1 +
            // 1 = 2.
            result.places.push_back({child, static_cast<std::uint32_t>(stack.size() + 1)});
            stack.push_back({child, firstChild[child]});
        }
    }

    // Problems are grouped by kind: repeated ids, unknown managers, rings, then missing ids.
    for (auto& [row, duplicate] : duplicates)
        result.problems.push_back(std::move(duplicate));
    for (StaffProblem& problem : unknown)
        result.problems.push_back(std::move(problem));
    for (StaffProblem& problem : cycles)
        result.problems.push_back(std::move(problem));
    if (!missing.lines.empty())
        result.problems.push_back(std::move(missing));
    return result;
}
