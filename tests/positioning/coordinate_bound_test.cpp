// Charts too large for int arithmetic: before placing, the largest boxes are cut down to a common
// size so that every coordinate stays within COORDINATE_LIMIT, a chart whose spacings alone pass it
// is not placed, and every chart within the limit is placed exactly as it is sized.
#include "tests/positioning/generated_chart.h"
#include "tests/positioning/placement_fixture.h"

#include "positioning/coordinate_bound.h"
#include "positioning/kept_placement.h"
#include "positioning/kept_sizes.h"

#include "model/wtextlayout.h"

#include <map>
#include <string>

namespace {

// One layout of the charts below: a single automatic-width text field in the Center zone.
struct Look {
    std::uint32_t style = StyleWord(0, 0, 0);
    std::uint16_t points = 10;  // the field's font
    std::uint16_t measures = 0; // every measure, hundredths of a millimetre
    std::int16_t lineWidth = 2; // half points
    std::uint8_t sizeFlags = SZ_AUTO_WIDTH | SZ_AUTO_HEIGHT | SZ_NO_OVERLAP;
    std::uint16_t minWidth = 0; // M_MIN_WIDTH and M_MIN_HEIGHT when not 0
    std::uint16_t minHeight = 0;
    bool tall = false; // two lines of the field in each of the Top, Center and Bottom zones
};

constexpr std::uint16_t MOST = WMeasurement::MEASURE_MAX;
constexpr std::uint16_t LARGEST_FONT = 0xFFFF;
// At the largest font every byte is 19660 units wide, so a text of 854 bytes reaches the widest
// width a text is measured at (2^24); the longest texts are far longer.
const std::string WIDEST(256 << 10, 'W');

class CoordinateBoundTest : public ::testing::Test {
protected:
    CoordinateBoundTest()
    {
        keptSettings.keptSizes = &keptSizes;
        keptSettings.keptPlacement = &keptPlacement;
    }
    ~CoordinateBoundTest() override { tree.clear(); }

    WLayout* layout(const Look& look)
    {
        auto l = std::make_unique<WLayout>();
        l->m_name = "L" + std::to_string(layouts.size());
        l->m_connectStyle = look.style;
        l->m_sizeFlags = look.sizeFlags;
        l->m_lineWidth = look.lineWidth;
        l->m_borderWidth = look.lineWidth;
        l->m_measures.fill(WMeasurement(look.measures));
        if (look.minWidth != 0)
            l->m_measures[M_MIN_WIDTH] = WMeasurement(look.minWidth);
        if (look.minHeight != 0)
            l->m_measures[M_MIN_HEIGHT] = WMeasurement(look.minHeight);
        l->m_fieldLayouts.emplace(1);
        l->m_autoLayouts.emplace(AUTO_FIELD_COUNT);
        (*l->m_fieldLayouts)[0].format().setPointSize(look.points);
        const std::vector<std::int16_t> tall{0, AR_LINE_END, 0, AR_LINE_END, AR_ZONE_END};
        std::vector<std::int16_t> words{AR_ZONE_END};
        if (look.tall)
            for (int zone = 0; zone < 3; ++zone)
                words.insert(words.end(), tall.begin(), tall.end());
        else
            words.insert(words.end(), {AR_ZONE_END, 0, AR_LINE_END});
        l->m_arrangement = std::move(words);
        return layouts.append(std::move(l));
    }

    WDiagElement* add(std::uint16_t level, WLayout* l, const std::string& text = "Name",
                      std::uint16_t marks = 0)
    {
        auto* box = new WDiagElement;
        box->setLayout(l);
        box->setText(0, text);
        box->m_marks = marks;
        tree.append(box, level);
        return box;
    }

    // A top-level box with `count` subordinates, all in `look`, showing `text`.
    void fan(const Look& look, int count, const std::string& text)
    {
        WLayout* l = layout(look);
        add(1, l, text);
        for (int i = 0; i < count; ++i)
            add(2, l, text);
    }

    WRect place(int lpi)
    {
        tree.commitNew();
        FixedMetricsSurface surface(lpi);
        PlacementSettings settings;
        sized.clear();
        settings.adjustSize = [this](const WDiagElement& b, WSize natural) {
            const auto it = sizes.find(&b);
            return sized[&b] = it == sizes.end() ? natural : it->second;
        };
        return PlaceChart(tree, layouts, surface, settings, metrics);
    }

