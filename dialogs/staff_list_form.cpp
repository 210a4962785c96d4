/*
 * Matches the columns of a staff table to chart fields and keeps a tree built from the chosen id
 * and manager columns. The key columns are guessed first because the field guess depends on them,
 * and later key changes pass through setKey(), which ends in rebuild(). m_fields keeps a use for
 * key columns too, which columnFields() hides by reporting them as skipped. Field choices do not
 * affect the tree, so they cause no rebuild.
 */
#include "dialogs/staff_list_form.h"

#include "persist/staff_import.h"

#include <utility>

namespace {

constexpr std::size_t CHOICE_SKIP = 0;
constexpr std::size_t CHOICE_NEW = 1;
// Two fixed entries precede the field names in fieldChoices(), so field 0 is choice 2 and field 3
// is choice 5.
constexpr std::size_t FIRST_FIELD_CHOICE = 2;

// 5000 as "5,000".
std::string grouped(std::size_t n)
{
    std::string digits = std::to_string(n);
    // Working from the right keeps the remaining positions valid: "1234567" becomes "1234,567",
    // then "1,234,567".
    for (std::size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

std::string counted(std::size_t n, const char* one, const char* many)
{
    return grouped(n) + " " + (n == 1 ? one : many);
}

} // namespace

// Members are initialised in the order the class declares them, so m_fieldNames and m_keys must be
// declared before m_guessed, and that before m_fields.
StaffListForm::StaffListForm(const StaffTable& table, std::vector<std::string> fieldNames)
    : m_table(table), m_fieldNames(std::move(fieldNames)), m_keys(GuessStaffColumns(table.columns)),
      m_guessed(GuessStaffFields(table.columns, m_fieldNames, m_keys)), m_fields(m_guessed)
{
    rebuild();
}

void StaffListForm::setIdColumn(std::optional<std::size_t> column)
{
    setKey(m_keys.id, column);
}

void StaffListForm::setManagerColumn(std::optional<std::size_t> column)
{
    setKey(m_keys.manager, column);
}

void StaffListForm::setKey(std::optional<std::size_t>& key, std::optional<std::size_t> column)
{
    // key refers to a member of m_keys, so the old column is saved before being overwritten. With
    // id 0 and manager 1, moving id to 2 leaves column 0 matching neither key, and it gets its
    // guess back.
    const std::optional<std::size_t> before = key;
    key = column;
    // The column given back fills what it was first offered, or a new field when it was a key then.
    if (before && before != m_keys.id && before != m_keys.manager)
        m_fields[*before] = m_guessed[*before] == STAFF_SKIP ? STAFF_NEW_FIELD : m_guessed[*before];
    rebuild();
}

std::vector<std::string> StaffListForm::fieldChoices() const
{
    std::vector<std::string> choices = {"(not imported)", "(new field)"};
    choices.insert(choices.end(), m_fieldNames.begin(), m_fieldNames.end());
    return choices;
}

std::size_t StaffListForm::fieldChoice(std::size_t column) const
{
    // Read through columnFields(), so a key column shows as "(not imported)".
    const std::size_t use = columnFields()[column];
    if (use == STAFF_SKIP)
        return CHOICE_SKIP;
    if (use == STAFF_NEW_FIELD)
        return CHOICE_NEW;
    return use + FIRST_FIELD_CHOICE;
}

void StaffListForm::setFieldChoice(std::size_t column, std::size_t choice)
{
    if (column >= m_fields.size() || choice >= m_fieldNames.size() + FIRST_FIELD_CHOICE)
        return;
    // A choice made for a key column is stored but stays hidden, and setKey() replaces it once the
    // column is no longer a key.
    m_fields[column] = choice == CHOICE_SKIP  ? STAFF_SKIP
                       : choice == CHOICE_NEW ? STAFF_NEW_FIELD
                                              : choice - FIRST_FIELD_CHOICE;
}

std::vector<std::size_t> StaffListForm::columnFields() const
{
    std::vector<std::size_t> fields = m_fields;
    for (const std::optional<std::size_t> key : {m_keys.id, m_keys.manager}) {
        if (key)
            fields[*key] = STAFF_SKIP;
    }
    return fields;
}

bool StaffListForm::canAccept() const
{
    // Two empty optionals compare equal, so both keys are tested for presence before they are
    // compared.
    return !m_table.rows.empty() && m_keys.id && m_keys.manager && m_keys.id != m_keys.manager;
}

std::string StaffListForm::summary() const
{
    // These tests mirror canAccept() in the same order, so the counts at the end are reached only
    // with a tree that was built.
    if (m_table.rows.empty())
        return "The file holds no people: a header line and at least one line below it are needed.";
    if (!m_keys.id || !m_keys.manager)
        return "Choose the column of each person's id and the column of their manager's id.";
    if (m_keys.id == m_keys.manager)
        return "The id and the manager must be different columns.";
    return counted(m_tree.places.size(), "person", "people") + " in " +
           counted(m_tree.roots, "top-level box", "top-level boxes") + "; " +
           (m_tree.problems.empty() ? std::string("no problems")
                                    : counted(m_tree.problems.size(), "problem", "problems"));
}

void StaffListForm::rebuild()
{
    // The keys are dereferenced only once canAccept() has found both. Otherwise an empty tree
    // replaces the one from earlier keys.
    m_tree = canAccept() ? BuildStaffTree(m_table, *m_keys.id, *m_keys.manager) : StaffTree{};
}
