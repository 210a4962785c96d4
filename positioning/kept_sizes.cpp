#include "positioning/kept_sizes.h"

#include "positioning/run_mapping.h"

#include "model/address_slot.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "surface/surface.h"

#include <algorithm>
#include <cassert>
#include <cstdint>

namespace {

// One of 64 bits for a box, chosen by its address.
std::uint64_t maskBit(const WDiagElement* box)
{
    return std::uint64_t{1} << AddressSlot(box, 6);
}

} // namespace

void KeptSizes::note(ChangeKind kind, std::span<WDiagElement* const> boxes, const WLayout* layout)
{
    m_noted = true;
    m_kinds |= 1u << static_cast<unsigned>(kind);
    if (kind == ChangeKind::Full)
        m_full = true;
    if (m_full)
        return;
    m_boxes.insert(boxes.begin(), boxes.end());
    if (kind == ChangeKind::Layout && layout)
        m_layouts.push_back(layout);
}

void KeptSizes::begin(const SizingContext& ctx, const Surface& surface)
{
    const DeviceCaps caps = surface.deviceCaps();
    const Conditions now{ctx.lpi,        caps.pixelsPerInchX,  caps.pixelsPerInchY,
                         ctx.prefs.intl, ctx.prefs.dateFormat, typeid(surface)};
    const bool kept = m_noted && !m_full && now == m_conditions;
    if (!kept)
        m_sizes.clear();
    m_local = kept && m_layouts.empty();
    m_conditions = now;
    // Entries are matched by the layout they were measured with, as an entry's box may be gone.
    std::vector<const WLayout*> dropped = std::move(m_layouts);
    std::sort(dropped.begin(), dropped.end());
    // Marked rather than removed, so that the lookups in order still pass over them. Most entries
    // are of boxes nobody noted, which a mask of the noted boxes' bits turns away before the set is
    // asked.
    m_dropped.clear();
    if (!dropped.empty() || !m_boxes.empty()) {
        std::uint64_t noted = 0;
        for (const WDiagElement* box : m_boxes)
            noted |= maskBit(box);
        std::size_t i = 0;
        for (Entry& entry : m_sizes) {
            if (((noted & maskBit(entry.box)) != 0 && m_boxes.count(entry.box) != 0) ||
                (!dropped.empty() && std::binary_search(dropped.begin(), dropped.end(), entry.layout))) {
                entry.valid = false;
                m_dropped.push_back(i);
            }
            ++i;
        }
    }
    m_next.clear();
    m_next.reserve(m_sizes.size() + 16);
    m_cursor = 0;
    m_index.clear();
    m_measured = 0;
}

const KeptSizes::Entry* KeptSizes::seek(const WDiagElement* box)
{
    // Boxes deleted or hidden since are passed over by a short look ahead.
    constexpr std::size_t LOOK_AHEAD = 8;
    const std::size_t end = std::min(m_sizes.size(), m_cursor + LOOK_AHEAD);
    for (std::size_t i = m_cursor; i < end; ++i) {
        if (m_sizes[i].box == box) {
            m_cursor = i + 1;
            return &m_sizes[i];
        }
    }
    if (m_index.empty() && !m_sizes.empty()) {
        m_index.reserve(m_sizes.size());
        for (std::size_t i = 0; i < m_sizes.size(); ++i)
            m_index.emplace(m_sizes[i].box, i);
    }
    const auto it = m_index.find(box);
    if (it == m_index.end())
        return nullptr;
    // A moved box: the boxes after it probably moved with it.
    m_cursor = it->second + 1;
    return &m_sizes[it->second];
}

bool KeptSizes::find(const WTreeNode& node, WSize& natural)
{
    if (node.flags & NF_NEW)
        return false;
    const WDiagElement& box = *node.object;
    const Entry* kept = seek(&box);
    if (!kept || !kept->valid || kept->layout != box.layout() ||
        kept->encloses != ((box.m_placeFlags & PF_ENCLOSES) != 0))
        return false;
    natural = kept->natural;
    m_next.push_back(*kept);
    return true;
}

void KeptSizes::keep(const WDiagElement& box, WSize natural)
{
    m_next.push_back(Entry{&box, natural, box.layout(), (box.m_placeFlags & PF_ENCLOSES) != 0, true});
    ++m_measured;
}

void KeptSizes::keepInPlace(const RunMapping* mapping)
{
    m_inPlace = true;
    if (!mapping)
        return;
    const Entry none{nullptr, {}, nullptr, false, false};
    RemapValues(m_sizes, *mapping, [&] { return none; });
    // The positions dropped before and after the edit shift along; between them every entry is looked at.
    std::vector<std::size_t> dropped;
    const auto head = static_cast<std::size_t>(mapping->head);
    const auto tail = static_cast<std::size_t>(mapping->tail);
    for (std::size_t k : m_dropped)
        if (k < head)
            dropped.push_back(k);
    for (std::size_t i = head; i < tail; ++i)
        if (!m_sizes[i].valid)
            dropped.push_back(i);
    for (std::size_t k : m_dropped)
        if (k >= tail + static_cast<std::size_t>(mapping->shift))
            dropped.push_back(k - static_cast<std::size_t>(mapping->shift));
    m_dropped = std::move(dropped);
}

bool KeptSizes::findAt(std::size_t entry, const WTreeNode& node, WSize& natural) const
{
    assert(m_inPlace && "kept in place");
    const Entry& kept = m_sizes[entry];
    const WDiagElement& box = *node.object;
    if ((node.flags & NF_NEW) || kept.box != &box || !kept.valid || kept.layout != box.layout() ||
        kept.encloses != ((box.m_placeFlags & PF_ENCLOSES) != 0))
        return false;
    natural = kept.natural;
    return true;
}

void KeptSizes::keepAt(std::size_t entry, const WDiagElement& box, WSize natural)
{
    assert(m_inPlace && "kept in place");
    m_sizes[entry] = Entry{&box, natural, box.layout(), (box.m_placeFlags & PF_ENCLOSES) != 0, true};
    ++m_measured;
}

void KeptSizes::end()
{
    if (!m_inPlace)
        std::swap(m_sizes, m_next);
    m_inPlace = false;
    m_next.clear();
    m_index.clear();
    m_noted = false;
    m_full = false;
    m_kinds = 0;
    m_boxes.clear();
    m_layouts.clear();
}
