// Importing a block of memory, as a paste does: the zero byte that ends clipboard data, and the
// encoding given or detected.
#include "persist/text_import.h"

#include "model/tree_builders.h"

#include "model/corvanelledoc.h"
#include "model/wobntree.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

// The built-in new chart with one box a, current; the data go below it.
std::string ImportBelow(std::string_view data, std::optional<TextEncoding> encoding = std::nullopt)
{
    COrvanelleDoc doc;
    doc.newDocument();
    doc.m_tree = MakeTree({1});
    doc.m_current = doc.m_tree->firstVisible();
    const TextImportResult result = ImportTextData(data, encoding, doc, InsertDirection::Below, {});
    EXPECT_EQ(result.boxes, doc.m_tree->count() - 1u);
    EXPECT_TRUE(doc.m_tree->checkInvariants());
    return Outline(*doc.m_tree);
}

} // namespace

// Without the stop the terminator would be one more line, a box whose text is that byte.
TEST(ImportTextData, StopsAtTheFirstZeroByte)
{
    using namespace std::literals;
    const std::string_view outline =
        "Orvanelle Outline Text\t$$LAYOUT$$\t$$MARKER$$\tName\r\n1\tNormal\t0\tx\r\n"sv;
    struct Case {
        const char* name;
        std::string data;
        const char* outline;
    };
    const Case cases[] = {
        {"outlineWithout", std::string(outline), "a1 x2n"},
        {"outlineWith", std::string(outline) + '\0', "a1 x2n"},
        {"outlineWithoutLastLineEnd", std::string(outline.substr(0, outline.size() - 2)) + '\0', "a1 x2n"},
        {"plainWith", "x\ny\n\0"s, "a1 x2n y2n"},
        {"plainMoreAfterZero", "x\n\0y\n"s, "a1 x2n"},
        {"onlyZero", "\0"s, "a1"},
        {"empty", "", "a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ImportBelow(c.data), c.outline);
    }
}

// UTF-8 is told from Latin-1 as in a text file; the outline form is Windows-1252 as stored, so its
// bytes are taken as they are even where they would read as UTF-8.
TEST(ImportTextData, ReadsTheEncodingGivenOrDetected)
{
    EXPECT_EQ(ImportBelow("Zo\xC3\xAB\n"), "a1 Zo\xEB"
                                           "2n");
    EXPECT_EQ(ImportBelow("Zo\xEB\n"), "a1 Zo\xEB"
                                       "2n");
    EXPECT_EQ(ImportBelow("Zo\xC3\xAB\n", TextEncoding::Windows1252), "a1 Zo\xC3\xAB"
                                                                      "2n");
}
