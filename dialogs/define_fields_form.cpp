/*
 * Edits the list of fields in memory: the name and selection are set first, then add, rename or
 * deleteSelected acts on them. Each action checks its own enabling condition, so a call made while
 * its button is disabled changes nothing.
 */
#include "dialogs/define_fields_form.h"

#include "model/strings.h"

#include <algorithm>

void DefineFieldsForm::setNewName(std::string name)
{
    if (name.size() > MAX_NAME)
        name.resize(MAX_NAME);
    m_newName = std::move(name);
}

void DefineFieldsForm::setSelection(std::set<std::size_t> rows)
{
    // Dropping rows past the end lets rename and deleteSelected index m_entries without checking.
    std::erase_if(rows, [this](std::size_t row) { return row >= m_entries.size(); });
    m_selection = std::move(rows);
}

std::optional<std::string> DefineFieldsForm::refusal() const
{
    const bool taken = std::any_of(m_entries.begin(), m_entries.end(),
                                   [this](const FieldEntry& e) { return e.name == m_newName; });
    if (!taken)
        return std::nullopt;
    return FormatString(str::FIELD_NAME_TAKEN, m_newName.c_str());
}

std::optional<std::string> DefineFieldsForm::add()
{
    if (!canAdd())
        return std::nullopt;
    if (std::optional<std::string> refused = refusal())
        return refused;
    // The empty number marks an entry that had no field when the form opened.
    m_entries.push_back({m_newName, std::nullopt});
    m_newName.clear();
    return std::nullopt;
}

std::optional<std::string> DefineFieldsForm::rename()
{
    if (!canRename())
        return std::nullopt;
    if (std::optional<std::string> refused = refusal())
        return refused;
    m_entries[*m_selection.begin()].name = m_newName;
    m_newName.clear();
    return std::nullopt;
}

void DefineFieldsForm::deleteSelected()
{
    if (!canDelete())
        return;
    // Erases from the highest row down, since each erase shifts later rows: with {1, 3}, erasing 1
    // first would move row 3 to 2.
    for (auto row = m_selection.rbegin(); row != m_selection.rend(); ++row)
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*row));
    m_selection.clear();
}
