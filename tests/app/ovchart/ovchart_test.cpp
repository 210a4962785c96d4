#include "render/box_painter.h"
#include "render/chart_index.h"
#include "render/chart_renderer.h"
#include "surface/fixed_metrics_surface.h"

#include "positioning/connect_style.h"
#include "positioning/recalculate.h"

#include "persist/chart_file.h"

#include "model/corvanelledoc.h"
#include "model/strings.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wlayoutlist.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string EXAMPLES = std::string(OV_SOURCE_DIR) + "/examples/";

struct ToolRun {
    int code = -1;
    std::string out; // stdout and stderr together
};

// Runs ovchart with the arguments (each quoted for the shell) and collects its output.
ToolRun ovchart(const std::vector<std::string>& args)
{
    std::string command = "'" OVCHART "'";
    for (const std::string& a : args)
        command += " '" + a + "'";
    command += " 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class Ovchart : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_dir = fs::temp_directory_path() / ("ov-ovchart-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The settings ovchart reads are the test's own, not the user's.
        ::setenv("ORVANELLE_INI", path("ORVANELL.INI").c_str(), 1);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string path(const std::string& name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

using Segment = std::array<int, 4>;

// The "segments" list of every box in layout --json, in box order.
std::vector<std::vector<Segment>> JsonSegments(const std::string& json)
{
    std::vector<std::vector<Segment>> boxes;
    const std::regex list(R"("segments": \[((\[-?\d+, -?\d+, -?\d+, -?\d+\](, )?)*)\])");
    const std::regex one(R"(\[(-?\d+), (-?\d+), (-?\d+), (-?\d+)\])");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), list); it != std::sregex_iterator(); ++it) {
        std::vector<Segment>& segments = boxes.emplace_back();
        const std::string items = (*it)[1].str();
        for (auto s = std::sregex_iterator(items.begin(), items.end(), one); s != std::sregex_iterator(); ++s)
            segments.push_back(
                {std::stoi((*s)[1]), std::stoi((*s)[2]), std::stoi((*s)[3]), std::stoi((*s)[4])});
    }
    return boxes;
}

// The lines the renderer draws for the chart at 96 units per inch with fixed metrics, read back
// from the surface's moveTo/lineTo calls.
std::vector<Segment> DrawnLines(const std::string& chartPath)
{
    ChartFileRead read = readChartFile(chartPath, ChartReadOptions{});
    EXPECT_FALSE(read.error);
    COrvanelleDoc doc;
    doc.m_template = std::move(read.contents.settings);
    doc.m_tree = std::move(read.contents.tree);
    FixedMetricsSurface surface(96);
    RecalcOptions options;
    options.lpi = 96;
    options.renumber = true;
    Recalculate(doc, surface, options);
    const ChartIndex index(*doc.m_tree);
    surface.setRecording(true);
    BoxPainter painter(surface, {96, DrawMode::Normal, {}});
    drawChart(painter, index, {}, doc.m_chartRect);
    // Co-manager links are drawn too, but are no connection lines of a parent.
    std::vector<Segment> links;
    for (int i = 0; i < index.size(); ++i) {
        const ChartIndex::Entry& e = index.entry(i);
        for (const int co : {e.coLeft, e.coRight}) {
            if (co < 0)
                continue;
            const WPoint from = bodyCentre(index.entry(co).box->m_bodyRect);
            const WPoint to = bodyCentre(e.box->m_bodyRect);
            links.push_back({from.x, from.y, to.x, to.y});
        }
    }
    std::vector<Segment> lines;
    int x = 0, y = 0;
    for (const std::string& line : surface.log()) {
        int a = 0, b = 0;
        if (std::sscanf(line.c_str(), "moveTo %d,%d", &a, &b) == 2) {
            x = a;
            y = b;
        } else if (std::sscanf(line.c_str(), "lineTo %d,%d", &a, &b) == 2) {
            const Segment drawn{x, y, a, b};
            if (const auto link = std::find(links.begin(), links.end(), drawn); link != links.end())
                links.erase(link);
            else
                lines.push_back(drawn);
            x = a;
            y = b;
        }
    }
    return lines;
}

} // namespace

