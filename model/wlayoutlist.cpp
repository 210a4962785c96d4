/*
 * Keeps a chart's layouts in a vector of owning pointers and finds them by linear search. append
 * hands a layout its back-pointer to the list. Removal by name, by address or by use count, and
 * the destructor too, goes through eraseIf, which takes layouts out of the vector and clears that
 * back-pointer before they are destroyed.
 */
#include "wlayoutlist.h"

#include "wlayout.h"

#include <algorithm>

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    auto lower = [](unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; };
    // The sizes must be compared first, because std::equal reads as many characters from b as a
    // has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
               return lower(static_cast<unsigned char>(x)) == lower(static_cast<unsigned char>(y));
           });
}

} // namespace

WLayoutList::~WLayoutList()
{
    deleteAll();
}

WLayout* WLayoutList::append(std::unique_ptr<WLayout> layout)
{
    layout->m_owner.list = this;
    m_layouts.push_back(std::move(layout));
    // The vector moves owning pointers, not layouts, so this address stays valid when later
    // appends reallocate.
    return m_layouts.back().get();
}

std::size_t WLayoutList::indexOf(const WLayout* layout) const
{
    auto it =
        std::find_if(m_layouts.begin(), m_layouts.end(), [&](const auto& p) { return p.get() == layout; });
    return static_cast<std::size_t>(it - m_layouts.begin());
}

bool WLayoutList::isNameFree(std::string_view name) const
{
    return std::none_of(m_layouts.begin(), m_layouts.end(), [&](const auto& p) { return p->m_name == name; });
}

WLayout* WLayoutList::find(std::string_view name) const
{
    // Names are unique only exactly, so "Staff" and "staff" may both exist: the exact one wins.
    for (const auto& p : m_layouts)
        if (p->m_name == name)
            return p.get();
    for (const auto& p : m_layouts)
        if (equalsIgnoringCase(p->m_name, name))
            return p.get();
    return nullptr;
}

template <typename Pred>
std::size_t WLayoutList::eraseIf(Pred pred)
{
    // Move the doomed layouts out first so that the list is consistent while they are destroyed.
    std::vector<std::unique_ptr<WLayout>> doomed;
    // The stable partition keeps the surviving layouts in their order; keep marks the first one to
    // remove.
    auto keep =
        std::stable_partition(m_layouts.begin(), m_layouts.end(), [&](const auto& p) { return !pred(*p); });
    std::move(keep, m_layouts.end(), std::back_inserter(doomed));
    m_layouts.erase(keep, m_layouts.end());
    for (auto& p : doomed)
        p->m_owner.list = nullptr;
    return doomed.size();
}

std::size_t WLayoutList::removeByName(std::string_view name)
{
    return eraseIf([&](const WLayout& l) { return l.m_name == name; });
}

void WLayoutList::destroy(WLayout* layout)
{
    eraseIf([&](const WLayout& l) { return &l == layout; });
}

std::size_t WLayoutList::nextUnused(std::size_t index) const
{
    // With use counts 2, 0, 0 a start of npos gives 1, then 1 gives 2, and 2 gives npos.
    for (std::size_t i = index == npos ? 0 : index + 1; i < m_layouts.size(); ++i)
        if (m_layouts[i]->m_useCount == 0)
            return i;
    return npos;
}

std::size_t WLayoutList::deleteUnused()
{
    return eraseIf([](const WLayout& l) { return l.m_useCount == 0; });
}

void WLayoutList::deleteAll()
{
    eraseIf([](const WLayout&) { return true; });
}
