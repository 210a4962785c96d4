// The document's recalculation as its shell sees it: a chart too large to be placed is reported
// after every run that cannot place it, and no longer once an edit brings it back within bounds.
#include "editor/chart_document.h"

#include "model/tree_builders.h"

#include "model/preferences.h"
#include "model/wlayout.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

namespace {
class ReportingDocument : public ChartDocument {
public:
    using ChartDocument::ChartDocument;
    int tooLarge = 0;

protected:
    void showChartTooLarge() override { ++tooLarge; }
};

// Every layout's measures at their largest and its lines at their widest, or back as they were.
void widen(WLayoutList& layouts, bool widest, std::vector<WLayout>& saved)
{
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        WLayout& layout = *layouts.at(i);
        if (widest) {
            saved.push_back(layout);
            layout.m_lineWidth = 0x7FFF;
            layout.m_measures.fill(WMeasurement(WMeasurement::MEASURE_MAX));
        } else {
            layout = saved[i];
        }
    }
}
} // namespace

TEST(ChartDocumentTest, AChartTooLargeToPlaceIsReportedOncePerRecalculation)
{
    Preferences preferences;
    ReportingDocument document(preferences, 2400);
    COrvanelleDoc& doc = document.doc();
    doc.newDocument();
    std::vector<std::uint16_t> levels(400, 2);
    levels[0] = 1;
    doc.m_tree = MakeTree(levels, 64);
    document.recalculate();
    EXPECT_EQ(document.tooLarge, 0);
    EXPECT_FALSE(doc.m_chartRect.isEmpty());

    std::vector<WLayout> saved;
    widen(doc.m_template->layouts(), true, saved);
    document.recalculate();
    EXPECT_EQ(document.tooLarge, 1);
    EXPECT_TRUE(doc.m_chartRect.isNull());
    document.recalculate();
    EXPECT_EQ(document.tooLarge, 2);

    widen(doc.m_template->layouts(), false, saved);
    document.recalculate();
    EXPECT_EQ(document.tooLarge, 2);
    EXPECT_FALSE(doc.m_chartRect.isEmpty());
}
