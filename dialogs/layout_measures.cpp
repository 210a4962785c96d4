#include "dialogs/layout_measures.h"

#include <cassert>

std::vector<WMeasurement> MeasuresOf(const WLayout& layout, LayoutMeasures part)
{
    const auto begin = layout.m_measures.begin() + static_cast<std::ptrdiff_t>(part.first);
    return {begin, begin + static_cast<std::ptrdiff_t>(part.count)};
}

bool StoreMeasures(WLayout& layout, LayoutMeasures part, const std::vector<WMeasurement>& values,
                   std::uint8_t flags)
{
    assert(values.size() == part.count && "one value per measure of the part");
    bool changed = false;
    for (std::size_t i = 0; i < part.count; ++i) {
        WMeasurement& measure = layout.m_measures.at(part.first + i);
        changed = changed || measure != values[i];
        measure = values[i];
    }
    const std::uint8_t sizeFlags = std::uint8_t((layout.m_sizeFlags & ~part.flags) | (flags & part.flags));
    changed = changed || sizeFlags != layout.m_sizeFlags;
    layout.m_sizeFlags = sizeFlags;
    return changed;
}

SizeRuleState SizeRulesFor(bool autoWidth, bool autoHeight, bool fixedRatio)
{
    const bool both = !autoWidth && !autoHeight;
    return {!autoWidth, !autoHeight, both, both && fixedRatio};
}
