#pragma once
#include "persist/staff_table.h"
#include "persist/staff_tree.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// Everything the Import Staff List form decides, without widgets: which columns are the id and the
// manager (guessed first), which field each other column fills, the tree those choices give and the
// summary the user sees before OK. The table is borrowed for the form's life.
class StaffListForm {
public:
    StaffListForm(const StaffTable& table, std::vector<std::string> fieldNames);

    const std::vector<std::string>& columns() const { return m_table.columns; }
    std::optional<std::size_t> idColumn() const { return m_keys.id; }
    std::optional<std::size_t> managerColumn() const { return m_keys.manager; }
    // Choosing a key column rebuilds the tree; the column no longer fills a field, and the column it
    // replaces is offered the field it would have been given at first.
    void setIdColumn(std::optional<std::size_t> column);
    void setManagerColumn(std::optional<std::size_t> column);

    // The choices of a column's field list, in order: "(not imported)", "(new field)", then the
    // chart's fields.
    std::vector<std::string> fieldChoices() const;
    std::size_t fieldChoice(std::size_t column) const;
    void setFieldChoice(std::size_t column, std::size_t choice); // out of range: ignored
    // Each column's use as ImportStaffList takes it: a field, STAFF_NEW_FIELD or STAFF_SKIP. The id
    // and manager columns are always skipped.
    std::vector<std::size_t> columnFields() const;

    // OK is enabled when there are people and two different key columns are chosen.
    bool canAccept() const;
    // The tree of the current choices (empty until both key columns are chosen).
    const StaffTree& tree() const { return m_tree; }
    // "5,000 people in 3 top-level boxes; 2 problems", or why OK is not possible.
    std::string summary() const;

private:
    void setKey(std::optional<std::size_t>& key, std::optional<std::size_t> column);
    void rebuild();

    const StaffTable& m_table;
    std::vector<std::string> m_fieldNames;
    StaffColumns m_keys;
    std::vector<std::size_t> m_guessed; // the fields first offered, for columns given back
    std::vector<std::size_t> m_fields;
    StaffTree m_tree;
};
