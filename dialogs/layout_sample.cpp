#include "dialogs/layout_sample.h"

#include "model/strings.h"

#include "positioning/box_sizing.h"
#include "positioning/tree_placement.h"
#include "render/border.h"
#include "render/box_painter.h"
#include "render/chart_index.h"
#include "render/chart_renderer.h"
#include "surface/mapping.h"
#include "surface/surface.h"

#include <array>

namespace {
// Body sizes of the three subordinates, logical units.
constexpr std::array<WSize, 3> SUBORDINATE_SIZES{WSize{18, 12}, WSize{27, 18}, WSize{36, 24}};

void setTexts(WDiagElement& box, const std::vector<std::string>& names, int firstAuto, int autoCount)
{
    for (std::size_t i = 0; i < names.size(); ++i)
        box.setText(i, names[i]);
    // The automatic texts run from code -1 upwards, the string ids from the last code down.
    for (int k = 0; k < autoCount; ++k)
        box.m_autoTexts[static_cast<std::size_t>(k)] = LoadString(firstAuto + autoCount - 1 - k);
}
} // namespace

LayoutSample::LayoutSample(LayoutFormKind kind, WLayout& working, const std::vector<std::string>& fieldNames,
                           const RenderContext& context, WColor background)
    : m_kind(kind), m_working(working), m_context(context), m_background(background)
{
    if (kind == LayoutFormKind::Border) {
        m_border.setLayout(&m_shown);
        setTexts(m_border, fieldNames, str::BORDER_AUTO_FIRST_TEXT, 3);
        m_border.m_background = background;
        return;
    }
    auto* parent = new WDiagElement;
    parent->setLayout(&m_shown);
    setTexts(*parent, fieldNames, str::BOX_AUTO_FIRST_TEXT, 4);
    m_tree.append(parent, 1);
    if (!fieldNames.empty()) {
        auto plain = std::make_unique<WLayout>();
        plain->addFields(fieldNames.size(), FK_TEXT, ZONE_CENTER, GROUP_CENTER, false);
        WLayout* sub = m_layouts.append(std::move(plain));
        for (std::size_t i = 0; i < SUBORDINATE_SIZES.size(); ++i) {
            auto* box = new WDiagElement;
            box->setLayout(sub);
            m_tree.append(box, 2);
        }
    }
    m_tree.commitNew();
}

LayoutSample::~LayoutSample()
{
    // The boxes let go of the sample's layouts before those go.
    for (WTreeNode* n = m_tree.head(); n; n = n->next)
        n->object->setLayout(nullptr);
    m_border.setLayout(nullptr);
}

void LayoutSample::setBackground(WColor background)
{
    m_background = background;
    m_border.m_background = background;
}

void LayoutSample::update(Surface& measurer)
{
    const SizingContext sizing = SizingContext::on(measurer, m_context.prefs);
    // Measuring creates a default text style for every field without one; the copy takes that, so the
    // working copy (and through OK the chart file) keeps exactly what the user set.
    const std::uint32_t uses = m_shown.m_useCount;
    m_shown = m_working;
    m_shown.m_useCount = uses;
    if (m_kind == LayoutFormKind::Border) {
        const int half = m_context.lpi / 2;
        m_extent = sizeAround(m_border, WRect{0, 0, half, half}, sizing);
        return;
    }
    measureZones(m_shown, measurer);
    PlacementSettings settings;
    settings.prefs = m_context.prefs;
    settings.background = m_background;
    const WDiagElement* parent = m_tree.head()->object;
    int subordinate = 0;
    settings.adjustSize = [&](const WDiagElement& box, WSize computed) {
        if (&box == parent)
            return WSize{computed.cx + computed.cx / 4, computed.cy};
        return SUBORDINATE_SIZES[static_cast<std::size_t>(subordinate++) % SUBORDINATE_SIZES.size()];
    };
    ChartMetrics metrics;
    m_extent = PlaceChart(m_tree, m_layouts, measurer, settings, metrics);
    m_index = std::make_unique<ChartIndex>(m_tree);
}

WRect LayoutSample::fitted(const WRect& e, const WRect& area)
{
    const long long ew = e.width(), eh = e.height();
    const long long aw = area.width(), ah = area.height();
    long long w = ew, h = eh;
    if (ew > aw || eh > ah) {
        if (aw * eh <= ah * ew) {
            w = aw;
            h = eh * aw / ew;
        } else {
            h = ah;
            w = ew * ah / eh;
        }
    }
    const int left = area.left + static_cast<int>((aw - w) / 2);
    const int top = area.top + static_cast<int>((ah - h) / 2);
    return WRect{left, top, left + static_cast<int>(w), top + static_cast<int>(h)};
}

void LayoutSample::draw(Surface& target, const WRect& area) const
{
    if (m_extent.isEmpty() || area.isEmpty())
        return;
    const WRect to = fitted(m_extent, area);
    WMapping mapping;
    mapping.mode = MapMode::Anisotropic;
    mapping.windowOrigin = m_extent.topLeft();
    mapping.windowExtent = {m_extent.width(), m_extent.height()};
    mapping.viewportOrigin = to.topLeft();
    mapping.viewportExtent = {std::max(1, to.width()), std::max(1, to.height())};
    target.setMapping(mapping);
    BoxPainter painter(target, m_context);
    if (m_kind == LayoutFormKind::Border) {
        drawBorder(painter, m_border);
        return;
    }
    if (m_index)
        drawChart(painter, *m_index, ChartDrawOptions{true, true}, m_extent);
}
