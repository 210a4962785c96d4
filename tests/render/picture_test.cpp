/*
 * Checks the chart as a picture: its size in himetric units, the texts of its border, the metafile
 * bytes and the files written to disk. The showcase chart is turned into a ChartOutput, which is
 * fitted, recorded into a WmfSurface or written by writeMetafile; the result is read back as
 * records, raw bytes or the SVG that wmf2svg makes of it. Tests that write files do so in a
 * TempFolder, which deletes them when the test ends.
 */
#include "tests/render/showcase_chart.h"
#include "tests/render/wmf_reader.h"

#include "render/border.h"
#include "render/picture.h"
#include "render/wmf_surface.h"

#include "persist/chart_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, so callers check separately that there is
// something to compare.
std::vector<std::uint8_t> bytesOf(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // The default-made second iterator stands for the end of the stream.
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string textOf(const fs::path& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Owns a folder under the system's temporary directory for as long as it lives. The name uses the
// running test, and current_test_info() is null outside one, so make it inside a test body.
class TempFolder {
public:
    TempFolder()
    {
        m_path = fs::temp_directory_path() /
                 ("ov-render-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_path);
    }
    ~TempFolder() { fs::remove_all(m_path); }
    // Only joins the path and creates nothing; an empty name gives the folder itself.
    fs::path operator/(const char* name) const { return m_path / name; }

private:
    fs::path m_path;
};

} // namespace

// Worked from (side × 2540 / LPI) and k = max(cx / 10000, cy / 10000).
TEST(HimetricSize, ScalesDownBothSidesByOneFactor)
{
    struct Case {
        const char* name;
        // Width and height count, not the corners: from -480 to 480 at 96 per inch is 10 inches,
        // so 25400.
        WRect picture;
        int lpi;
        // 30 × 20 inches give 76200 × 50800, so k is 7 and both sides are divided by it. A side of
        // 32755 is left alone although k would be 3: scaling starts only past what fits. 2000000 ×
        // 2540 is above 5 billion, so the product needs more than 32 bits.
        WSize size;
    };
    const Case cases[] = {
        {"oneInch", {0, 0, 96, 96}, 96, {2540, 2540}},
        {"justFits", {0, 0, 1238, 10}, 96, {32755, 264}},
        {"thirtyByTwentyInches", {0, 0, 30 * 96, 20 * 96}, 96, {76200 / 7, 50800 / 7}},
        {"productBeyond32Bits", {0, 0, 2000000, 96000}, 96, {52916666 / 5291, 2540000 / 5291}},
        {"negativeOrigin", {-480, -96, 480, 96}, 96, {25400, 5080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(himetricSize(c.picture, c.lpi), c.size);
    }
}

TEST(BorderTexts, UntitledChartShowsItsTitleAsFileName)
{
    WDiagElement border;
    refreshBorderTexts(border, "Chart1", "", 0);
    EXPECT_EQ(border.m_autoTexts[1], "Chart1");
    EXPECT_EQ(border.m_autoTexts[2], "Chart1");
    // The same border is filled again, so the path has to replace the title shown before.
    refreshBorderTexts(border, "org.ovc", "/charts/org.ovc", 0);
    EXPECT_EQ(border.m_autoTexts[2], "/charts/org.ovc");
    EXPECT_EQ(border.m_autoTexts[0].size(), 12u);
}

TEST(Picture, ChartWithoutBoxesIsTheFrameAroundTheOrigin)
{
    ShowcaseChart chart;
    chart.doc.newDocument();
    chart.recalculate();
    ChartOutput output = chart.output();
    const WRect p = fitPicture(output, chart.measurer);
    EXPECT_FALSE(p.isEmpty());
    const WRect inner = textRect(chart.doc.m_template->border(), SHOWCASE_LPI);
    EXPECT_LE(inner.left, 0);
    EXPECT_GE(inner.right, 0);
    // The sum of left and right is twice the middle; 1 is allowed for an odd width.
    EXPECT_NEAR(inner.left + inner.right, 0, 1);
}

TEST(Picture, MetafileHoldsThePictureWindowAndTexts)
{
    ShowcaseChart chart;
    ChartOutput output = chart.output();
    WmfSurface recording(SHOWCASE_LPI);
    // The rectangle returned here is also the one the file header and the window must carry, so it
    // is passed on to placeableFile().
    const WRect p = recordPicture(output, recording, chart.measurer);
    const auto bytes = recording.placeableFile(p);
    ASSERT_TRUE(bytes);
    const WmfFile f = WmfFile::read(*bytes);
    EXPECT_EQ(f.bounds[0], p.left);
    EXPECT_EQ(f.bounds[3], p.bottom);
    EXPECT_EQ(f.unitsPerInch, SHOWCASE_LPI);
    // The window: extent first, then origin.
    ASSERT_GE(f.records.size(), 3u);
    // 0x020C sets the window extent and 0x020B its origin. Metafile records store their parameters
    // in reverse, y before x, so the height is word 0 and the left edge is word 1.
    EXPECT_EQ(f.records[1].function, 0x020C);
    EXPECT_EQ(f.records[1].words[0], p.height());
    EXPECT_EQ(f.records[2].function, 0x020B);
    EXPECT_EQ(f.records[2].words[1], p.left);
    // The texts are looked for as plain bytes in the file, without decoding the records.
    const std::string all(bytes->begin(), bytes->end());
    for (const char* text : {"Ada", "Nils", "chart.ovc"})
        EXPECT_NE(all.find(text), std::string::npos) << text;
}

// A picture that cannot be written leaves no file and an existing one as it was.
TEST(Picture, FailedMetafileLeavesNoFile)
{
    TempFolder folder;
    ShowcaseChart chart;
    ChartOutput output = chart.output();
    const fs::path target = folder / "chart.wmf";
    EXPECT_TRUE(writeMetafile(output, target.string(), chart.measurer));
    // Kept to show byte for byte that the failed write below leaves the target as it was.
    const auto good = bytesOf(target);
    EXPECT_FALSE(good.empty());

    // A chart far beyond what 16-bit coordinates can scale to at 24 units per inch.
    const int lpi = output.context.lpi;
    const WRect chartRect = chart.doc.m_chartRect;
    output.context.lpi = 24;
    chart.doc.m_chartRect = {0, 0, 1 << 30, 100};
    const PictureWrite tooLarge = writeMetafile(output, target.string(), chart.measurer);
    ASSERT_TRUE(tooLarge.failure);
    EXPECT_EQ(tooLarge.failure->kind, PictureFailure::Kind::TooLarge);
    EXPECT_EQ(pictureFailureMessage(*tooLarge.failure, "c.wmf"),
              "c.wmf\nCannot save this file.\n\nThe picture is too large to be made at this size.");
    EXPECT_EQ(bytesOf(target), good);
    // Scale and chart are put back first, so that the next write can fail only because of its
    // folder.
    output.context.lpi = lpi;
    chart.doc.m_chartRect = chartRect;
    const PictureWrite refused =
        writeMetafile(output, (folder / "missing/chart.wmf").string(), chart.measurer);
    ASSERT_TRUE(refused.failure);
    EXPECT_EQ(refused.failure->kind, PictureFailure::Kind::File);
    EXPECT_EQ(pictureFailureMessage(*refused.failure, "c.wmf"),
              "c.wmf\nCannot save this file.\n\nThe folder does not exist.");
    EXPECT_FALSE(fs::exists(folder / "missing"));
    // Just chart.wmf may remain; a partial or temporary file left by a failed write would raise
    // the count.
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder / ""))
        ++files;
    EXPECT_EQ(files, 1u);
}

// Other programs must read the pictures: wmf2svg converts them without a word of complaint and
// the drawing it makes holds the chart's texts.
TEST(PictureInterchange, Wmf2SvgReadsThePictures)
{
    // command -v fails when the shell does not find the program; the test is then skipped, not
    // failed.
    if (std::system("command -v wmf2svg > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "wmf2svg is not installed (package libwmf-bin); the metafile check was not run";
    TempFolder folder;
    struct Sample {
        const char* name;
        std::string source; // empty: the showcase chart
        const char* text;
    };
    const Sample samples[] = {
        {"showcase", "", "Kira"},
        {"company", std::string(OV_SOURCE_DIR) + "/examples/company.ovc", "Ada Aalders"},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.name);
        ShowcaseChart chart;
        if (!s.source.empty()) {
            ChartFileRead read = readChartFile(s.source, ChartReadOptions{});
            ASSERT_FALSE(read.error);
            // The showcase contents go before the template and the tree read from the file are
            // moved in; recalculate() then positions the new boxes.
            chart.doc.deleteContents();
            chart.doc.m_template = std::move(read.contents.settings);
            chart.doc.m_tree = std::move(read.contents.tree);
            chart.recalculate();
        }
        // Made after the contents were exchanged, so that it describes the chart now in the
        // document.
        ChartOutput output = chart.output();
        // Each sample uses the same three names, so its files take the place of those before.
        const fs::path wmf = folder / "picture.wmf";
        const fs::path svg = folder / "picture.svg";
        const fs::path messages = folder / "messages.txt";
        ASSERT_TRUE(writeMetafile(output, wmf.string(), chart.measurer));
        // The single quotes keep a path with spaces in one piece. 2>&1 comes after the
        // redirection, so errors land in the messages file as well.
        const std::string command =
            "wmf2svg -o '" + svg.string() + "' '" + wmf.string() + "' > '" + messages.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0);
        // An exit code of 0 is not enough: a warning on either stream fails the test too.
        EXPECT_EQ(textOf(messages), "");
        EXPECT_NE(textOf(svg).find(s.text), std::string::npos);
    }
}
