#include "text_import.h"

#include "archive_bytes.h"
#include "archive_file.h"
#include "document_host.h"
#include "model/strings.h"
#include "indented_list.h"
#include "text_fields.h"
#include "text_stream.h"

#include "model/chart_fields.h"
#include "model/corvanelledoc.h"
#include "model/date_text.h"
#include "model/default_layout.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// A column whose field could not be created: its texts are left out.
constexpr std::size_t NO_FIELD = static_cast<std::size_t>(-1);

// Removes the first name equal to `special` and answers its position. The export writes the special
// columns before the field names, so a field that happens to carry a special name stays a field.
std::optional<std::size_t> takeFirst(std::vector<std::string>& names, std::string_view special)
{
    const auto at = std::find(names.begin(), names.end(), special);
    if (at == names.end())
        return std::nullopt;
    const auto position = static_cast<std::size_t>(at - names.begin());
    names.erase(at);
    return position;
}

// Removes and returns field `column` of a record; empty when the record is shorter.
std::string takeField(std::vector<std::string>& fields, std::optional<std::size_t> column)
{
    if (!column || *column >= fields.size())
        return {};
    std::string text = std::move(fields[*column]);
    fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(*column));
    return text;
}

// One import run: the column map and the fields it creates, and how each box is filled.
class Importer {
public:
    Importer(COrvanelleDoc& doc, const TextImportOptions& options)
        : m_settings(*doc.m_template), m_tree(*doc.m_tree), m_options(options)
    {
    }

    // Sets the column map from a header's field column names.
    void mapHeader(const std::vector<std::string>& names);
    // Column i fills field i, for every existing field.
    void mapByPosition();

    void setLayoutColumn(std::optional<std::size_t> column) { m_layoutColumn = column; }
    void setMarksColumn(std::optional<std::size_t> column) { m_marksColumn = column; }

    // Applies a record's layout, marks and texts to a new box; `level` is its chart level. The box
    // has a layout already when `hasLayout` (the first box), else gets the default of its level
    // unless the record names one.
    void fill(WDiagElement& box, TextRecord& record, int level, bool hasLayout);

    std::size_t droppedTexts() const { return m_droppedTexts; }

private:
    // New hidden text fields, one per column, appended to m_columns: each named as given when that
    // is not empty and no field has it yet, else "Untitled Field:n" with the smallest free n; NO_FIELD
    // for the columns beyond the most fields a chart can have. Every layout grows once for all.
    void createFields(std::vector<std::string> names);
    WLayout* findLayout(const std::string& name);

    WTemplate& m_settings;
    WObNTree& m_tree;
    const TextImportOptions& m_options;
    std::vector<std::size_t> m_columns; // field of each column
    std::optional<std::size_t> m_layoutColumn;
    std::optional<std::size_t> m_marksColumn;
    std::unordered_set<std::string> m_names; // every field name, once fields are created
    bool m_namesKnown = false;
    unsigned long m_untitled = 1; // no smaller "Untitled Field:n" is free (names only grow)
    std::size_t m_droppedTexts = 0;
    // The last layout found by name, while the list is as it was then.
    std::string m_lastLayoutName;
    WLayout* m_lastLayout = nullptr;
    std::size_t m_lastLayoutCount = 0;
};

void Importer::mapHeader(const std::vector<std::string>& names)
{
    const std::vector<std::string>& fields = m_settings.m_fieldNames;
    m_columns.assign(names.size(), NO_FIELD);
    std::vector<bool> present(fields.size(), false);
    // From the last field to the first, each takes the first column of its name still free: the
    // columns of each name in order, taken from the front.
    struct Free {
        std::vector<std::size_t> columns;
        std::size_t taken = 0;
    };
    std::unordered_map<std::string_view, Free> columnsByName;
    for (std::size_t j = 0; j < names.size(); ++j)
        columnsByName[names[j]].columns.push_back(j);
    for (std::size_t f = fields.size(); f-- > 0;) {
        const auto found = columnsByName.find(fields[f]);
        if (found == columnsByName.end() || found->second.taken == found->second.columns.size())
            continue;
        m_columns[found->second.columns[found->second.taken++]] = f;
        present[f] = true;
    }
    if (m_options.deleteAbsentFields && m_tree.count() == 0) {
        for (std::size_t f = present.size(); f-- > 0;) {
            if (present[f])
                continue;
            DeleteChartField(m_settings, m_tree, f);
            for (std::size_t& mapped : m_columns) {
                if (mapped != NO_FIELD && mapped > f)
                    --mapped;
            }
        }
    }
    std::vector<std::size_t> unmapped;
    std::vector<std::string> unmappedNames;
    for (std::size_t j = 0; j < names.size(); ++j) {
        if (m_columns[j] == NO_FIELD) {
            unmapped.push_back(j);
            unmappedNames.push_back(names[j]);
        }
    }
    const std::size_t mapped = m_columns.size();
    createFields(std::move(unmappedNames));
    for (std::size_t k = 0; k < unmapped.size(); ++k)
        m_columns[unmapped[k]] = m_columns[mapped + k];
    m_columns.resize(mapped);
}

