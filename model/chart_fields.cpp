/*
 * Keeps field numbers in step across the name list, the layouts' field layouts and arrangements,
 * and the box texts. Adding appends at the end, so existing numbers stay valid and boxes are not
 * visited. Deleting renumbers the fields behind the removed one, so it goes through every layout
 * and then every box.
 */
#include "model/chart_fields.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <algorithm>
#include <iterator>

std::optional<std::size_t> AddChartField(WTemplate& settings, std::string name, bool hidden,
                                         std::uint8_t kind)
{
    // Checked here because AddChartFields reports a full chart only by adding nothing, which its
    // return value does not show.
    if (settings.m_fieldNames.size() >= MAX_CHART_FIELDS)
        return std::nullopt;
    std::vector<std::string> names;
    names.push_back(std::move(name));
    return AddChartFields(settings, std::move(names), hidden, kind);
}

std::size_t AddChartFields(WTemplate& settings, std::vector<std::string> names, bool hidden,
                           std::uint8_t kind)
{
    std::vector<std::string>& fields = settings.m_fieldNames;
    const std::size_t first = fields.size();
    // The inner min keeps the unsigned subtraction from wrapping when the list is already over the
    // limit. With 32766 fields and three names, room is 1 and only the first name is added.
    const std::size_t room = MAX_CHART_FIELDS - std::min(first, MAX_CHART_FIELDS);
    const std::size_t added = std::min(names.size(), room);
    fields.insert(fields.end(), std::make_move_iterator(names.begin()),
                  std::make_move_iterator(names.begin() + static_cast<std::ptrdiff_t>(added)));
    if (added == 0)
        return first;
    WLayoutList& layouts = settings.layouts();
    // Layouts are given the new total of fields, not the number added.
    for (std::size_t i = 0; i < layouts.size(); ++i)
        layouts.at(i)->addFields(fields.size(), kind, ZONE_CENTER, GROUP_CENTER, hidden);
    return first;
}

void RemoveFieldFromLayout(WLayout& layout, std::size_t n)
{
    const int code = static_cast<int>(n);
    // The code must go before the renumbering below: otherwise the field after n would take the
    // code n and be removed in its place.
    layout.remove(code, true);
    if (layout.m_fieldLayouts && n < layout.m_fieldLayouts->size())
        layout.m_fieldLayouts->erase(layout.m_fieldLayouts->begin() + static_cast<std::ptrdiff_t>(n));
    if (layout.m_arrangement) {
        // With n = 2, the codes 0 3 1 4 become 0 2 1 3; smaller words stay as they are.
        for (std::int16_t& word : *layout.m_arrangement) {
            if (word > code)
                --word;
        }
    }
    layout.recountZoneLines();
}

void DeleteChartField(WTemplate& settings, WObNTree& tree, std::size_t n)
{
    std::vector<std::string>& names = settings.m_fieldNames;
    if (n >= names.size())
        return;
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(n));
    WLayoutList& layouts = settings.layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i)
        RemoveFieldFromLayout(*layouts.at(i), n);
    WObNTree::WholeListAccess whole(tree);
    for (WTreeNode* node = tree.head(); node; node = node->next) {
        // A box may have no text list or one shorter than the field list, since new fields add no
        // text to boxes; such a box has nothing to erase.
        std::optional<std::vector<std::string>>& texts = node->object->m_texts;
        if (texts && n < texts->size())
            texts->erase(texts->begin() + static_cast<std::ptrdiff_t>(n));
    }
}
