// Chart files from anywhere, placed: whatever layouts, distances, styles, levels and marks a damaged
// or hostile chart holds, a chart the reader accepts is placed without undefined behaviour, the
// engine's contours place it exactly as the literal walk-and-compare ones do, and every visible
// box and shadow lies inside the extent, which lies inside the coordinate limit.
#include "tests/positioning/literal_profiles.h"

#include "persist/archive_bytes.h"
#include "persist/chart_reader.h"
#include "positioning/coordinate_bound.h"
#include "positioning/tree_placement.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wlayoutlist.h"
#include "model/wtextlayout.h"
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

// Bit 4 of the last byte sets every text style to the largest point size, bit 5 every measure of
// every layout to its largest and places at 2400 units per inch, and bit 6 repeats the boxes as
// further top-level sub-trees as often as 1024 boxes and 8 MiB of text allow: many huge boxes side
// by side, whose sums placement bounds before it adds them up.
int Enlarge(ChartContents& chart, std::uint8_t knob)
{
    WLayoutList& layouts = chart.settings->layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        WLayout& l = *layouts.at(i);
        for (auto* texts : {&l.m_fieldLayouts, &l.m_autoLayouts})
            if (texts->has_value() && (knob & 0x10))
                for (WTextLayout& t : **texts)
                    t.format().setPointSize(0xFFFF);
        if (knob & 0x20)
            l.m_measures.fill(WMeasurement(0xFFFF));
    }
    if (knob & 0x40) {
        std::vector<const WTreeNode*> shown;
        std::size_t bytes = 1;
        for (const WTreeNode* n = chart.tree->firstVisible(); n; n = WObNTree::nextVisible(n)) {
            shown.push_back(n);
            if (n->object->m_texts)
                for (const std::string& text : *n->object->m_texts)
                    bytes += text.size();
        }
        const std::size_t copies =
            std::min(1024 / std::max<std::size_t>(shown.size(), 1), (std::size_t(8) << 20) / bytes);
        for (std::size_t k = 1; k < copies; ++k)
            for (const WTreeNode* n : shown) {
                auto* box = new WDiagElement;
                box->setLayout(n->object->layout());
                box->m_texts = n->object->m_texts;
                box->m_marks = n->object->m_marks;
                if (!chart.tree->append(box, n->level))
                    delete box;
            }
        chart.tree->commitNew();
    }
    return (knob & 0x20) ? 2400 : LPI;
}

std::optional<Placed> ReadAndPlace(const std::uint8_t* data, std::size_t size, ProfileSource* profiles)
{
    MemorySource source(std::span(data, size));
    ChartReadResult read = readChart(source, {});
    if (read.failure)
        return std::nullopt;
    Placed out{std::move(read.contents), {}};
    LengthenTexts(*out.chart.tree, size > 0 ? data[size - 1] : 0);
    const int lpi = Enlarge(out.chart, size > 0 ? data[size - 1] : 0);
    WTemplate& t = *out.chart.settings;
    PlacementSettings settings;
    settings.heightRule = t.m_heightRule;
    settings.widthRule = t.m_widthRule;
    settings.matchScope = static_cast<std::uint8_t>(t.m_matchScope != 0 ? 1 : 0);
    settings.profiles = profiles;
    FixedMetricsSurface surface(lpi);
    ChartMetrics metrics;
    out.extent = PlaceChart(*out.chart.tree, t.layouts(), surface, settings, metrics);
    return out;
}

bool WithinTheLimit(const WRect& r)
{
    return r.left >= -COORDINATE_LIMIT && r.top >= -COORDINATE_LIMIT && r.right <= COORDINATE_LIMIT &&
           r.bottom <= COORDINATE_LIMIT;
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
    if (!slow || fast->extent != slow->extent || !WithinTheLimit(fast->extent))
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