void Importer::mapByPosition()
{
    m_columns.resize(m_settings.m_fieldNames.size());
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        m_columns[i] = i;
}

void Importer::createFields(std::vector<std::string> names)
{
    const std::size_t columns = names.size();
    if (!m_namesKnown) {
        m_names.insert(m_settings.m_fieldNames.begin(), m_settings.m_fieldNames.end());
        m_namesKnown = true;
    }
    const std::size_t room = MAX_CHART_FIELDS - std::min(m_settings.m_fieldNames.size(), MAX_CHART_FIELDS);
    const std::size_t created = std::min(names.size(), room);
    for (std::size_t k = 0; k < created; ++k) {
        std::string& chosen = names[k];
        if (chosen.empty() || m_names.contains(chosen)) {
            do
                chosen = std::string(UNTITLED_FIELD) + ":" + std::to_string(m_untitled++);
            while (m_names.contains(chosen));
        }
        m_names.insert(chosen);
    }
    names.resize(created);
    const std::size_t first = AddChartFields(m_settings, std::move(names), true, FK_TEXT);
    for (std::size_t k = 0; k < created; ++k)
        m_columns.push_back(first + k);
    m_columns.resize(m_columns.size() + (columns - created), NO_FIELD);
}

WLayout* Importer::findLayout(const std::string& name)
{
    const WLayoutList& layouts = m_settings.layouts();
    if (!m_lastLayout || name != m_lastLayoutName || layouts.size() != m_lastLayoutCount) {
        m_lastLayout = layouts.find(name);
        m_lastLayoutName = name;
        m_lastLayoutCount = layouts.size();
    }
    return m_lastLayout;
}

void Importer::fill(WDiagElement& box, TextRecord& record, int level, bool hasLayout)
{
    // The marks column's position counts the columns left once the layout column is out.
    const std::string layoutName = takeField(record.fields, m_layoutColumn);
    const std::string marks = takeField(record.fields, m_marksColumn);
    WLayout* named = layoutName.empty() ? nullptr : findLayout(layoutName);
    if (named)
        box.setLayout(named);
    else if (!hasLayout)
        AssignDefaultLayout(m_settings, box, level);
    if (!box.m_texts)
        box.m_texts.emplace();
    if (m_marksColumn)
        box.m_marks = static_cast<std::uint16_t>(ReadSaturatingNumber(marks, 0xFFFF) & MK_ALL);

    const WLayout* layout = box.layout();
    if (record.fields.size() > m_columns.size())
        createFields(std::vector<std::string>(record.fields.size() - m_columns.size()));
    for (std::size_t column = 0; column < record.fields.size(); ++column) {
        const std::size_t field = m_columns[column];
        std::string& text = record.fields[column];
        if (field == NO_FIELD) {
            m_droppedTexts += text.empty() ? 0 : 1;
            continue;
        }
        if (text.empty())
            continue; // a new box's texts are empty already
        const WTextLayout* placement = layout ? layout->fieldLayout(static_cast<int>(field)) : nullptr;
        if (placement && placement->m_fieldKind == FK_DATE) {
            // Text that is no date is left out: the field keeps its (empty) text.
            if (std::optional<std::string> stored =
                    ParseDateText(text, m_options.intl, m_options.defaultHours, m_options.defaultMinutes))
                box.setText(field, std::move(*stored));
            continue;
        }
        box.setText(field, std::move(text));
    }
}

std::optional<IndentedList> probeIndentation(ByteSource& source, TextEncoding encoding)
{
    TextReader reader(source, encoding);
    return DetectIndentedList(reader);
}

} // namespace

InsertDirection TextInsertDirection(std::uint8_t stored)
{
    switch (stored) {
    case INSERT_RIGHT:
        return InsertDirection::Right;
    case INSERT_BELOW:
        return InsertDirection::Below;
    default:
        return InsertDirection::Left;
    }
}

