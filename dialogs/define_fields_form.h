#pragma once
#include "model/field_definitions.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

// Everything the Define Text Fields form decides, without widgets: the list of entries as edited
// (each remembering the field number it had when the form opened), the selection, the New Name
// text, which buttons are enabled, and the refusal of a duplicate name. OK hands entries() to
// ApplyFieldEntries. Names are Windows-1252 bytes.
class DefineFieldsForm {
public:
    static constexpr std::size_t MAX_NAME = 255;

    explicit DefineFieldsForm(std::vector<FieldEntry> entries) : m_entries(std::move(entries)) {}

    const std::vector<FieldEntry>& entries() const { return m_entries; }
    const std::set<std::size_t>& selection() const { return m_selection; }
    const std::string& newName() const { return m_newName; }
    // As typed; longer names are cut to MAX_NAME as the edit limits them.
    void setNewName(std::string name);
    void setSelection(std::set<std::size_t> rows);

    bool canAdd() const { return !m_newName.empty(); }
    bool canRename() const { return !m_newName.empty() && m_selection.size() == 1; }
    bool canDelete() const { return m_newName.empty() && !m_selection.empty(); }

    // Add and Rename refuse a name that an entry already has (exact case): they return the message,
    // and nothing changes. Otherwise Add appends a new entry, Rename renames the selected one in
    // place (it keeps its field number); both clear New Name. A disabled button does nothing.
    std::optional<std::string> add();
    std::optional<std::string> rename();
    // Removes every selected entry.
    void deleteSelected();

private:
    std::optional<std::string> refusal() const;

    std::vector<FieldEntry> m_entries;
    std::set<std::size_t> m_selection;
    std::string m_newName;
};
