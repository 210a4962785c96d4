/*
 * Checks how reading deals with damaged charts: some are refused as a whole, others are repaired.
 * ChartSketch writes a small valid chart whose parts a test can replace, either by changing its
 * data or by assigning a writer callback for one part, before bytes() produces the file. The
 * schema and truncation tests instead alter the bytes of a chart written by chartBytes. Refusals
 * are told apart by ArchiveFailure: BadClass for impossible structures, BadSchema for unaccepted
 * versions, EndOfFile for cut files.
 */
#include "archive_bytes_builder.h"
#include "chart_sketch.h"
#include "chart_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// The baseline for the tests below: an unchanged sketch reads without failure, so a refusal there
// comes from the damage applied.
TEST(ChartDamage, SketchOfAValidChartIsRead)
{
    ChartSketch sketch;
    const ChartReadResult read = readBytes(sketch.bytes());
    ASSERT_FALSE(read.failure);
    EXPECT_EQ(read.contents.tree->count(), 1u);
    EXPECT_EQ(read.contents.settings->layouts().at(0)->m_name, "L");
}

// Structures the program could not work with: each is refused as a whole (BadClass).
TEST(ChartDamage, RefusesStructuresThatCannotBeRepaired)
{
    // damage changes a fresh sketch in one respect, and name labels the case in the failure
    // output.
    struct Case {
        const char* name;
        std::function<void(ChartSketch&)> damage;
    };
    // A layout that no case puts into the layout list. The callbacks hold it by reference, so it
    // has to outlive the loop below.
    const LayoutSketch other = named("Other");
    const Case cases[] = {
        {"boxLayoutNotListed",
         [&](ChartSketch& s) {
             s.box = [&](ArchiveWriter& w) {
                 putElement(w, nullPart(), [&](ArchiveWriter& a) { putLayout(a, other); });
             };
         }},
        {"slotLayoutNotListed",
         [&](ChartSketch& s) {
             // Slot 0 stays valid and slot 1 gets the unlisted layout; the nulls keep the total at
             // nine, so the count is not what fails.
             s.slots = [&](ArchiveWriter& w) {
                 putLayout(w, s.layout);
                 putLayout(w, other);
                 for (int i = 2; i < 9; ++i)
                     w.putNull();
             };
         }},
        {"layoutListedTwice",
         [](ChartSketch& s) {
             // The second entry is the same layout object as the first, not a copy with the same
             // name.
             s.list = [&](ArchiveWriter& w) {
                 w.putEmbedded(LayoutListRecord::s_class, [&](ArchiveWriter& a) {
                     a.putCount(2);
                     putLayout(a, s.layout);
                     putLayout(a, s.layout);
                 });
             };
         }},
        {"boxUsesBorderLayout",
         [](ChartSketch& s) {
             // The border's layout belongs to the border alone; a box may not use it, and the next
             // case tests the reverse.
             s.box = [&](ArchiveWriter& w) {
                 putElement(w, nullPart(), [&](ArchiveWriter& a) { putLayout(a, s.borderLayout); });
             };
         }},
        {"borderSharesAListedLayout",
         [](ChartSketch& s) {
             s.border = [&](ArchiveWriter& w) {
                 putElement(w, nullPart(), [&](ArchiveWriter& a) { putLayout(a, s.layout); });
             };
         }},
        {"boxWithoutLayout",
         [](ChartSketch& s) { s.box = [](ArchiveWriter& w) { putElement(w, nullPart(), nullPart()); }; }},
        {"nullLayoutList", [](ChartSketch& s) { s.list = [](ArchiveWriter& w) { w.putNull(); }; }},
        {"nullFieldNames",
         [](ChartSketch& s) {
             // Two arrays are stored here, field names and then border names. The first is null,
             // while the second is present but empty.
             s.names = [](ArchiveWriter& w) {
                 w.putNull();
                 putStringArray(w, {});
             };
         }},
        {"sameBoxTwice",
         [](ChartSketch& s) {
             // The callback runs once per level, so a fixed identity makes the second box a
             // reference to the first instead of a new element.
             static const int boxIdentity = 0;
             s.levels = {1, 1};
             s.box = [&](ArchiveWriter& w) {
                 w.putObject(&boxIdentity, ElementRecord::s_class, [&](ArchiveWriter& a) {
                     a.putNull();
                     putLayout(a, s.layout);
                     a.putWord(0);
                 });
             };
         }},
        {"textsSharedWithAnotherBox",
         [](ChartSketch& s) {
             // Here the two boxes are separate elements, and just their text arrays are one
             // object.
             static const int textsIdentity = 0;
             s.levels = {1, 2};
             s.box = [&](ArchiveWriter& w) {
                 putElement(
                     w,
                     [](ArchiveWriter& a) {
                         a.putObject(&textsIdentity, ArchiveStringArray::s_class,
                                     [](ArchiveWriter& b) { b.putCount(0); });
                     },
                     [&](ArchiveWriter& a) { putLayout(a, s.layout); });
             };
         }},
        {"layoutInsteadOfTextLayout",
         [&](ChartSketch& s) {
             // The array slot holds a valid object of the wrong class, whereas the next case holds
             // none at all.
             s.layout.fields = 1;
             s.layout.fieldElement = [&](ArchiveWriter& w) { putLayout(w, other); };
         }},
        {"nullTextLayout",
         [](ChartSketch& s) {
             s.layout.fields = 1;
             s.layout.fieldElement = [](ArchiveWriter& w) { w.putNull(); };
         }},
        {"fourZoneEnds",
         [](ChartSketch& s) {
             // An arrangement needs exactly five zone ends. Four are refused here and six in the
             // next case, although stray words after the fifth are merely dropped in
             // RepairsWhatCanBeRepaired.
             s.layout.arrangement = {AR_ZONE_END, AR_ZONE_END, AR_ZONE_END, AR_ZONE_END};
         }},
        {"sixZoneEnds", [](ChartSketch& s) { s.borderLayout.arrangement.push_back(AR_ZONE_END); }},
        {"noLayoutAtAll",
         [](ChartSketch& s) {
             // Boxes and slots are emptied along with the list, so nothing refers to an unlisted
             // layout and the lack of any listed layout is what gets refused.
             s.levels.clear();
             s.slots = [](ArchiveWriter& w) {
                 for (int i = 0; i < 9; ++i)
                     w.putNull();
             };
             s.list = [](ArchiveWriter& w) {
                 w.putEmbedded(LayoutListRecord::s_class, [](ArchiveWriter& a) { a.putCount(0); });
             };
         }},
        {"hugeFieldRepair", [](ChartSketch& s) { s.fieldNames.assign(0x8000, ""); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callbacks refer to this sketch, so bytes() must be called while it is alive. A new
        // one per case keeps damage from adding up.
        ChartSketch sketch;
        c.damage(sketch);
        const std::vector<std::uint8_t> bytes = sketch.bytes();
        const ChartReadResult read = readBytes(bytes);
        EXPECT_EQ(read.failure, ArchiveFailure::BadClass);
        // A refused chart leaves no partial contents behind.
        EXPECT_EQ(read.contents.settings, nullptr);
        EXPECT_EQ(read.contents.tree, nullptr);
    }
}

TEST(ChartDamage, SchemasOtherThanTheAcceptedOnesAreADifferentVersion)
{
    SmallChart chart;
    const std::vector<std::uint8_t> good = chartBytes(*chart.settings, *chart.tree);
    struct Case {
        const char* name;
        std::uint16_t schema;
        bool accepted;
    };
    // Together with the tests that read schema 0 and the current files, this leaves WLayout with 0
    // and 3 as accepted schemas. WLayoutList and CStringArray are read whatever schema these cases
    // give them.
    const Case cases[] = {
        {"WLayout", 1, false},    {"WLayout", 2, false},      {"WLayout", 4, false},
        {"WTemplate", 2, false},  {"WTextLayout", 1, false},  {"WTextFormat", 2, false},
        {"WObNTree", 1, false},   {"WDiagElement", 1, false}, {"WMeasurement", 1, false},
        {"WLayoutList", 7, true}, {"CStringArray", 3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.schema));
        // The class record's name follows its schema and length words.
        const std::vector<std::uint8_t> name =
            ArchiveBytes().word(static_cast<std::uint16_t>(std::strlen(c.name))).raw(c.name);
        std::vector<std::uint8_t> bytes = good;
        // The length word is part of the search, which keeps "WLayout" (7) from matching the start
        // of "WLayoutList" (11).
        auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
        ASSERT_NE(at, bytes.end());
        // The match starts at the length word, so the schema is the two bytes before it, low byte
        // first: schema 7 is 07 00.
        at[-2] = static_cast<std::uint8_t>(c.schema);
        at[-1] = static_cast<std::uint8_t>(c.schema >> 8);
        const ChartReadResult read = readBytes(bytes);
        if (c.accepted)
            EXPECT_FALSE(read.failure.has_value());
        else
            EXPECT_EQ(read.failure, ArchiveFailure::BadSchema);
    }
}

TEST(ChartDamage, EveryCutFailsWithEndOfFile)
{
    SmallChart chart;
    const std::vector<std::uint8_t> good = chartBytes(*chart.settings, *chart.tree);
    // Tries each proper prefix, from the empty file to one byte short of the whole. The assertion
    // stops at the first wrong result.
    for (std::size_t length = 0; length < good.size(); ++length) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
        const ChartReadResult read = readBytes(cut);
        ASSERT_EQ(read.failure, ArchiveFailure::EndOfFile) << "cut at " << length;
    }
}