    // The bound of the placed chart as it was sized, before placement moved and resized its boxes.
    CoordinateBound boundAsSized(int lpi)
    {
        for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n))
            applyBoxSize(*n->object, sized[n->object], lpi);
        return coordinateBound(tree, layouts, lpi);
    }

    // A placement at 96 units per inch that keeps its sizes and placement for the next one, as a
    // document's recalculations do.
    WRect keptRun()
    {
        keptSizes.begin(SizingContext::on(keptSurface, keptSettings.prefs), keptSurface);
        const WRect extent = PlaceChart(tree, layouts, keptSurface, keptSettings, metrics);
        keptSizes.end();
        return extent;
    }
    // The body, box and sub-tree rectangles of every visible box.
    std::vector<WRect> rects()
    {
        std::vector<WRect> all;
        for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n))
            all.insert(all.end(), {n->object->m_bodyRect, n->object->m_boxRect, n->object->m_treeRect});
        return all;
    }
    // A kept run after the text of `box` changed gives what a full placement gives.
    WRect expectKeptRunAfterText(WDiagElement& box, const std::string& text)
    {
        box.setText(0, text);
        WDiagElement* edited[] = {&box};
        keptSizes.note(ChangeKind::Texts, edited);
        const WRect kept = keptRun();
        const std::vector<WRect> keptRects = rects();
        EXPECT_EQ(PlaceChart(tree, layouts, keptSurface, PlacementSettings{}, metrics), kept);
        EXPECT_EQ(rects(), keptRects);
        return kept;
    }

    // Every visible box lies inside the extent, and the extent inside ±COORDINATE_LIMIT.
    void expectInsideTheLimit(const WRect& extent)
    {
        EXPECT_FALSE(metrics.tooLarge);
        // Shadows up or left of the first box stand out of it by a few units.
        EXPECT_GE(extent.left, -COORDINATE_LIMIT);
        EXPECT_GE(extent.top, -COORDINATE_LIMIT);
        EXPECT_LE(extent.right, COORDINATE_LIMIT);
        EXPECT_LE(extent.bottom, COORDINATE_LIMIT);
        const auto inside = [&](const WRect& r) {
            return r.isEmpty() || (extent.left <= r.left && extent.top <= r.top && r.right <= extent.right &&
                                   r.bottom <= extent.bottom);
        };
        int outside = 0;
        for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n)) {
            const WDiagElement& b = *n->object;
            for (const WRect& r : {b.m_bodyRect, b.m_boxRect, b.m_treeRect, b.m_linkRect, b.m_shadowRect})
                outside += inside(r) ? 0 : 1;
        }
        EXPECT_EQ(outside, 0);
    }

    // The widest body among the boxes in layout `l`.
    int widestBody(const WLayout* l) const
    {
        int widest = 0;
        for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n))
            if (n->object->layout() == l)
                widest = std::max(widest, n->object->m_bodyRect.width());
        return widest;
    }

    WObNTree tree{10};
    WLayoutList layouts;
    ChartMetrics metrics;
    std::map<const WDiagElement*, WSize> sizes; // sizes replacing the measured ones
    std::map<const WDiagElement*, WSize> sized; // the sizes of the last placement, before matching
    FixedMetricsSurface keptSurface{96};
    KeptSizes keptSizes;
    KeptPlacement keptPlacement;
    PlacementSettings keptSettings;
};

} // namespace

