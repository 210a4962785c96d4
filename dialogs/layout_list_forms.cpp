#include "dialogs/layout_list_forms.h"

#include "model/strings.h"

#include "model/corvanelledoc.h"
#include "model/layout_management.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <algorithm>

DefineLayoutsForm::DefineLayoutsForm(COrvanelleDoc& doc) : m_doc(doc)
{
    refill();
    if (doc.m_current && doc.m_current->object->layout())
        m_selected = doc.m_current->object->layout()->m_name;
}

void DefineLayoutsForm::refill()
{
    m_names = LayoutNames(*m_doc.m_template);
    if (m_selected && std::find(m_names.begin(), m_names.end(), *m_selected) == m_names.end())
        m_selected.reset();
}

void DefineLayoutsForm::select(std::optional<std::string> name)
{
    m_selected = std::move(name);
}

void DefineLayoutsForm::setNewName(std::string name)
{
    if (name.size() > MAX_NAME)
        name.resize(MAX_NAME);
    m_newName = std::move(name);
}

bool DefineLayoutsForm::canUse() const
{
    return m_selected && m_doc.m_tree && (m_doc.m_tree->selectedCount() > 0 || m_doc.m_current);
}

bool DefineLayoutsForm::canDelete() const
{
    return m_doc.m_template->layouts().anyUnused();
}

std::optional<std::string> DefineLayoutsForm::refusal() const
{
    if (std::find(m_names.begin(), m_names.end(), m_newName) == m_names.end())
        return std::nullopt;
    return FormatString(str::LAYOUT_NAME_TAKEN, m_newName.c_str());
}

WLayout* DefineLayoutsForm::selectedLayout() const
{
    return m_selected ? m_doc.m_template->layouts().find(*m_selected) : nullptr;
}

std::optional<std::string> DefineLayoutsForm::newLayout(LayoutListChange& change)
{
    if (!canNew())
        return std::nullopt;
    if (std::optional<std::string> refused = refusal())
        return refused;
    if (!NewLayout(*m_doc.m_template, selectedLayout(), m_newName))
        return std::nullopt;
    change.modified = true;
    m_selected = m_newName;
    m_newName.clear();
    refill();
    return std::nullopt;
}

std::optional<std::string> DefineLayoutsForm::rename(LayoutListChange& change)
{
    if (!canRename())
        return std::nullopt;
    if (std::optional<std::string> refused = refusal())
        return refused;
    if (!selectedLayout())
        return std::nullopt;
    RenameLayout(*m_doc.m_template, *m_selected, m_newName);
    change.modified = true;
    m_selected = m_newName;
    m_newName.clear();
    refill();
    return std::nullopt;
}

void DefineLayoutsForm::use(LayoutListChange& change)
{
    if (!canUse() || !selectedLayout())
        return;
    if (UseLayout(m_doc, *m_selected) > 0) {
        change.modified = true;
        change.recalculate = true;
    }
    refill();
}

DefaultLayoutsForm::DefaultLayoutsForm(const WTemplate& settings) : m_names(LayoutNames(settings))
{
    for (std::size_t slot = 0; slot < m_shown.size(); ++slot) {
        const WLayout* layout = settings.defaultLayout(slot);
        m_shown[slot] = layout ? layout->m_name : (slot == DEFAULT_SLOT ? std::string() : NO_LAYOUT);
    }
}

bool DefaultLayoutsForm::apply(WTemplate& settings, const std::array<std::string, 9>& choices) const
{
    bool changed = false;
    for (std::size_t slot = 0; slot < choices.size(); ++slot) {
        if (choices[slot] == m_shown[slot])
            continue;
        const std::string name = choices[slot] == NO_LAYOUT ? std::string() : choices[slot];
        if (slot == DEFAULT_SLOT && name.empty())
            continue; // the Default slot always keeps a layout
        changed = SetDefaultSlot(settings, slot, name) || changed;
    }
    return changed;
}