TEST(ChartDamage, RepairsWhatCanBeRepaired)
{
    ChartSketch sketch;
    sketch.fieldNames = {"Name", "Position"};
    // Stored use counts are not relied on; the reader counts the uses again and gets 9.
    sketch.layout.useCount = 99;
    sketch.layout.fields = 1; // field 1 has no text layout
    sketch.layout.autos = std::nullopt;
    // The five zone ends keep this from being refused. Line ends survive the words dropped before
    // them, so 0, LE, 7, LE becomes 0, LE, LE.
    sketch.layout.arrangement = {
        AR_ZONE_END,   0,           AR_LINE_END, 7,         AR_LINE_END, AR_NEXT_GROUP, AR_NEXT_GROUP,
        AR_NEXT_GROUP, 0,           AR_LINE_END, -30,       AR_HIDDEN,   AR_ZONE_END,   AR_ZONE_END,
        AR_ZONE_END,   AR_ZONE_END, 0,           AR_HIDDEN,
    };
    // A negative level marks the remembered box. The others are clamped to between 1 and one more
    // than the box before: 0 becomes 1, 3 becomes 2, -2 is 2 and remembered, then 4 and 4 become 3
    // and 4, and 1 and 2 stay.
    sketch.levels = {0, 3, -2, 4, 4, 1, 2};
    sketch.slots = [&](ArchiveWriter& w) { // the Default slot empty
        w.putNull();
        putLayout(w, sketch.layout);
        for (int i = 2; i < 9; ++i)
            w.putNull();
    };
    sketch.box = [&](ArchiveWriter& w) {
        putElement(
            w, nullPart(), [&](ArchiveWriter& a) { putLayout(a, sketch.layout); }, 0xFFFF);
    };
    const ChartReadResult read = readBytes(sketch.bytes());
    ASSERT_FALSE(read.failure) << archiveCauseCode(*read.failure);
    const WLayout& layout = *read.contents.settings->layouts().at(0);
    EXPECT_EQ(layout.m_useCount, 9u);                                        // two slots and seven boxes
    EXPECT_EQ(read.contents.settings->defaultLayout(DEFAULT_SLOT), &layout); // filled from the list
    ASSERT_TRUE(layout.m_fieldLayouts);
    EXPECT_EQ(layout.m_fieldLayouts->size(), 2u);
    EXPECT_TRUE(layout.isHidden(1));
    ASSERT_TRUE(layout.m_autoLayouts);
    EXPECT_EQ(layout.m_autoLayouts->size(), 4u);
    // Field 0 once, code 7 and -30 gone, a third group step gone, the dangling AR_HIDDEN gone,
    // nothing after the fifth zone end; then the automatic fields, hidden at the end of the centre.
    const std::vector<std::int16_t> expected = {
        AR_ZONE_END,
        0,
        AR_LINE_END,
        AR_LINE_END,
        AR_NEXT_GROUP,
        AR_NEXT_GROUP,
        AR_LINE_END,
        AR_ZONE_END,
        AR_NEXT_GROUP,
        AR_HIDDEN,
        -1,
        AR_LINE_END,
        AR_NEXT_GROUP,
        AR_HIDDEN,
        -2,
        AR_LINE_END,
        AR_NEXT_GROUP,
        AR_HIDDEN,
        -3,
        AR_LINE_END,
        AR_NEXT_GROUP,
        AR_HIDDEN,
        -4,
        AR_LINE_END,
        AR_ZONE_END,
        AR_ZONE_END,
        AR_ZONE_END,
    };
    EXPECT_EQ(*layout.m_arrangement, expected);

    std::vector<int> levels;
    for (WTreeNode* node = read.contents.tree->head(); node; node = node->next) {
        levels.push_back(node->level);
        // The stored marks were 0xFFFF; bits outside MK_ALL are dropped.
        EXPECT_EQ(node->object->m_marks, MK_ALL);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 2, 2, 3, 4, 1, 2}));
    ASSERT_NE(read.contents.remembered, nullptr);
    // The third box, the one stored with level -2.
    EXPECT_EQ(read.contents.remembered, read.contents.tree->head()->next->next);
    std::string why;
    EXPECT_TRUE(read.contents.tree->checkInvariants(&why)) << why;
}

} // namespace
