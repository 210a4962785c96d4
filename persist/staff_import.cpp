/*
 * Turns a staff list file into chart boxes. ReadStaffFile gives the table, and GuessStaffFields
 * proposes a chart field for each of its columns. ImportStaffList takes such a column-to-field
 * list, creates the fields still needed, and appends one box per place of the tree. The tree must
 * have been built from the same table, because its places are indexes into that table's rows.
 */
#include "staff_import.h"

#include "archive_file.h"
#include "text_stream.h"

#include "model/chart_fields.h"
#include "model/corvanelledoc.h"
#include "model/default_layout.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "model/wtextlayout.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <unordered_set>

namespace {

// Only A to Z are folded; other bytes must match exactly. The sizes are compared first because
// std::equal takes no end for b and would read past a shorter one.
bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
               return lower(x) == lower(y);
           });
}

bool isOneOf(const std::string& name, std::span<const char* const> names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return sameIgnoringCase(name, n); });
}

std::optional<std::size_t> fieldNamed(const std::vector<std::string>& fieldNames, const std::string& name)
{
    for (std::size_t field = 0; field < fieldNames.size(); ++field) {
        if (sameIgnoringCase(fieldNames[field], name))
            return field;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::size_t> GuessStaffFields(const std::vector<std::string>& columns,
                                          const std::vector<std::string>& fieldNames,
                                          const StaffColumns& keys)
{
    static constexpr std::array NAME_NAMES = {"name",          "full name",    "fullname",
                                              "employee name", "display name", "person"};
    static constexpr std::array JOB_NAMES = {"title", "job title", "jobtitle", "position", "role", "job"};
    // Each column starts as a new field, so whatever neither pass below matches keeps that value.
    std::vector<std::size_t> fields(columns.size(), STAFF_NEW_FIELD);
    std::unordered_set<std::size_t> taken;
    // Gives a field to one column at most. When the field is missing or taken, the column is left
    // unchanged, so a second "Phone" column stays a new field.
    const auto offer = [&](std::size_t column, std::optional<std::size_t> field) {
        if (!field || taken.contains(*field))
            return false;
        fields[column] = *field;
        taken.insert(*field);
        return true;
    };
    // Exact names first, so a "Name" column is not beaten by a "Full name" one before it.
    for (std::size_t column = 0; column < columns.size(); ++column) {
        // An unset key compares unequal to every column number, so a list without a manager column
        // skips nothing for it.
        if (column == keys.id || column == keys.manager)
            fields[column] = STAFF_SKIP;
        else
            offer(column, fieldNamed(fieldNames, columns[column]));
    }
    for (std::size_t column = 0; column < columns.size(); ++column) {
        // Passes over key columns as well as filled ones. With fields "Name" and "Position" and
        // columns "Full name", "Name" and "Job", the first pass gives field 0 to "Name"; here
        // "Full name" is refused field 0 and stays new, and "Job" gets field 1.
        if (fields[column] != STAFF_NEW_FIELD)
            continue;
        if (isOneOf(columns[column], NAME_NAMES) && !fieldNames.empty())
            offer(column, std::size_t{0});
        else if (isOneOf(columns[column], JOB_NAMES))
            offer(column, fieldNamed(fieldNames, "Position"));
    }
    return fields;
}

std::size_t ImportStaffList(COrvanelleDoc& doc, const StaffTable& table, const StaffTree& tree,
                            const std::vector<std::size_t>& columnFields)
{
    WTemplate& settings = *doc.m_template;
    WObNTree& chart = *doc.m_tree;
    chart.purge();
    chart.commitNew();

    // Starting from STAFF_SKIP leaves out any column that columnFields is too short to cover.
    std::vector<std::size_t> fields(table.columns.size(), STAFF_SKIP);
    // Names in use, compared with case. Each added field joins the set, so two new columns with
    // the same header get different names.
    std::unordered_set<std::string> names(settings.m_fieldNames.begin(), settings.m_fieldNames.end());
    for (std::size_t column = 0; column < fields.size() && column < columnFields.size(); ++column) {
        const std::size_t use = columnFields[column];
        if (use != STAFF_NEW_FIELD) {
            // A number past the chart's fields is skipped rather than used as an index. STAFF_SKIP
            // is the largest value, so it fails the same test and stays as it is.
            fields[column] = use < settings.m_fieldNames.size() ? use : STAFF_SKIP;
            continue;
        }
        std::string name =
            table.columns[column].empty() ? std::string("Untitled Field") : table.columns[column];
        // Counts up until the name is free: with "Phone" and "Phone:1" in use, a "Phone" column
        // becomes "Phone:2".
        for (unsigned n = 1; names.contains(name); ++n)
            name = table.columns[column] + ":" + std::to_string(n);
        if (const std::optional<std::size_t> added = AddChartField(settings, name, true, FK_TEXT)) {
            fields[column] = *added;
            names.insert(std::move(name));
        }
    }

    // Levels continue the chart: a top-level person is a top-level box.
    WTreeNode* first = nullptr;
    for (const StaffPlace& place : tree.places) {
        auto box = std::make_unique<WDiagElement>();
        // Capped before the cast, since narrowing alone would wrap: 70000 would become 4464.
        const auto level =
            static_cast<std::uint16_t>(std::min<std::uint32_t>(place.level, WObNTree::MAX_LEVEL));
        AssignDefaultLayout(settings, *box, level);
        box->m_texts.emplace();
        const std::vector<std::string>& cells = table.rows[place.row].cells;
        // A row may hold more cells than the header has columns; the surplus has no field and is
        // dropped.
        for (std::size_t column = 0; column < cells.size() && column < fields.size(); ++column) {
            if (fields[column] != STAFF_SKIP && !cells[column].empty())
                box->setText(fields[column], cells[column]);
        }
        // The unique_ptr keeps the box until append has succeeded. On failure the loop ends and
        // the box is freed here; on success release() leaves it to the chart, which prevents a
        // double delete.
        WTreeNode* node = chart.append(box.get(), level);
        if (!node)
            break;
        box.release();
        if (!first)
            first = node;
    }
    chart.commitNew();
    // With no box added, the current box stays as it was.
    if (first)
        doc.m_current = first;
    return first ? tree.places.size() : 0;
}

StaffFileRead ReadStaffFile(const std::string& path)
{
    FileError fileError{};
    std::unique_ptr<FileSource> source = FileSource::open(path, fileError);
    if (!source)
        return {fromFileError(fileError), {}};
    const TextEncoding encoding = DetectTextEncoding(*source);
    // Opened again so that the table is read from the first byte, however far the detection has
    // read.
    source = FileSource::open(path, fileError);
    if (!source)
        return {fromFileError(fileError), {}};
    TextReader reader(*source, encoding);
    StaffFileRead read{std::nullopt, ReadStaffTable(reader)};
    // Asked after the table is read, because the table itself does not show that reading broke
    // off. The rows read up to then are returned along with the error.
    if (reader.failed())
        read.error = ChartFileError::FileSystem;
    return read;
}