TextImportResult ImportText(TextReader& reader, COrvanelleDoc& doc, InsertDirection direction,
                            const TextImportOptions& options, std::optional<IndentedList> indented)
{
    TextImportResult result;
    TextRecordReader records(reader);
    TextRecord record;
    Importer importer(doc, options);
    const auto finish = [&] {
        result.cutTexts = records.cutFields();
        result.droppedTexts = importer.droppedTexts();
        result.readFailed = reader.failed();
        return result;
    };

    if (!records.read(record, false))
        return finish();
    const bool header = !record.fields.empty() && record.fields.front() == OUTLINE_HEADER;
    if (header) {
        std::vector<std::string> names(std::make_move_iterator(record.fields.begin() + 1),
                                       std::make_move_iterator(record.fields.end()));
        importer.setLayoutColumn(takeFirst(names, LAYOUT_COLUMN));
        importer.setMarksColumn(takeFirst(names, MARKS_COLUMN));
        importer.mapHeader(names);
        if (!records.read(record, true))
            return finish();
    } else {
        importer.mapByPosition();
    }
    if (header)
        indented.reset();
    // An indented list leaves blank lines out and reads each line's level from its indentation.
    const auto takeLevel = [&] {
        if (!indented)
            return true;
        if (IsBlankRecord(record))
            return false;
        record.level = TakeIndentation(record, *indented);
        return true;
    };
    const auto readNext = [&] {
        while (records.read(record, header)) {
            if (takeLevel())
                return true;
        }
        return false;
    };
    if (!takeLevel() && !readNext())
        return finish();

    WTreeNode* first = InsertNewBox(doc, direction, NewBoxLayout::LevelDefault);
    if (!first)
        return finish();
    result.first = first;
    result.boxes = 1;
    WObNTree& tree = *doc.m_tree;
    // Levels of the data are moved by `offset` onto the chart; 64-bit, so no sum can overflow.
    const std::int64_t firstLevel = record.level;
    const std::int64_t offset = std::int64_t{first->level} - firstLevel;
    std::int64_t previous = firstLevel;
    importer.fill(*first->object, record, first->level, true);

    WTreeNode* anchor = direction == InsertDirection::Below ? WObNTree::subtreeEnd(first) : first;
    while (readNext()) {
        const std::int64_t level = std::clamp<std::int64_t>(record.level, firstLevel, previous + 1);
        previous = level;
        const auto chartLevel =
            static_cast<std::uint16_t>(std::min<std::int64_t>(level + offset, WObNTree::MAX_LEVEL));
        auto box = std::make_unique<WDiagElement>();
        WTreeNode* node = tree.insertAfter(anchor, box.get(), chartLevel);
        if (!node)
            break;
        importer.fill(*box.release(), record, chartLevel, false);
        anchor = node;
        ++result.boxes;
    }
    // A box inserted below a collapsed box carries its collapse: whatever was imported under it is
    // hidden too.
    if (first->flags & NF_COLLAPSED) {
        tree.expand(first);
        tree.collapse(first);
    }
    return finish();
}

TextImportResult ImportTextData(std::string_view data, std::optional<TextEncoding> encoding,
                                COrvanelleDoc& doc, InsertDirection direction,
                                const TextImportOptions& options)
{
    data = data.substr(0, data.find('\0'));
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(data.data()),
                                              data.size());
    if (!encoding) {
        MemorySource encodingProbe(bytes);
        encoding = DetectTextEncoding(encodingProbe);
    }
    MemorySource probe(bytes);
    const std::optional<IndentedList> indented = probeIndentation(probe, *encoding);
    MemorySource source(bytes);
    TextReader reader(source, *encoding);
    return ImportText(reader, doc, direction, options, indented);
}

void ReportImportLosses(const TextImportResult& result, DocumentHost& host)
{
    if (result.cutTexts > 0)
        host.showError(MSG_TEXT_CUT);
    if (result.droppedTexts > 0)
        host.showError(MSG_COLUMNS_DROPPED);
}

TextFileImport ImportTextFile(COrvanelleDoc& doc, const std::string& path, const TextImportOptions& options)
{
    FileError fileError{};
    std::unique_ptr<FileSource> source = FileSource::open(path, fileError);
    if (!source)
        return {fromFileError(fileError), {}};
    const TextEncoding encoding = DetectTextEncoding(*source, OUTLINE_HEADER);
    // Each reading starts again from the beginning, on the file as it is now.
    source = FileSource::open(path, fileError);
    if (!source)
        return {fromFileError(fileError), {}};
    const std::optional<IndentedList> indented = probeIndentation(*source, encoding);
    source = FileSource::open(path, fileError);
    if (!source)
        return {fromFileError(fileError), {}};
    TextReader reader(*source, encoding);
    TextFileImport import;
    import.result =
        ImportText(reader, doc, TextInsertDirection(doc.m_template->m_insertDirection), options, indented);
    doc.m_tree->commitNew();
    if (import.result.readFailed)
        import.error = ChartFileError::FileSystem;
    return import;
}

TextFileImport ImportTextFile(ChartContents& chart, const std::string& path, const TextImportOptions& options)
{
    COrvanelleDoc doc;
    doc.m_template = std::move(chart.settings);
    doc.m_tree = std::move(chart.tree);
    doc.m_current = chart.remembered;
    TextFileImport import = ImportTextFile(doc, path, options);
    chart.settings = std::move(doc.m_template);
    chart.tree = std::move(doc.m_tree);
    chart.remembered = nullptr;
    return import;
}

bool OpenTextFile(COrvanelleDoc& doc, const std::string& path, WTreeNode* remembered,
                  const TextImportOptions& options, DocumentHost& host)
{
    host.setStatusText(formatMessage(MSG_WAIT_OPEN_TEXT, path));
    if (remembered)
        doc.m_current = remembered;
    const TextFileImport import = ImportTextFile(doc, path, options);
    host.setStatusText(MSG_IDLE);
    if (import.result.boxes > 0)
        host.setModified(true);
    if (import.error)
        host.showError(chartFileMessage(*import.error, FileAccess::Read, path));
    ReportImportLosses(import.result, host);
    return !import.error;
}
