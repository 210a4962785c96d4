/*
 * Moves page margins, page flags and box matching choices between dialog values and a WTemplate,
 * and reports whether a store changed anything.
 */
#include "dialogs/chart_setting_forms.h"

#include "dialogs/layout_measures.h"

#include "model/wtemplate.h"

bool StorePageSetup(WTemplate& settings, const std::vector<WMeasurement>& margins, PageSetup setup)
{
    WLayout* border = settings.borderLayout();
    if (!border)
        return false;
    bool changed = StoreMeasures(*border, PAGE_MARGIN_MEASURES, margins, 0);
    // Keeps the top two bits: with 0xC1 stored and 0x02 from the setup, the new byte is 0xC2.
    const std::uint8_t flags = std::uint8_t((settings.m_pageFlags & 0xC0) | setup.flags());
    changed = changed || flags != settings.m_pageFlags;
    settings.m_pageFlags = flags;
    return changed;
}

MatchRules MatchRules::of(const WTemplate& settings)
{
    // A rule outside the five known ones shows as Independent, as the engine reads it.
    const auto rule = [](std::uint8_t value) { return value <= MATCH_LAYOUTS ? int(value) : 0; };
    return {rule(settings.m_heightRule), rule(settings.m_widthRule), settings.m_matchScope != 0 ? 1 : 0};
}

// Compares before writing. A stored value that of() normalised counts as a change: a scope of 5
// reads as 1 and is stored as 1.
bool MatchRules::storeInto(WTemplate& settings) const
{
    const bool changed = settings.m_heightRule != heightRule || settings.m_widthRule != widthRule ||
                         settings.m_matchScope != scope;
    settings.m_heightRule = std::uint8_t(heightRule);
    settings.m_widthRule = std::uint8_t(widthRule);
    settings.m_matchScope = std::uint16_t(scope);
    return changed;
}