// Each command that reads a chart takes a text file too, imported into the built-in new chart or
// into --template FILE, as convert imports it. The sample chart has 40 boxes, its template 5.
TEST_F(Ovchart, EveryReadingCommandTakesATextFile)
{
    const std::string text = path("company.txt");
    ASSERT_EQ(ovchart({"convert", EXAMPLES + "company.ovc", text}).code, 0);
    const std::string templ = EXAMPLES + "company.ovt";
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* expected; // in the output
    };
    const Case cases[] = {
        {"info", {"info", text}, "boxes: 40"},
        {"infoWithTemplate", {"info", text, "--template", templ}, "boxes: 45"}, // the template's 5 and 40
        {"layout", {"layout", text, "--fixed-metrics"}, "boxes: 40"},
        {"layoutWithTemplate", {"layout", "--template", templ, text, "--fixed-metrics"}, "boxes: 45"},
        {"picture", {"convert", text, path("company.svg"), "--fixed-metrics", "--template", templ}, ""},
        {"print", {"print", text, path("company.pdf"), "--fixed-metrics"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ToolRun run = ovchart(c.args);
        EXPECT_EQ(run.code, 0) << run.out;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
    }
    EXPECT_GT(fs::file_size(path("company.svg")), 0u);
    EXPECT_GT(fs::file_size(path("company.pdf")), 0u);
}

TEST_F(Ovchart, UnknownKindsNameTheExtensionsTaken)
{
    const std::string text = path("company.txt");
    ASSERT_EQ(ovchart({"convert", EXAMPLES + "company.ovc", text}).code, 0);
    fs::copy_file(text, path("company.doc"));

    ToolRun run = ovchart({"convert", EXAMPLES + "company.ovc", path("company.xyz")});
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find(".ovc .ovt .txt .csv .tsv .wmf .svg .png .pdf"), std::string::npos) << run.out;
    EXPECT_FALSE(fs::exists(path("company.xyz")));

    run = ovchart({"layout", path("company.doc")});
    EXPECT_EQ(run.code, 2);
    EXPECT_NE(run.out.find("This is not a valid Orvanelle-format file."), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("(.ovc .ovt .txt .csv .tsv)"), std::string::npos) << run.out;

    // A picture that cannot be written says why.
    run = ovchart({"convert", EXAMPLES + "company.ovc", path("missing/company.png"), "--fixed-metrics"});
    EXPECT_EQ(run.code, 3);
    EXPECT_NE(run.out.find("Cannot save this file.\n\nThe folder does not exist."), std::string::npos)
        << run.out;

    run = ovchart({"layout", EXAMPLES + "company.ovc", "--template"});
    EXPECT_EQ(run.code, 1) << "--template needs its file";
}

// The segments layout --json gives are the lines the renderer draws, each box's list sorted, and
// only boxes with shown subordinates have one.
TEST_F(Ovchart, LayoutJsonGivesTheConnectionLinesAsDrawn)
{
    const std::string chart = EXAMPLES + "company.ovc";
    const ToolRun run = ovchart({"layout", chart, "--json", "--fixed-metrics", "--lpi", "96"});
    ASSERT_EQ(run.code, 0) << run.out;
    const std::vector<std::vector<Segment>> boxes = JsonSegments(run.out);
    ASSERT_FALSE(boxes.empty());
    std::vector<Segment> listed;
    for (const std::vector<Segment>& segments : boxes) {
        EXPECT_TRUE(std::is_sorted(segments.begin(), segments.end()));
        listed.insert(listed.end(), segments.begin(), segments.end());
    }
    std::vector<Segment> drawn = DrawnLines(chart);
    std::sort(listed.begin(), listed.end());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(listed, drawn);

    // A leaf has no list.
    const std::size_t leaf = run.out.find("\"i\": 1,");
    ASSERT_NE(leaf, std::string::npos);
    const std::string leafLine = run.out.substr(leaf, run.out.find('\n', leaf) - leaf);
    EXPECT_EQ(leafLine.find("segments"), std::string::npos) << leafLine;
}

// The border's date is written with the settings the editor uses: the system locale overridden by
// the [intl] section of ORVANELL.INI.
TEST_F(Ovchart, BorderDateFollowsTheEditorsIntlSettings)
{
    std::FILE* ini = std::fopen(path("ORVANELL.INI").c_str(), "w");
    ASSERT_NE(ini, nullptr);
    std::fputs("[intl]\nsShortDate=dd.MM.yyyy\n", ini);
    std::fclose(ini);
    const ToolRun run =
        ovchart({"convert", EXAMPLES + "company.ovc", path("company.svg"), "--fixed-metrics"});
    ASSERT_EQ(run.code, 0) << run.out;
    const std::time_t now = std::time(nullptr);
    char today[16];
    std::strftime(today, sizeof today, "%d.%m.%Y", std::localtime(&now));
    std::ifstream in(path("company.svg"));
    const std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find(std::string(">") + today + "<"), std::string::npos) << today;
}

// A chart whose line widths and spacings alone would carry it past the largest chart placement can
// add up (1,000 boxes with lines 227 inches wide, at 1200 units per inch) is refused with a message,
// by the layout and by the picture outputs, and no picture is written.
TEST_F(Ovchart, ChartsTooLargeToLayOutAreRefused)
{
    ChartFileRead read = readChartFile(EXAMPLES + "company.ovc", ChartReadOptions{});
    ASSERT_FALSE(read.error);
    COrvanelleDoc doc;
    doc.m_template = std::move(read.contents.settings);
    doc.m_tree = std::move(read.contents.tree);
    WLayoutList& layouts = doc.m_template->layouts();
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        layouts.at(i)->m_lineWidth = 0x7FFF;
        layouts.at(i)->m_measures.fill(WMeasurement(WMeasurement::MEASURE_MAX));
    }
    WObNTree& tree = *doc.m_tree;
    while (tree.count() < 1000) {
        auto* box = new WDiagElement;
        box->setLayout(tree.head()->object->layout());
        if (!tree.append(box, 2))
            delete box;
    }
    tree.commitNew();
    const std::string chart = path("huge.ovc");
    ASSERT_FALSE(writeChartFile(chart, *doc.m_template, tree, nullptr));

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"layout", chart, "--fixed-metrics", "--lpi", "1200"},
          {"convert", chart, path("huge.svg"), "--fixed-metrics", "--lpi", "1200"}}) {
        SCOPED_TRACE(args[0]);
        const ToolRun run = ovchart(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.out.find(MSG_CHART_TOO_LARGE), std::string::npos) << run.out;
    }
    EXPECT_FALSE(fs::exists(path("huge.svg")));
    // At 96 units per inch the same chart lays out.
    EXPECT_EQ(ovchart({"layout", chart, "--fixed-metrics", "--lpi", "96"}).code, 0);
}
