/*
 * Builds the chart's settings and keeps layout use counts in step as default slots and the border
 * change. The built-in settings are assembled through these same setters, so their layouts are
 * counted like later ones.
 */
#include "wtemplate.h"

#include "wlayout.h"

WTemplate::WTemplate()
{
    // The list gets the flag's address, not its value, so later changes to the flag reach it.
    m_layouts.setCopyPerBoxFlag(&m_copyLayoutPerBox);
}

WTemplate::~WTemplate()
{
    m_defaultLayouts.fill(nullptr);
    m_border.forgetLayout();
}

std::array<WColor, 16> WTemplate::filledColors()
{
    std::array<WColor, 16> colors{};
    colors.fill(COLOR_WHITE);
    return colors;
}

void WTemplate::setDefaultLayout(std::size_t slot, WLayout* layout)
{
    WLayout*& ref = m_defaultLayouts.at(slot);
    if (ref == layout)
        return;
    if (layout)
        layout->addUse();
    // The slot is switched before the release, because releasing may destroy the old layout and
    // the slot must not still point to it.
    WLayout* old = ref;
    ref = layout;
    WLayout::releaseUse(old);
}

void WTemplate::setBorderLayout(std::unique_ptr<WLayout> layout)
{
    // The border element moves to the new layout while the old one is still alive; the next line
    // then destroys the old one.
    m_border.setLayout(layout.get());
    m_borderLayout = std::move(layout);
}

std::unique_ptr<WTemplate> WTemplate::makeBuiltIn()
{
    auto t = std::make_unique<WTemplate>();
    // Set first, because the number of names, here 2, is passed to addFields below.
    t->m_fieldNames = {"Name", "Position"};
    t->m_borderFieldNames = {"Title", "Subtitle"};

    auto normal = std::make_unique<WLayout>();
    normal->m_name = "Normal";
    WLayout* n = t->m_layouts.append(std::move(normal));
    t->setDefaultLayout(DEFAULT_SLOT, n);
    n->addFields(t->m_fieldNames.size(), FK_TEXT, ZONE_CENTER, GROUP_CENTER, false);
    n->addAutoFields(AutoFieldSet::Box);

    auto header = std::make_unique<WLayout>();
    header->m_name = "Header Layout";
    t->setBorderLayout(std::move(header));
    WLayout* h = t->borderLayout();
    h->addFields(1, FK_TEXT, ZONE_TOP, GROUP_CENTER, false);    // Title
    h->addFields(2, FK_TEXT, ZONE_BOTTOM, GROUP_CENTER, false); // Subtitle
    h->addAutoFields(AutoFieldSet::Border);
    // Hundredths of a millimetre: 1 in = 2540, 0.5 in = 1270, 0.2 in = 508.
    for (std::size_t m : {M_PAGE_LEFT, M_PAGE_RIGHT, M_PAGE_TOP, M_PAGE_BOTTOM})
        h->m_measures[m] = WMeasurement(2540);
    for (std::size_t m : {M_LEFT, M_RIGHT, M_TOP, M_BOTTOM, M_TOP_MIDDLE, M_BOTTOM_MIDDLE})
        h->m_measures[m] = WMeasurement(1270);
    for (std::size_t m : {M_ABOVE, M_BELOW})
        h->m_measures[m] = WMeasurement(508);
    t->m_border.m_texts.emplace();
    return t;
}