// Each chart would carry its coordinates past the int range (bodies of 2^24 side by side, a column
// of 11,000 boxes 196,000 units tall, measures of 22 inches at 2400 units per inch): its largest
// boxes are cut, and it places without overflow (the sanitizer build reports any) inside the limit.
TEST_F(CoordinateBoundTest, ChartsPastTheIntRangeAreCutToTheLimit)
{
    struct Case {
        const char* name;
        Look look;
        int subordinates;
        int lpi;
        std::string text;
    };
    constexpr std::uint8_t AUTO = SZ_AUTO_WIDTH | SZ_AUTO_HEIGHT;
    const Case cases[] = {
        {"rowOfWidestTexts", {.points = LARGEST_FONT}, 400, 96, WIDEST},
        {"compactedRowOfWidestTexts", {.points = LARGEST_FONT, .sizeFlags = AUTO}, 400, 96, WIDEST},
        {"largestMeasuresAtAHugeScale", {.points = LARGEST_FONT, .measures = MOST}, 200, 2400, WIDEST},
        {"compactedAtAHugeScale",
         {.points = LARGEST_FONT, .measures = MOST, .sizeFlags = AUTO},
         200,
         2400,
         WIDEST},
        {"leafColumnOfTallestBoxes",
         {.style = StyleWord(2, 0, 0), .points = LARGEST_FONT, .tall = true},
         11000,
         96,
         "x"},
        {"compactedColumnOfTallestBoxes",
         {.style = StyleWord(1, 0, 0), .points = LARGEST_FONT, .sizeFlags = AUTO, .tall = true},
         11000,
         96,
         "x"},
        {"sideColumnOfWidestTexts",
         {.style = StyleWord(3, 0, 0), .points = LARGEST_FONT, .tall = true},
         400,
         96,
         WIDEST},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.clear();
        fan(c.look, c.subordinates, c.text);
        expectInsideTheLimit(place(c.lpi));
        EXPECT_TRUE(coordinateBound(tree, layouts, c.lpi).holds());
    }
}

// Containers holding rows of the widest texts, with assistants beside the rows, inside one another.
TEST_F(CoordinateBoundTest, NestedContainersOfWidestTextsAreCutToTheLimit)
{
    WLayout* container = layout({.style = StyleWord(0, 7, 0), .points = LARGEST_FONT, .measures = MOST});
    WLayout* plain = layout({.points = LARGEST_FONT, .measures = MOST});
    add(1, container);
    for (int outer = 0; outer < 8; ++outer) {
        add(2, container);
        add(3, plain, WIDEST, MK_ASSISTANT);
        for (int inner = 0; inner < 40; ++inner)
            add(3, plain, WIDEST);
    }
    expectInsideTheLimit(place(96));
    EXPECT_LT(widestBody(plain), 1 << 24);
}

// One box of a row grows until the bound is exactly the limit, then by one more unit: up to the
// limit nothing is cut, one unit past it that box alone is cut back by exactly that unit, and far
// past it to the largest size that holds.
TEST_F(CoordinateBoundTest, ChartsAtTheLimitKeepTheirSizesAndOnePastIsCutByOne)
{
    const Look look;
    const auto build = [&](int bigWidth) {
        tree.clear();
        sizes.clear();
        WLayout* l = layout(look);
        sizes[add(1, l)] = {300, 40};
        for (int i = 0; i < 50; ++i)
            sizes[add(2, l)] = {100, 60};
        WDiagElement* big = add(2, l);
        sizes[big] = {bigWidth, 60};
        for (int i = 0; i < 50; ++i)
            sizes[add(2, l)] = {100, 60};
        return big;
    };
    build(1000);
    place(96);
    const long long below = COORDINATE_LIMIT - coordinateBound(tree, layouts, 96).x;
    ASSERT_GT(below, 0);
    const int atTheLimit = static_cast<int>(1000 + below);

    struct Case {
        const char* name;
        int width;
        int placedWidth;
    };
    const Case cases[] = {
        {"atTheLimit", atTheLimit, atTheLimit},
        {"onePast", atTheLimit + 1, atTheLimit},
        {"farPast", atTheLimit + (1 << 30), atTheLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WDiagElement* big = build(c.width);
        const WRect extent = place(96);
        expectInsideTheLimit(extent);
        EXPECT_EQ(big->m_bodyRect.width(), c.placedWidth);
        EXPECT_EQ(coordinateBound(tree, layouts, 96).x, COORDINATE_LIMIT);
        for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n)) {
            const WDiagElement& b = *n->object;
            if (&b != big) {
                EXPECT_EQ((WSize{b.m_bodyRect.width(), b.m_bodyRect.height()}), sizes[&b]);
            }
        }
    }
}

