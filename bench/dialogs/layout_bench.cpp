// The layout editor on examples/large.ovc (15,000 boxes, "Normal" used by 13,990 of them and the
// Default slot), real fonts on the offscreen platform. Figures include the paint that shows the
// result.
#include "dialogs/clayoutdialog.h"
#include "dialogs/layout_commands.h"
#include "dialogs/layout_subforms.h"
#include "dialogs/user_prompts.h"

#include "editor/cdiagramview.h"
#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"
#include "model/preferences.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "persist/chart_file.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

#include <benchmark/benchmark.h>

namespace {
constexpr const char* LARGE = OV_SOURCE_DIR "/examples/large.ovc";

void Load(ChartDocument& document)
{
    ChartFileRead file = readChartFile(LARGE, ChartReadOptions{});
    if (file.error)
        throw std::runtime_error("cannot read the large sample");
    COrvanelleDoc& doc = document.doc();
    doc.m_tree = std::move(file.contents.tree);
    doc.m_template = std::move(file.contents.settings);
    // A member of the first team: its layout is "Normal".
    WTreeNode* n = doc.m_tree->head();
    while (n && n->level < 5)
        n = n->next;
    doc.m_current = n;
}

struct NoHost : EditHost {
    void setModified(bool) override {}
};

// The colour chooser alternates two fills; nothing else is opened.
struct Choosers : LayoutSubForms {
    int turn = 0;
    std::optional<WColor> chooseColor(QWidget*, const std::string&, WColor, std::array<WColor, 16>&) override
    {
        return ++turn % 2 ? RGBColor(255, 240, 200) : RGBColor(200, 240, 255);
    }
    std::optional<FontChoice> chooseFont(QWidget*, const FontChoice&) override { return std::nullopt; }
    bool fieldOptions(QWidget*, WTextLayout&, const TextFieldSetup&) override { return false; }
    bool measureForm(QWidget*, int, WLayout&) override { return false; }
    bool hasMeasureForms() const override { return false; }
};

struct NoPrompts : WidgetPrompts {};

struct OpenChart {
    Preferences preferences;
    ChartDocument document{preferences, 96};
    CDiagramView view{document, nullptr, 96, 96};
    NoHost host;
    Choosers choosers;
    NoPrompts prompts;
    LayoutCommands commands{document, host, choosers, [this]() -> UserPrompts& { return prompts; },
                            [] { return nullptr; }};
    OpenChart()
    {
        Load(document);
        view.resize(1000, 700);
        view.show();
        document.recalculate();
        view.viewport()->grab();
    }
};

// One change in the open form (the shape, alternately ellipse and rectangle) until the sample
// control has painted it.
void BM_SampleRedraw(benchmark::State& state)
{
    OpenChart open;
    open.commands.setRunner([&](CLayoutDialog& dialog) {
        dialog.show();
        auto* shape = dialog.findChild<QComboBox*>("1514");
        QWidget* sample = dialog.findChild<QWidget*>("1502");
        int i = 0;
        for (auto _ : state) {
            const int entry = ++i % 2 ? SH_ELLIPSE : SH_RECTANGLE;
            shape->setCurrentIndex(entry);
            emit shape->activated(entry);
            benchmark::DoNotOptimize(sample->grab());
        }
        return false;
    });
    open.commands.onCommand(cmd::LAYOUT_EDIT);
}
BENCHMARK(BM_SampleRedraw)->Unit(benchmark::kMillisecond);

// OK after a new fill colour for "Normal": the copy written back, the chart recalculated and the
// view repainted. Opening the form is not timed.
void BM_OkOnLayoutOf13990Boxes(benchmark::State& state)
{
    OpenChart open;
    open.commands.setRunner([&](CLayoutDialog& dialog) {
        dialog.findChild<QPushButton*>("1517")->click();
        state.ResumeTiming();
        return true;
    });
    const std::uint64_t before = open.document.generation();
    for (auto _ : state) {
        state.PauseTiming();
        open.commands.onCommand(cmd::LAYOUT_EDIT); // resumes timing at OK
        open.view.viewport()->grab();
    }
    state.counters["uses"] = open.document.doc().m_current->object->layout()->m_useCount;
    // One recalculation (and full update) per OK.
    state.counters["updates"] =
        benchmark::Counter(double(open.document.generation() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OkOnLayoutOf13990Boxes)->Unit(benchmark::kMillisecond);

// Opening the form: the working copy, the picture lists and the first sample.
void BM_OpenForm(benchmark::State& state)
{
    OpenChart open;
    open.commands.setRunner([](CLayoutDialog&) { return false; });
    for (auto _ : state)
        open.commands.onCommand(cmd::LAYOUT_EDIT);
}
BENCHMARK(BM_OpenForm)->Unit(benchmark::kMillisecond);
} // namespace
