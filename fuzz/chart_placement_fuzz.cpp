// Chart files from anywhere, placed: whatever layouts, distances, styles, levels and marks a damaged
// or hostile chart holds, a chart the reader accepts is placed without undefined behaviour, the
// engine's contours place it exactly as the literal walk-and-compare ones do, and every visible
// box and shadow lies inside the extent.
#include "tests/positioning/literal_profiles.h"

#include "persist/archive_bytes.h"
#include "persist/chart_reader.h"
#include "positioning/tree_placement.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "surface/fixed_metrics_surface.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <optional>
#include <vector>

namespace {

constexpr int LPI = 96;

struct Placed {
    ChartContents chart;
    WRect extent;
};

// Inputs stay small, so with the high bit of the last byte set every box text is repeated up to
// 2^(low four bits) times (each at most 256 KiB, 4 MiB in all): long texts at the file's own font
// heights reach the widths that once passed the int range.
void LengthenTexts(WObNTree& tree, std::uint8_t knob)
{
    if ((knob & 0x80) == 0)
        return;
    const std::size_t copies = std::size_t(1) << (knob & 0x0F);
    std::size_t budget = std::size_t(4) << 20;
    for (WTreeNode* node = tree.firstVisible(); node; node = WObNTree::nextVisible(node)) {
        if (!node->object->m_texts)
            continue;
        for (std::string& text : *node->object->m_texts) {
            const std::size_t wanted = std::min({text.size() * copies, std::size_t(256) << 10, budget});
            std::string longer;
            longer.reserve(wanted);
            while (!text.empty() && longer.size() + text.size() <= wanted)
                longer += text;
            if (longer.size() > text.size()) {
                budget -= longer.size() - text.size();
                text = std::move(longer);
            }
        }
    }
}

std::optional<Placed> ReadAndPlace(const std::uint8_t* data, std::size_t size, ProfileSource* profiles)
{
    MemorySource source(std::span(data, size));
    ChartReadResult read = readChart(source, {});
    if (read.failure)
        return std::nullopt;
    Placed out{std::move(read.contents), {}};
    LengthenTexts(*out.chart.tree, size > 0 ? data[size - 1] : 0);
    WTemplate& t = *out.chart.settings;
    PlacementSettings settings;
    settings.heightRule = t.m_heightRule;
    settings.widthRule = t.m_widthRule;
    settings.matchScope = static_cast<std::uint8_t>(t.m_matchScope != 0 ? 1 : 0);
    settings.profiles = profiles;
    FixedMetricsSurface surface(LPI);
    ChartMetrics metrics;
    out.extent = PlaceChart(*out.chart.tree, t.layouts(), surface, settings, metrics);
    return out;
}

bool Inside(const WRect& outer, const WRect& r)
{
    return r.isEmpty() ||
           (outer.left <= r.left && outer.top <= r.top && r.right <= outer.right && r.bottom <= outer.bottom);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::optional<Placed> fast = ReadAndPlace(data, size, nullptr);
    if (!fast)
        return 0;
    LiteralProfiles literal;
    std::optional<Placed> slow = ReadAndPlace(data, size, &literal);
    if (!slow || fast->extent != slow->extent)
        std::abort();
    WTreeNode* a = fast->chart.tree->firstVisible();
    WTreeNode* b = slow->chart.tree->firstVisible();
    for (; a && b; a = WObNTree::nextVisible(a), b = WObNTree::nextVisible(b)) {
        const WDiagElement& x = *a->object;
        const WDiagElement& y = *b->object;
        if (x.m_bodyRect != y.m_bodyRect || x.m_boxRect != y.m_boxRect || x.m_treeRect != y.m_treeRect ||
            x.m_linkRect != y.m_linkRect || x.m_shadowRect != y.m_shadowRect || x.m_layer != y.m_layer ||
            x.m_placeFlags != y.m_placeFlags)
            std::abort();
        if (!Inside(fast->extent, x.m_boxRect) || !Inside(fast->extent, x.m_shadowRect))
            std::abort();
    }
    if (a || b)
        std::abort();
    return 0;
}