// Top-level boxes stand side by side, so only the tallest of them counts on y: two boxes each three
// quarters of the limit tall keep their sizes, and one of them grown one unit past the limit is cut
// back by exactly that unit.
TEST_F(CoordinateBoundTest, OnlyTheTallestTopLevelTreeCountsDown)
{
    const Look look;
    const auto build = [&](int tallHeight) {
        tree.clear();
        sizes.clear();
        WLayout* l = layout(look);
        WDiagElement* tall = add(1, l);
        sizes[tall] = {100, tallHeight};
        sizes[add(1, l)] = {100, static_cast<int>(COORDINATE_LIMIT / 4 * 3)};
        return tall;
    };
    build(static_cast<int>(COORDINATE_LIMIT / 4 * 3));
    place(96);
    const long long below = COORDINATE_LIMIT - coordinateBound(tree, layouts, 96).y;
    ASSERT_GT(below, 0);
    const int atTheLimit = static_cast<int>(COORDINATE_LIMIT / 4 * 3 + below);
    struct Case {
        const char* name;
        int height;
        int placedHeight;
    };
    const Case cases[] = {
        {"threeQuartersEach", static_cast<int>(COORDINATE_LIMIT / 4 * 3),
         static_cast<int>(COORDINATE_LIMIT / 4 * 3)},
        {"atTheLimit", atTheLimit, atTheLimit},
        {"onePast", atTheLimit + 1, atTheLimit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WDiagElement* tall = build(c.height);
        expectInsideTheLimit(place(96));
        EXPECT_EQ(tall->m_bodyRect.height(), c.placedHeight);
    }
}

// A cut depends on every box, so a placement kept from a run that cut its chart cannot be resumed:
// after one box of a cut row is shortened, the kept run gives what a full placement gives (the
// others' common cut grows into the room it left).
TEST_F(CoordinateBoundTest, AKeptPlacementOfACutChartMatchesAFullOne)
{
    fan({.points = LARGEST_FONT}, 40, WIDEST);
    tree.commitNew();
    keptRun();
    const int cutBefore = tree.firstVisible()->next->next->object->m_bodyRect.width();
    expectKeptRunAfterText(*tree.firstVisible()->next->object, "Short");
    EXPECT_GT(tree.firstVisible()->next->next->object->m_bodyRect.width(), cutBefore);
}

// A resumed run bounds the chart from the last run's sums and the boxes it sized again: texts that
// grow one box at a time until the row must be cut give, after every edit, what a full placement
// gives.
TEST_F(CoordinateBoundTest, AKeptPlacementGrownPastTheLimitMatchesAFullOne)
{
    fan({.points = LARGEST_FONT}, 40, "Name");
    tree.commitNew();
    expectInsideTheLimit(keptRun());
    // About 10 million units wide at the largest font: some 25 such boxes fit side by side.
    const std::string wide(500, 'W');
    WDiagElement& first = *WObNTree::nextVisible(tree.firstVisible())->object;
    int natural = 0;
    for (WTreeNode* n = WObNTree::nextVisible(tree.firstVisible()); n; n = WObNTree::nextVisible(n)) {
        SCOPED_TRACE(n->object->text(0));
        expectInsideTheLimit(expectKeptRunAfterText(*n->object, wide));
        if (natural == 0)
            natural = first.m_bodyRect.width();
    }
    EXPECT_LT(first.m_bodyRect.width(), natural);
}

// A fixed-ratio box is cut by its height and its width follows, as sizing derives it.
TEST_F(CoordinateBoundTest, FixedRatioBoxesKeepTheirRatioWhenCut)
{
    // Minimum 2 × 1 inches: the width is twice the height.
    WLayout* l =
        layout({.points = LARGEST_FONT, .sizeFlags = SZ_FIXED_RATIO, .minWidth = 5080, .minHeight = 2540});
    add(1, l);
    for (int i = 0; i < 300; ++i)
        add(2, l, WIDEST);
    expectInsideTheLimit(place(96));
    for (WTreeNode* n = WObNTree::nextVisible(tree.firstVisible()); n; n = WObNTree::nextVisible(n)) {
        const WRect& body = n->object->m_bodyRect;
        EXPECT_EQ(body.width(), 2 * body.height());
        EXPECT_LT(body.width(), 1 << 24);
    }
}

// Spacings that no cut of the boxes can bring within the limit (lines 227 inches wide at 2400
// units per inch between 400 boxes, or 22-inch measures at 2^20 units per inch): nothing is placed
// and the chart says so; the next chart is placed as usual.
TEST_F(CoordinateBoundTest, ChartsWhoseSpacingsPassTheLimitAreNotPlaced)
{
    struct Case {
        const char* name;
        Look look;
        int subordinates;
        int lpi;
    };
    const Case cases[] = {
        {"widestLinesAtTheLargestScale", {.measures = MOST, .lineWidth = 0x7FFF}, 400, 2400},
        {"largestMeasuresAtAHugeScale", {.measures = MOST}, 2, 1 << 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tree.clear();
        fan(c.look, c.subordinates, "Name");
        const WRect extent = place(c.lpi);
        EXPECT_TRUE(metrics.tooLarge);
        EXPECT_TRUE(extent.isNull());
        for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n)) {
            const WDiagElement& b = *n->object;
            EXPECT_TRUE(b.m_bodyRect.isNull() && b.m_boxRect.isNull() && b.m_treeRect.isNull() &&
                        b.m_linkRect.isNull() && b.m_shadowRect.isNull());
        }
        tree.clear();
        fan({}, 3, "Name");
        EXPECT_FALSE(place(96).isEmpty());
        EXPECT_FALSE(metrics.tooLarge);
    }
}

