// The mouse and the selection on examples/large.ovc (15,000 boxes) in a 1000 × 700 view: a click's
// hit test, a band over 5,000 boxes, Select All and Clear Selections (with and without the repaint
// that shows the marks), and collapsing and expanding a box with about 5,000 descendants until the
// next paint is done.
#include "editor/cdiagramview.h"
#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"
#include "editor/hit_test.h"
#include "editor/outline_commands.h"
#include "editor/selection_commands.h"

#include "model/preferences.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "persist/chart_file.h"
#include "render/chart_index.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {
struct NoHost : EditHost {
    void setModified(bool) override {}
};

struct Sample {
    Preferences preferences;
    ChartDocument document{preferences, 96};
    CDiagramView view{document, nullptr, 96, 96};
    NoHost host;
    SelectionCommands selection{document, host};
    OutlineCommands outline{document};

    Sample()
    {
        ChartFileRead file = readChartFile(OV_SOURCE_DIR "/examples/large.ovc", ChartReadOptions{});
        if (file.error)
            std::abort();
        COrvanelleDoc& doc = document.doc();
        doc.m_tree = std::move(file.contents.tree);
        doc.m_template = std::move(file.contents.settings);
        doc.m_current = doc.m_tree->firstVisible();
        view.resize(1000, 700);
        view.show();
        document.recalculate();
        paint();
    }
    WObNTree& tree() { return *document.doc().m_tree; }
    void paint() { benchmark::DoNotOptimize(view.viewport()->grab()); }
};

// Points spread over the chart, a third of them on box centres.
std::vector<WPoint> ClickPoints(const COrvanelleDoc& doc, const ChartIndex& index)
{
    std::mt19937 random(15);
    const WRect& chart = doc.m_chartRect;
    std::vector<WPoint> points;
    for (int i = 0; i < 3000; ++i) {
        if (i % 3 == 0) {
            const WRect& b = index.entry(int(random() % unsigned(index.size()))).box->m_bodyRect;
            points.push_back({(b.left + b.right) / 2, (b.top + b.bottom) / 2});
        } else {
            points.push_back({chart.left + int(random() % unsigned(chart.width())),
                              chart.top + int(random() % unsigned(chart.height()))});
        }
    }
    return points;
}

void BM_ClickHitTest(benchmark::State& state)
{
    Sample sample;
    const ChartIndex& index = *sample.document.chartIndex();
    const std::vector<WPoint> points = ClickPoints(sample.document.doc(), index);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HitTest(index, points[i]));
        i = (i + 1) % points.size();
    }
}
BENCHMARK(BM_ClickHitTest)->Unit(benchmark::kMicrosecond);

// The band from the chart's left edge over the whole height, as wide as the first 5,000 boxes.
WRect BandOver5000(const ChartIndex& index, const WRect& chart)
{
    std::vector<int> rights;
    for (int i = 0; i < index.size(); ++i)
        rights.push_back(index.entry(i).box->m_bodyRect.right);
    std::nth_element(rights.begin(), rights.begin() + 4999, rights.end());
    return {chart.left - 1, chart.top - 1, rights[4999] + 1, chart.bottom + 1};
}

void BM_BandOver5000Boxes(benchmark::State& state)
{
    Sample sample;
    const ChartIndex& index = *sample.document.chartIndex();
    const WRect band = BandOver5000(index, sample.document.doc().m_chartRect);
    std::size_t selected = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sample.tree().clearSelection();
        state.ResumeTiming();
        benchmark::DoNotOptimize(SelectInBand(sample.tree(), index, band));
        selected = sample.tree().selectedCount();
    }
    state.counters["selected"] = double(selected);
}
BENCHMARK(BM_BandOver5000Boxes)->Unit(benchmark::kMillisecond);

// Select All then Clear Selections as the commands run them (hints to the view included); with
// `paint` each is followed by the repaint that shows the marks.
void SelectAndClear(benchmark::State& state, int command, bool paint)
{
    Sample sample;
    for (auto _ : state) {
        state.PauseTiming();
        if (command == cmd::EDIT_SELECT_ALL)
            sample.tree().clearSelection();
        else
            sample.selection.onCommand(cmd::EDIT_SELECT_ALL);
        if (paint)
            sample.paint();
        state.ResumeTiming();
        sample.selection.onCommand(command);
        if (paint)
            sample.paint();
    }
    state.counters["selected"] = double(sample.tree().selectedCount());
}

void BM_SelectAll(benchmark::State& state)
{
    SelectAndClear(state, cmd::EDIT_SELECT_ALL, state.range(0) != 0);
}
BENCHMARK(BM_SelectAll)->Arg(0)->Arg(1)->ArgName("withPaint")->Unit(benchmark::kMillisecond);

void BM_ClearSelections(benchmark::State& state)
{
    SelectAndClear(state, cmd::CLEAR_SELECTIONS, state.range(0) != 0);
}
BENCHMARK(BM_ClearSelections)->Arg(0)->Arg(1)->ArgName("withPaint")->Unit(benchmark::kMillisecond);

// The sample's level-2 boxes have about 1,500 descendants each. The first one is given about 5,000
// by moving its following siblings under it, sub-tree by sub-tree, one level down (in memory only:
// the chart stays a valid outline, every level at most one deeper than the one before). Returns the
// box and sets its number of descendants.
WTreeNode* BoxWith5000Descendants(Sample& sample, std::size_t& descendants)
{
    WTreeNode* head = WObNTree::firstChild(sample.tree().firstVisible());
    auto size = [](WTreeNode* box) {
        std::size_t n = 0;
        for (WTreeNode* q = box->next; q && q->level > box->level; q = q->next)
            ++n;
        return n;
    };
    descendants = size(head);
    while (descendants < 5000) {
        WTreeNode* sibling = WObNTree::nextSibling(head);
        if (!sibling)
            break;
        const std::size_t moved = size(sibling) + 1;
        WTreeNode* last = WObNTree::subtreeEnd(sibling);
        for (WTreeNode* q = sibling;; q = q->next) {
            ++q->level;
            if (q == last)
                break;
        }
        descendants += moved;
    }
    sample.document.recalculate();
    return head;
}

void BM_CollapseExpand5000(benchmark::State& state)
{
    Sample sample;
    std::size_t descendants = 0;
    WTreeNode* box = BoxWith5000Descendants(sample, descendants);
    sample.document.doc().m_current = box;
    bool collapsed = false;
    for (auto _ : state) {
        sample.outline.onCommand(collapsed ? cmd::EXPAND : cmd::COLLAPSE);
        sample.paint();
        collapsed = !collapsed;
    }
    state.counters["descendants"] = double(descendants);
}
BENCHMARK(BM_CollapseExpand5000)->Unit(benchmark::kMillisecond);
} // namespace
