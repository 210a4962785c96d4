/*
 * Checks the current file format from both sides. ArchiveBytes spells out the expected bytes of a
 * new chart by hand, independently of the ArchiveWriter path, and the first test compares them
 * with what chartBytes produces. The other tests write charts, read them back and compare
 * structure and bytes, covering the remembered box, focus and deletion, very large charts and the
 * limit on levels. Writing can change the tree it is given, since deleted boxes are purged on the
 * way.
 */
#include "archive_bytes_builder.h"
#include "chart_test_support.h"

#include <gtest/gtest.h>

namespace {

// Expected bytes of a new chart, built from the record tables of the file format. Values: the
// new-chart settings, the layout defaults (0.2 in = 508, 0.1 in = 254, 0.5 in = 1270, 0.25 in = 635,
// 1 in = 2540 hundredths of a millimetre) and the field placements of "Normal" and "Header Layout".
void expectTextLayout(ArchiveBytes& b, std::uint8_t kind)
{
    // After the options word come spaces, maximum characters, field kind and format code, then the
    // widths before, of and after the text.
    b.object("WTextLayout", 2).word(0x0110).byte(1).word(0).byte(kind).byte(0);
    for (std::uint16_t width : {127, 1270, 127})
        b.object("WMeasurement", 0).word(width);
    b.str("").str("").null(); // prefix, suffix, no text style yet
}

// Both callers have two fields, hence the fixed count of 2. The measures are written without a
// count, so the vector must hold exactly sixteen; the automatic fields and the arrangement do
// carry one.
void expectLayout(ArchiveBytes& b, const char* name, const std::vector<std::uint16_t>& measures,
                  const std::vector<std::uint8_t>& autoKinds, const std::vector<std::int16_t>& arrangement)
{
    b.object("WLayout", 3).str(name).word(1).dword(0x00108111).word(0).dword(0).word(0).word(0).dword(0);
    b.dword(0x00FFFFFF).dword(0).byte(0x1B).byte(0);
    for (std::uint16_t m : measures)
        b.object("WMeasurement", 0).word(m);
    b.object("CObArray", 0).word(2);
    expectTextLayout(b, FK_TEXT);
    expectTextLayout(b, FK_TEXT);
    b.object("CObArray", 0).word(static_cast<std::uint16_t>(autoKinds.size()));
    for (std::uint8_t kind : autoKinds)
        expectTextLayout(b, kind);
    b.object("CWordArray", 0).word(static_cast<std::uint16_t>(arrangement.size()));
    for (std::int16_t w : arrangement)
        b.word(static_cast<std::uint16_t>(w));
}

constexpr std::int16_t ZE = AR_ZONE_END;
constexpr std::int16_t LE = AR_LINE_END;
constexpr std::int16_t NG = AR_NEXT_GROUP;
constexpr std::int16_t HI = AR_HIDDEN;

// The order of calls is the order in the file: template header, nine slots, layout list, names,
// border, colours, tree. Moving a call changes the expected format.
ArchiveBytes expectedNewChart()
{
    ArchiveBytes b;
    b.object("WTemplate", 1).str("Default Template").byte(0).byte(0).byte(1).byte(0);
    expectLayout(b, "Normal", {508, 508, 254, 254, 0, 254, 254, 0, 0, 0, 1270, 1270, 508, 635, 635, 508},
                 {FK_OUTLINE, FK_COUNTER, FK_COUNTER, FK_COUNTER},
                 {ZE, ZE, NG, 0,  LE, NG, 1,  LE, NG, HI, -1, LE, NG, HI,
                  -2, LE, NG, HI, -3, LE, NG, HI, -4, LE, ZE, ZE, ZE});
    // Classes and objects share one numbering from 1: the class WTemplate is 1, the template 2,
    // the class WLayout 3 and the layout "Normal" 4. The list refers to it by that number instead
    // of repeating the record.
    const std::uint16_t normal = 4;
    for (int slot = 1; slot <= 8; ++slot)
        b.null();
    b.byte(0).byte(0); // copy per box, match scope
    b.object("WLayoutList", 0).word(1).ref(normal);
    b.object("CStringArray", 0).word(2).str("Name").str("Position");
    b.object("CStringArray", 0).word(2).str("Title").str("Subtitle");
    // The border element: an empty text array, its own layout, then the marks.
    b.object("WDiagElement", 0).object("CStringArray", 0).word(0);
    expectLayout(b, "Header Layout",
                 {1270, 1270, 1270, 1270, 508, 1270, 1270, 508, 2540, 2540, 2540, 2540, 508, 635, 635, 508},
                 {FK_DATE, FK_TEXT, FK_TEXT},
                 {-3, LE, ZE, NG, 0, LE, NG, HI, -2, LE, ZE, ZE, NG, 1, LE, ZE, -1, LE, ZE});
    b.word(0); // border marks
    for (int i = 0; i < 16; ++i)
        b.dword(0x00FFFFFF);
    // A new chart has no boxes, so the tree is a bare count of 0.
    b.object("WObNTree", 0).word(0);
    return b;
}

TEST(ChartFile, NewChartIsWrittenByteForByte)
{
    const auto settings = WTemplate::makeBuiltIn();
    WObNTree tree(10);
    const std::vector<std::uint8_t> bytes = chartBytes(*settings, tree);
    // The documented opening: FF FF, schema 1, the name, then "Default Template" and four bytes.
    const std::vector<std::uint8_t> opening = ArchiveBytes()
                                                  .newClass(1, "WTemplate")
                                                  .byte(0x10)
                                                  .raw("Default Template")
                                                  .byte(0)
                                                  .byte(0)
                                                  .byte(1)
                                                  .byte(0)
                                                  .newClass(3, "WLayout")
                                                  .str("Normal");
    // std::equal reads as many bytes as opening holds, so bytes has to be at least that long.
    ASSERT_GE(bytes.size(), opening.size());
    EXPECT_TRUE(std::equal(opening.begin(), opening.end(), bytes.begin()));
    EXPECT_EQ(bytes, expectedNewChart().bytes());
}

TEST(ChartFile, ReadingBackGivesTheSameChartAndTheSameBytes)
{
    SmallChart chart;
    const std::vector<std::uint8_t> first = chartBytes(*chart.settings, *chart.tree, chart.nodes[3]);
    ChartReadResult read = readBytes(first);
    ASSERT_FALSE(read.failure) << archiveCauseCode(*read.failure);
    ChartContents& c = read.contents;
    EXPECT_FALSE(c.converted);
    ASSERT_NE(c.remembered, nullptr);
    // nodes[3] was passed as the remembered box; its text shows that the pointer refers to the
    // matching box in the new tree.
    EXPECT_EQ(c.remembered->object->text(0), "Dan");
    EXPECT_EQ(c.tree->count(), 6u);
    EXPECT_EQ(c.tree->newCount(), 0u);
    const WLayoutList& layouts = c.settings->layouts();
    ASSERT_EQ(layouts.size(), 2u);
    EXPECT_EQ(layouts.at(0)->m_useCount, 4u); // slot 0 and three boxes
    EXPECT_EQ(layouts.at(1)->m_useCount, 4u); // slot 2 and three boxes
    EXPECT_EQ(c.settings->defaultLayout(2), layouts.at(1));
    EXPECT_EQ(c.settings->borderLayout()->m_name, "Header Layout");
    // The same object, not merely a layout with the same name.
    EXPECT_EQ(c.settings->border().layout(), c.settings->borderLayout());
    EXPECT_EQ(c.settings->border().text(0), "Company");
    EXPECT_TRUE(c.settings->layouts().at(1)->fieldLayout(0)->formatIfAny() != nullptr);
    // The sixth box was stored without a text array and must come back without one, since an empty
    // array would be written differently.
    EXPECT_FALSE(c.tree->head()->next->next->next->next->next->object->m_texts.has_value());
    std::string why;
    EXPECT_TRUE(c.tree->checkInvariants(&why)) << why;

    // The remembered box has to be passed again, or its level would be written positive and the
    // bytes would differ.
    EXPECT_EQ(chartBytes(*c.settings, *c.tree, c.remembered), first);
}

TEST(ChartFile, WritesEveryLiveBoxWhileFocusedAndPurgesDeletedOnes)
{
    SmallChart chart;
    const std::vector<std::uint8_t> whole = chartBytes(*chart.settings, *chart.tree);
    // Focusing narrows the tree to a part, but writing still covers the whole tree and leaves the
    // focus in place.
    chart.tree->focusOn(chart.nodes[2]); // Cleo's sub-tree: Cleo and Dan
    EXPECT_EQ(chartBytes(*chart.settings, *chart.tree), whole);
    EXPECT_TRUE(chart.tree->isFocused());

    chart.tree->unfocus();
    chart.tree->deleteNode(chart.nodes[5]);
    const std::vector<std::uint8_t> fewer = chartBytes(*chart.settings, *chart.tree);
    // Writing removed the deleted box from the tree itself, not just from the file.
    EXPECT_EQ(chart.tree->deletedCount(), 0u);
    ChartReadResult read = readBytes(fewer);
    ASSERT_FALSE(read.failure);
    EXPECT_EQ(read.contents.tree->count(), 5u);
}

TEST(ChartFile, RememberedBoxIsStoredAsANegatedLevel)
{
    SmallChart chart;
    const std::vector<std::uint8_t> plain = chartBytes(*chart.settings, *chart.tree);
    const std::vector<std::uint8_t> marked = chartBytes(*chart.settings, *chart.tree, chart.nodes[3]);
    ASSERT_EQ(plain.size(), marked.size());
    std::vector<std::size_t> differing;
    for (std::size_t i = 0; i < plain.size(); ++i) {
        if (plain[i] != marked[i])
            differing.push_back(i);
    }
    // Level 3 is stored as 03 00 and -3 as FD FF, so both bytes of the one word differ and the
    // file length does not.
    ASSERT_EQ(differing.size(), 2u); // the level word 3 becomes -3 (FD FF)
    EXPECT_EQ(plain[differing[0]], 3);
    EXPECT_EQ(marked[differing[0]], 0xFD);
    EXPECT_EQ(marked[differing[1]], 0xFF);
}

TEST(ChartFile, ChartOf100000BoxesRoundTripsToTheSameBytes)
{
    // Far past the 0x7FFE word indices and the 0xFFFE word counts: the tree's node count, the
    // layout's use count and every box's back-reference to its layout are escaped.
    const auto settings = WTemplate::makeBuiltIn();
    WObNTree tree(1000);
    // One top box with 99999 boxes directly below it. The boxes are handed to the tree and share a
    // layout held by settings, which must outlive them.
    for (int i = 0; i < 100000; ++i) {
        auto* box = new WDiagElement;
        box->setText(0, "Box " + std::to_string(i));
        box->setLayout(settings->layouts().at(0));
        tree.append(box, i == 0 ? 1 : 2);
    }
    const std::vector<std::uint8_t> first = chartBytes(*settings, tree);
    ChartReadResult read = readBytes(first);
    ASSERT_FALSE(read.failure);
    ASSERT_EQ(read.contents.tree->count(), 100000u);
    EXPECT_EQ(read.contents.tree->head()->next->object->text(0), "Box 1");
    EXPECT_EQ(read.contents.settings->layouts().at(0)->m_useCount, 100000u + 1); // and the Default slot
    EXPECT_EQ(chartBytes(*read.contents.settings, *read.contents.tree), first);
    tree.clear();
}

TEST(ChartFile, LevelsPastTheSignedWordFailToWrite)
{
    // Levels are stored signed 16-bit; a chain one deeper than 32767 cannot be written.
    for (const int depth : {32767, 32768}) {
        SCOPED_TRACE(depth);
        const auto settings = WTemplate::makeBuiltIn();
        WObNTree tree(1000);
        // The level rises by one per box, so each box is the child of the one before.
        for (int level = 1; level <= depth; ++level) {
            auto* box = new WDiagElement;
            box->setLayout(settings->layouts().at(0));
            tree.append(box, static_cast<std::uint16_t>(level));
        }
        // The result code is all that is checked here, so the bytes are not kept.
        NullSink sink;
        EXPECT_EQ(writeChart(sink, *settings, tree, nullptr),
                  depth == 32767 ? std::nullopt : std::optional(ArchiveFailure::Generic));
        tree.clear();
    }
}

} // namespace
