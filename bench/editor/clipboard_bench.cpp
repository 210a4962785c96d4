// Copy and Paste on examples/large.ovc (15,000 boxes): 1,000 selected boxes copied onto the
// application's clipboard (offscreen platform), and pasted below a box with the recalculation that
// follows. Copying renders no picture: a picture is only promised, and counted as not rendered.
#include "editor/chart_document.h"
#include "editor/clipboard_commands.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"

#include "model/preferences.h"
#include "model/wobntree.h"
#include "persist/chart_file.h"
#include "persist/document_host.h"
#include "platform/clipboard.h"

#include <QApplication>
#include <QClipboard>

#include <benchmark/benchmark.h>

#include <stdexcept>

namespace {
constexpr const char* LARGE = OV_SOURCE_DIR "/examples/large.ovc";
constexpr int COPIED = 1000;

class QuietHost final : public DocumentHost, public EditHost {
public:
    void showError(const std::string&) override {}
    Answer askYesNoCancel(const std::string&) override { return Answer::Cancel; }
    void setStatusText(const std::string&) override {}
    std::optional<SaveChoice> chooseSaveFile(const std::string&, SaveKind) override { return std::nullopt; }
    std::optional<std::uint8_t> askTemplateSettings(std::uint8_t) override { return std::nullopt; }
    bool exportChart(SaveKind, const std::string&) override { return false; }
    bool isModified() const override { return false; }
    void setModified(bool) override {}
    std::string pathName() const override { return LARGE; }
    std::string title() const override { return "large.ovc"; }
    void setPathName(const std::string&) override {}
};

// The sample, recalculated, with its first COPIED boxes in chart order selected and the first box
// current.
struct OpenChart {
    Preferences preferences;
    ChartDocument document{preferences, 96};
    QuietHost host;
    std::unique_ptr<ChartClipboard> clipboard = ChartClipboard::open();
    EditCommands edits{document, host, UndoTexts{}};
    ClipboardCommands commands{document, host, edits, *clipboard};

    explicit OpenChart(bool copyMetaFile, bool copyText)
    {
        preferences.copyMetaFile = copyMetaFile;
        preferences.copyText = copyText;
        ChartFileRead file = readChartFile(LARGE, ChartReadOptions{});
        if (file.error)
            throw std::runtime_error("cannot read the large sample");
        COrvanelleDoc& doc = document.doc();
        doc.m_tree = std::move(file.contents.tree);
        doc.m_template = std::move(file.contents.settings);
        doc.m_current = doc.m_tree->firstVisible();
        document.recalculate();
        int n = 0;
        for (WTreeNode* node = doc.m_tree->firstVisible(); node && n < COPIED;
             node = WObNTree::nextVisible(node), ++n)
            doc.m_tree->setSelected(node, true);
    }
};

// args: CopyMetaFile, CopyText.
void BM_CopyThousandBoxes(benchmark::State& state)
{
    OpenChart chart(state.range(0) != 0, state.range(1) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(chart.commands.copy());
    const ChartMimeData* data = chart.clipboard->ownData();
    state.counters["bytes"] = double(data ? data->data(MIME_OUTLINE).size() : 0);
    state.counters["rendered"] = data ? data->renderedForms() : -1;
}
BENCHMARK(BM_CopyThousandBoxes)->Args({0, 0})->Args({0, 1})->Args({1, 1})->Unit(benchmark::kMillisecond);

// What a receiver's request costs: one picture form of the whole chart, rendered from a fresh copy
// (arg: 0 WMF, 1 SVG, 2 PNG; the PNG at a reduced resolution when the chart is too large for one
// image at its own).
void BM_RenderPictureForm(benchmark::State& state)
{
    OpenChart chart(true, false);
    const PictureForm form = PICTURE_FORMS[std::size_t(state.range(0))];
    qsizetype bytes = 0;
    for (auto _ : state) {
        chart.commands.copy();
        bytes = QGuiApplication::clipboard()->mimeData()->data(MimeTypeOf(form)).size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_RenderPictureForm)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// The copied 1,000 boxes pasted below the chart's first box, with the recalculation; Undo and the
// purge of the removed boxes are not timed.
void BM_PasteThousandBoxes(benchmark::State& state)
{
    OpenChart chart(false, false);
    if (!chart.commands.copy())
        throw std::runtime_error("nothing copied");
    COrvanelleDoc& doc = chart.document.doc();
    doc.m_tree->clearSelection();
    WTreeNode* target = doc.m_current;
    const std::uint16_t before = doc.m_tree->count();
    std::uint16_t after = before;
    for (auto _ : state) {
        doc.m_current = target;
        benchmark::DoNotOptimize(chart.commands.onCommand(cmd::PASTE_BELOW));
        state.PauseTiming();
        after = doc.m_tree->count();
        benchmark::DoNotOptimize(chart.edits.onCommand(cmd::EDIT_UNDO));
        doc.m_tree->purge();
        chart.document.recalculate();
        state.ResumeTiming();
    }
    state.counters["pasted"] = after - before;
}
BENCHMARK(BM_PasteThousandBoxes)->Unit(benchmark::kMillisecond);

} // namespace