// Generated charts of every family, with assistants, co-managers, containers and compaction, and
// fixed-ratio containers inside one another (tall ones in wide ones, so that each level multiplies
// the size by four) and a fixed-ratio parent widened beside its column, lie within the bound worked
// out from their sizes before placement. The last two have layouts without spacings of their own.
TEST_F(CoordinateBoundTest, PlacedChartsLieWithinTheirBound)
{
    const auto expectWithinTheBound = [&](const WRect& extent) {
        const CoordinateBound bound = boundAsSized(96);
        EXPECT_LE(extent.right, bound.x);
        EXPECT_LE(extent.bottom, bound.y);
        EXPECT_GE(extent.left, -bound.x);
        EXPECT_GE(extent.top, -bound.y);
    };
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        tree.clear();
        ChartShape shape;
        shape.boxes = 400;
        shape.seed = seed;
        shape.roots = 1 + static_cast<int>(seed % 3);
        GenerateChartInto(tree, layouts, shape);
        expectWithinTheBound(place(96));
    }
    tree.clear();
    layouts.deleteAll();
    const std::uint8_t ratio = SZ_FIXED_RATIO | SZ_NO_OVERLAP;
    WLayout* tall =
        layout({.style = StyleWord(0, 7, 0), .sizeFlags = ratio, .minWidth = 2540, .minHeight = 10160});
    WLayout* wide =
        layout({.style = StyleWord(1, 7, 0), .sizeFlags = ratio, .minWidth = 10160, .minHeight = 2540});
    for (std::uint16_t level = 1; level <= 6; ++level)
        add(level, level % 2 ? wide : tall);
    add(7, layout({}), "Name");
    add(7, layout({}), "Position");
    const WRect nested = place(96);
    EXPECT_GT(nested.height(), 96 * 4 * 4 * 4);
    expectWithinTheBound(nested);

    tree.clear();
    layouts.deleteAll();
    add(1, layout({.style = StyleWord(3, 2, 0), .sizeFlags = ratio, .minWidth = 10160, .minHeight = 2540}));
    WLayout* tallText = layout({.tall = true});
    for (int i = 0; i < 40; ++i)
        add(2, tallText);
    const WRect widened = place(96);
    EXPECT_GT(widened.width(), 4 * widened.height() - 4 * 96);
    expectWithinTheBound(widened);
}

// Generated charts of every family, with assistants, co-managers, containers and compaction, their
// every style at the largest font and every box showing a text 2^24 units wide.
TEST_F(CoordinateBoundTest, GeneratedChartsOfWidestTextsAreCutToTheLimit)
{
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        tree.clear();
        layouts.deleteAll();
        ChartShape shape;
        shape.boxes = 2000;
        shape.seed = seed;
        shape.roots = static_cast<int>(seed);
        GenerateChartInto(tree, layouts, shape);
        for (std::size_t i = 0; i < layouts.size(); ++i) {
            WLayout& l = *layouts.at(i);
            l.m_fieldLayouts.emplace(1);
            l.m_autoLayouts.emplace(AUTO_FIELD_COUNT);
            (*l.m_fieldLayouts)[0].format().setPointSize(LARGEST_FONT);
            l.m_arrangement = std::vector<std::int16_t>{AR_ZONE_END, AR_ZONE_END, 0, AR_LINE_END};
        }
        for (WTreeNode* n = tree.firstVisible(); n; n = WObNTree::nextVisible(n))
            n->object->setText(0, std::string(1024, 'W'));
        expectInsideTheLimit(place(96));
    }
}
