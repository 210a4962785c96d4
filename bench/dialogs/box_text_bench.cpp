// The Edit Text Fields form on a box of examples/large.ovc (15,000 boxes) shown in a 1000 × 700
// view, real fonts on the offscreen platform.
#include "dialogs/box_text_form.h"
#include "dialogs/box_text_table.h"
#include "dialogs/cboxtextdialog.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/user_prompts.h"

#include "editor/cdiagramview.h"
#include "editor/chart_document.h"

#include "model/intl_settings.h"
#include "model/preferences.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "persist/chart_file.h"
#include "table/kstable.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {
constexpr const char* LARGE = OV_SOURCE_DIR "/examples/large.ovc";

struct OpenChart {
    Preferences preferences;
    WIntlSettings intl;
    WidgetPrompts prompts;
    ChartDocument document{preferences, 96, &intl};
    CDiagramView view{document, nullptr, 96, 96};

    OpenChart()
    {
        ChartFileRead file = readChartFile(LARGE, ChartReadOptions{});
        if (file.error)
            throw std::runtime_error("cannot read the large sample");
        COrvanelleDoc& doc = document.doc();
        doc.m_tree = std::move(file.contents.tree);
        doc.m_template = std::move(file.contents.settings);
        doc.m_current = doc.m_tree->firstVisible();
        view.resize(1000, 700);
        view.show();
        document.recalculate();
        paint();
    }
    WDiagElement& box() { return *document.doc().m_current->object; }
    const std::vector<std::string>& fields() { return document.doc().m_template->m_fieldNames; }
    DateRules dates() const { return DateRules{intl, preferences.defaultHours, preferences.defaultMinutes}; }
    // A full paint of the window, as a paint event composes it (the offscreen platform exposes no
    // window, so repaint() would paint nothing).
    void paint() { benchmark::DoNotOptimize(view.viewport()->grab()); }
};

// From the command to the painted form: the form's rows, the dialog with its table configured and
// filled, placed, shown and painted once; closing it is included.
void BM_OpenForm(benchmark::State& state)
{
    OpenChart chart;
    for (auto _ : state) {
        const BoxTextForm form(chart.box(), chart.fields(), chart.dates());
        CBoxTextDialog dialog(form, "Edit Text Fields", chart.prompts);
        PlaceDialog(dialog, true);
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
    }
    state.counters["rows"] = double(chart.fields().size());
}
BENCHMARK(BM_OpenForm)->Unit(benchmark::kMillisecond);

// From OK to the repainted chart: reading the table, storing the texts into the box, the
// recalculation of all 15,000 boxes and the paint of the view. Each round types a text of another
// length, so every recalculation has a box of a new size to place.
void BM_OkUntilRepaint(benchmark::State& state)
{
    OpenChart chart;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const BoxTextForm form(chart.box(), chart.fields(), chart.dates());
        CBoxTextDialog dialog(form, "Edit Text Fields", chart.prompts);
        dialog.findChild<QLineEdit*>("201")->setText(QString(8 + round++ % 16, 'W'));
        state.ResumeTiming();
        form.store(chart.box(), ReadBoxTextTable(*dialog.table(), form.rowCount()));
        chart.document.recalculate(false);
        chart.paint();
    }
}
BENCHMARK(BM_OkUntilRepaint)->Unit(benchmark::kMillisecond);
} // namespace
