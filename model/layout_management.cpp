/*
 * Creates, renames, assigns and deletes the layouts of a chart and lists their names. UseLayout
 * and UseDefaultLayouts act on the boxes that BoxesWorkedOn gathers, while the other operations
 * work on the settings alone. Giving a box another layout can destroy its old one under
 * copy-per-box, so a layout pointer must not be carried from one box to the next. New layouts are
 * appended to the chart's list, which takes over their ownership.
 */
#include "model/layout_management.h"

#include "model/corvanelledoc.h"
#include "model/default_layout.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <algorithm>
#include <cctype>
#include <memory>

std::vector<WTreeNode*> BoxesWorkedOn(COrvanelleDoc& doc)
{
    std::vector<WTreeNode*> nodes;
    if (!doc.m_tree)
        return nodes;
    for (WTreeNode* node = doc.m_tree->firstSelected(); node; node = WObNTree::nextSelected(node))
        nodes.push_back(node);
    // The current box counts only when nothing is selected; without a tree the result is empty
    // even if there is a current box.
    if (nodes.empty() && doc.m_current)
        nodes.push_back(doc.m_current);
    return nodes;
}

namespace {
bool NameLess(const std::string& a, const std::string& b)
{
    // The parameter is unsigned because std::tolower is undefined for negative values other than
    // EOF, which a plain char above 127 can be.
    const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) {
            return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
        });
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), [&](char x, char y) {
            return lower(static_cast<unsigned char>(x)) < lower(static_cast<unsigned char>(y));
        });
    // Names that differ only in case fall back to the exact comparison, so "Box" comes before
    // "box" and the sorted order does not depend on the order of the layouts.
    return less || (!greater && a < b);
}

std::vector<std::string> SortedNames(const WTemplate& settings, bool unusedOnly)
{
    std::vector<std::string> names;
    const WLayoutList& layouts = settings.layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        if (!unusedOnly || layouts.at(i)->m_useCount == 0)
            names.push_back(layouts.at(i)->m_name);
    }
    std::sort(names.begin(), names.end(), NameLess);
    return names;
}
} // namespace

WLayout* NewLayout(WTemplate& settings, const WLayout* source, std::string name)
{
    if (!source)
        source = settings.defaultLayout(DEFAULT_SLOT);
    if (!source)
        return nullptr;
    auto copy = std::make_unique<WLayout>(*source);
    copy->m_name = std::move(name);
    // The copied count belongs to the boxes of the source; no box uses the copy yet.
    copy->m_useCount = 0;
    return settings.layouts().append(std::move(copy));
}

bool RenameLayout(WTemplate& settings, std::string_view name, std::string newName)
{
    WLayout* layout = settings.layouts().find(name);
    if (!layout)
        return false;
    layout->m_name = std::move(newName);
    return true;
}

std::size_t UseLayout(COrvanelleDoc& doc, std::string_view name)
{
    if (!doc.m_template)
        return 0;
    std::size_t changed = 0;
    for (WTreeNode* node : BoxesWorkedOn(doc)) {
        // Looked up for every box: under copy-per-box the previous box's old layout may just have
        // been destroyed, and with it a layout of this name.
        WLayout* layout = doc.m_template->layouts().find(name);
        // Once the name is gone the remaining boxes could not find it either. Boxes already
        // changed stay changed and are counted.
        if (!layout)
            break;
        // A box that already has the layout is left alone and not counted, so the result is the
        // number of real changes.
        if (node->object->layout() == layout)
            continue;
        node->object->setLayout(layout);
        ++changed;
    }
    return changed;
}

bool SetDefaultSlot(WTemplate& settings, std::size_t slot, std::string_view name)
{
    if (slot >= DEFAULT_SLOT_COUNT)
        return false;
    // An empty name clears the slot, while an unknown name leaves the slot as it was and returns
    // false.
    if (name.empty()) {
        settings.setDefaultLayout(slot, nullptr);
        return true;
    }
    WLayout* layout = settings.layouts().find(name);
    if (!layout)
        return false;
    settings.setDefaultLayout(slot, layout);
    return true;
}

std::size_t UseDefaultLayouts(COrvanelleDoc& doc)
{
    if (!doc.m_template)
        return 0;
    std::size_t given = 0;
    for (WTreeNode* node : BoxesWorkedOn(doc)) {
        WDiagElement& box = *node->object;
        // Released first, so that under copy-per-box the box's own copy goes before the new one is
        // made (the free ":n" name can then be reused).
        box.setLayout(nullptr);
        // When no default slot is set the box stays without a layout, since its old one has been
        // released, and it is not counted.
        if (AssignDefaultLayout(*doc.m_template, box, node->level))
            ++given;
        // The box gets an empty set of texts if it had none, even when no layout was assigned;
        // existing texts are kept.
        if (!box.m_texts)
            box.m_texts.emplace();
    }
    return given;
}

std::size_t DeleteLayoutsNamed(WTemplate& settings, const std::vector<std::string>& names)
{
    std::size_t removed = 0;
    for (const std::string& name : names)
        removed += settings.layouts().removeByName(name);
    return removed;
}

std::vector<std::string> LayoutNames(const WTemplate& settings)
{
    return SortedNames(settings, false);
}

std::vector<std::string> UnusedLayoutNames(const WTemplate& settings)
{
    return SortedNames(settings, true);
}
