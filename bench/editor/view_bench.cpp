// The chart view on examples/large.ovc (15,000 boxes) and on the chart of 100,000 boxes the
// benchmarks make (argument 100000; targets: open to first paint 1.5 s, scroll one page 16 ms, an
// insertion until the repaint is done 150 ms), 1000 × 700 pixels, real fonts on the offscreen
// platform. Every figure includes the paint that shows the result.
#include "editor/cdiagramview.h"
#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"

#include "model/preferences.h"
#include "model/wobntree.h"
#include "persist/chart_file.h"

#include "bench/support/chart_100k.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {
constexpr const char* LARGE = OV_SOURCE_DIR "/examples/large.ovc";

// The sample of 15,000 boxes, or the generated chart of 100,000.
std::string ChartPath(std::int64_t boxes)
{
    return boxes == 100000 ? Chart100kPath() : LARGE;
}

void Load(ChartDocument& document, std::int64_t boxes)
{
    ChartFileRead file = readChartFile(ChartPath(boxes), ChartReadOptions{});
    if (file.error)
        throw std::runtime_error("cannot read the large sample");
    COrvanelleDoc& doc = document.doc();
    doc.m_tree = std::move(file.contents.tree);
    doc.m_template = std::move(file.contents.settings);
    doc.m_current = doc.m_tree->firstVisible();
}

// A full paint of the window (the offscreen platform does not expose windows, so repaint() would
// paint nothing): composes the cached picture, marks and frame as a paint event does.
void Paint(CDiagramView& view)
{
    benchmark::DoNotOptimize(view.viewport()->grab());
}

// Read, recalculate, index, attach a view and paint it once.
void BM_OpenUntilFirstPaint(benchmark::State& state)
{
    const Preferences preferences;
    for (auto _ : state) {
        ChartDocument document(preferences, 96);
        Load(document, state.range(0));
        document.recalculate();
        CDiagramView view(document, nullptr, 96, 96);
        view.resize(1000, 700);
        view.show();
        view.onInitialUpdate();
        Paint(view);
        benchmark::DoNotOptimize(view.picture().renderedTiles());
    }
    state.counters["boxes"] = double(state.range(0));
}
BENCHMARK(BM_OpenUntilFirstPaint)->Arg(15000)->Arg(100000)->Unit(benchmark::kMillisecond);

struct OpenView {
    Preferences preferences;
    ChartDocument document{preferences, 96};
    CDiagramView view{document, nullptr, 96, 96};
    explicit OpenView(std::int64_t boxes)
    {
        Load(document, boxes);
        view.resize(1000, 700);
        view.show();
        document.recalculate();
        Paint(view);
    }
};

// One page right (or, at the end of the range, back to the start), painted. The sample is one wide
// row of boxes, so its pages run horizontally; each new page is rendered as it comes into view.
void BM_ScrollOnePage(benchmark::State& state)
{
    OpenView open(state.range(0));
    CDiagramView& view = open.view;
    const long long before = view.picture().renderedTiles();
    for (auto _ : state) {
        const ViewGeometry& g = view.viewGeometry();
        const int x = g.origin().x;
        view.scrollBy(x >= g.scrollMax(Axis::X) ? g.scrollMin(Axis::X) - x : g.pageStep(Axis::X), 0, false);
        Paint(view);
    }
    state.counters["tilesPerPage"] = benchmark::Counter(double(view.picture().renderedTiles() - before),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ScrollOnePage)->Arg(15000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One zoom step (alternately out to 50 % and back to 100 %), painted.
void BM_Zoom(benchmark::State& state)
{
    OpenView open(state.range(0));
    CDiagramView& view = open.view;
    for (auto _ : state) {
        view.setZoom(view.viewGeometry().zoomIndex() == 2 ? 3 : 2);
        Paint(view);
    }
}
BENCHMARK(BM_Zoom)->Arg(15000)->Arg(100000)->Unit(benchmark::kMillisecond);

// The open view with the edit commands, and a team member in the middle of the chart.
struct EditedView {
    struct Host final : EditHost {
        void setModified(bool) override {}
    } host;
    OpenView open;
    EditCommands edits{open.document, host, UndoTexts{}};
    WTreeNode* middle = nullptr;

    explicit EditedView(std::int64_t boxes) : open(boxes)
    {
        middle = open.document.doc().m_tree->firstVisible();
        for (std::int64_t i = 0; i < boxes / 2 && WObNTree::nextVisible(middle); ++i)
            middle = WObNTree::nextVisible(middle);
    }
    bool run(int command)
    {
        const bool done = edits.onCommand(command);
        Paint(open.view);
        return done;
    }
};

// Insert Right of the member, recalculated and painted; the insertion is undone between
// iterations (untimed), so every iteration inserts into the same chart.
void BM_InsertUntilRepainted(benchmark::State& state)
{
    EditedView edited(state.range(0));
    for (auto _ : state) {
        edited.open.document.doc().m_current = edited.middle;
        if (!edited.edits.InsertBox(InsertDirection::Right, NewBoxLayout::LevelDefault, false)) {
            state.SkipWithError("the box was not inserted");
            return;
        }
        Paint(edited.open.view);
        state.PauseTiming();
        const bool undone = edited.edits.onCommand(cmd::EDIT_UNDO);
        state.ResumeTiming();
        if (!undone) {
            state.SkipWithError("the insertion was not undone");
            return;
        }
    }
}
BENCHMARK(BM_InsertUntilRepainted)->Arg(15000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Delete the member and Undo the deletion, each recalculated and painted: two edits per iteration.
void BM_DeleteAndUndoUntilRepainted(benchmark::State& state)
{
    EditedView edited(state.range(0));
    for (auto _ : state) {
        edited.open.document.doc().m_current = edited.middle;
        if (!edited.run(cmd::EDIT_DELETE) || !edited.run(cmd::EDIT_UNDO)) {
            state.SkipWithError("the box was not deleted and restored");
            return;
        }
    }
}
BENCHMARK(BM_DeleteAndUndoUntilRepainted)->Arg(15000)->Arg(100000)->Unit(benchmark::kMillisecond);
} // namespace
