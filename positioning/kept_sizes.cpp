#include "positioning/kept_sizes.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wlayoutlist.h"
#include "model/wobntree.h"
#include "surface/surface.h"

#include <algorithm>

namespace {

// An arrangement word -1..-4 places an automatic field; after AR_HIDDEN it is hidden, and hidden
// fields are not measured.
bool showsAutomaticText(const WLayout& layout)
{
    if (!layout.m_arrangement)
        return false;
    const std::vector<std::int16_t>& words = *layout.m_arrangement;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i] == AR_HIDDEN)
            ++i;
        else if (words[i] < 0 && words[i] >= -AUTO_FIELD_COUNT)
            return true;
    }
    return false;
}

} // namespace

void KeptSizes::note(ChangeKind kind, std::span<WDiagElement* const> boxes, const WLayout* layout)
{
    m_noted = true;
    if (kind == ChangeKind::Full)
        m_full = true;
    if (m_full)
        return;
    m_boxes.insert(boxes.begin(), boxes.end());
    if (kind == ChangeKind::Layout && layout)
        m_layouts.push_back(layout);
}

void KeptSizes::begin(const SizingContext& ctx, const Surface& surface, bool renumbered,
                      const WLayoutList& layouts)
{
    const DeviceCaps caps = surface.deviceCaps();
    const Conditions now{ctx.lpi,        caps.pixelsPerInchX,  caps.pixelsPerInchY,
                         ctx.prefs.intl, ctx.prefs.dateFormat, typeid(surface)};
    if (!m_noted || m_full || !(now == m_conditions))
        m_sizes.clear();
    m_conditions = now;
    for (const WDiagElement* box : m_boxes)
        m_sizes.erase(box);
    // Hidden boxes too: they come back with a later expand or focus. Entries are matched by the
    // layout they were measured with, as an entry's box may be gone.
    std::vector<const WLayout*> dropped = std::move(m_layouts);
    if (renumbered) {
        for (std::size_t i = 0; i < layouts.size(); ++i)
            if (showsAutomaticText(*layouts.at(i)))
                dropped.push_back(layouts.at(i));
    }
    if (!dropped.empty()) {
        std::sort(dropped.begin(), dropped.end());
        std::erase_if(m_sizes, [&](const auto& entry) {
            return std::binary_search(dropped.begin(), dropped.end(), entry.second.layout);
        });
    }
    m_measured = 0;
}

bool KeptSizes::find(const WTreeNode& node, WSize& natural) const
{
    if (node.flags & NF_NEW)
        return false;
    const WDiagElement& box = *node.object;
    const auto it = m_sizes.find(&box);
    if (it == m_sizes.end() || it->second.layout != box.layout() ||
        it->second.encloses != ((box.m_placeFlags & PF_ENCLOSES) != 0))
        return false;
    natural = it->second.natural;
    return true;
}

void KeptSizes::keep(const WDiagElement& box, WSize natural)
{
    m_sizes.insert_or_assign(&box, Entry{natural, box.layout(), (box.m_placeFlags & PF_ENCLOSES) != 0});
    ++m_measured;
}

void KeptSizes::end()
{
    m_noted = false;
    m_full = false;
    m_boxes.clear();
    m_layouts.clear();
}
