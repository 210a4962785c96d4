/*
 * Lists and edits the text fields of the chart's boxes and of the border. An edit starts from
 * FieldEntries, which tags each name with its number, and ends in ApplyFieldEntries, which
 * renames, then deletes, then adds. The tags refer to the numbering before the edit, so the
 * renames must come before a deletion shifts any number.
 */
#include "model/field_definitions.h"

#include "model/chart_fields.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"

#include <algorithm>
#include <iterator>

namespace {
std::vector<std::string>& NamesOf(WTemplate& settings, FieldList list)
{
    return list == FieldList::Chart ? settings.m_fieldNames : settings.m_borderFieldNames;
}
} // namespace

std::vector<FieldEntry> FieldEntries(const WTemplate& settings, FieldList list)
{
    const std::vector<std::string>& names =
        list == FieldList::Chart ? settings.m_fieldNames : settings.m_borderFieldNames;
    std::vector<FieldEntry> entries;
    entries.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        entries.push_back({names[i], i});
    return entries;
}

std::size_t AddBorderField(WTemplate& settings, std::string name)
{
    settings.m_borderFieldNames.push_back(std::move(name));
    const std::size_t count = settings.m_borderFieldNames.size();
    // Without a border layout the name is still added; there is just no placement to make.
    if (WLayout* layout = settings.borderLayout()) {
        layout->addFields(count, FK_TEXT, ZONE_TOP, GROUP_CENTER, false);
        layout->recountZoneLines();
    }
    return count - 1;
}

void DeleteBorderField(WTemplate& settings, std::size_t n)
{
    std::vector<std::string>& names = settings.m_borderFieldNames;
    if (n >= names.size())
        return;
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(n));
    if (WLayout* layout = settings.borderLayout())
        RemoveFieldFromLayout(*layout, n);
    std::optional<std::vector<std::string>>& texts = settings.border().m_texts;
    // The border's texts are optional and may be fewer than the names, so text n need not exist.
    if (texts && n < texts->size())
        texts->erase(texts->begin() + static_cast<std::ptrdiff_t>(n));
}

bool ApplyFieldEntries(WTemplate& settings, WObNTree& tree, FieldList list,
                       const std::vector<FieldEntry>& entries)
{
    std::vector<std::string>& names = NamesOf(settings, list);
    const std::size_t before = names.size();
    std::vector<bool> kept(before, false);
    bool changed = false;
    for (const FieldEntry& entry : entries) {
        // The first entry that claims a number wins; a second one with that number neither renames
        // the field nor adds another.
        if (!entry.number || *entry.number >= before || kept[*entry.number])
            continue;
        kept[*entry.number] = true;
        if (names[*entry.number] != entry.name) {
            names[*entry.number] = entry.name;
            changed = true;
        }
    }
    // Counting down keeps the numbers still to be visited valid. Kept fields stay in their old
    // order whatever the order of the entries: with fields A, B, C and entries for 2 and then 0, B
    // goes and the list is A, C.
    for (std::size_t n = before; n-- > 0;) {
        if (kept[n])
            continue;
        if (list == FieldList::Chart)
            DeleteChartField(settings, tree, n);
        else
            DeleteBorderField(settings, n);
        changed = true;
    }
    for (const FieldEntry& entry : entries) {
        if (entry.number && *entry.number < before)
            continue;
        if (list == FieldList::Chart) {
            if (!AddChartField(settings, entry.name, true, FK_TEXT))
                break; // the chart holds the most fields it can: the rest cannot be added
        } else {
            AddBorderField(settings, entry.name);
        }
        changed = true;
    }
    return changed;
}
