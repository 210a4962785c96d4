/*
 * Reads sample chart files from the source tree, checks their box count and remembered box, and
 * writes them again to compare the bytes with the file.
 */
#include "chart_test_support.h"

#include "persist/chart_file.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

std::vector<std::uint8_t> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed samples, and the reader fuzzer's seed that needs the archive's escapes, stay
// readable, and the program writes them back byte for byte.
TEST(SampleCharts, ReadBackAndRewriteIdentically)
{
    const struct {
        const char* file;
        std::uint32_t boxes;
        // Compared with the box's second text, index 1; null means that the file must remember no
        // box.
        const char* remembered;
    } cases[] = {
        {"examples/company.ovc", 40, nullptr},
        {"examples/company.ovt", 5, "Head of Research"},
        {"examples/large.ovc", 15000, nullptr},
        {"fuzz/corpus/chart_reader/escaped.ovc", 800, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Built from the source folder, so the test does not depend on the directory it is started
        // in.
        const std::string path = std::string(OV_SOURCE_DIR) + "/" + c.file;
        ChartFileRead read = readChartFile(path, {});
        ASSERT_FALSE(read.error);
        ChartContents& chart = read.contents;
        EXPECT_EQ(chart.tree->count(), c.boxes);
        EXPECT_FALSE(chart.converted);
        if (c.remembered) {
            ASSERT_NE(chart.remembered, nullptr);
            EXPECT_EQ(chart.remembered->object->text(1), c.remembered);
        } else {
            EXPECT_EQ(chart.remembered, nullptr);
        }
        // The remembered box has to be passed back in, as it is part of what the template sample
        // stores.
        EXPECT_EQ(chartBytes(*chart.settings, *chart.tree, chart.remembered), fileBytes(path));
    }
}

} // namespace
