/*
 * Exercises a layout list's lookup by name, its search for unused layouts and its removals, then
 * the use counts that tie layouts to boxes. The Add helper hands ownership to the list and returns
 * a raw pointer, which is valid only while the list still holds the layout. The list tests set the
 * counts directly, while the use tests change them through setLayout, addUse and releaseUse.
 */
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wlayoutlist.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

WLayout* Add(WLayoutList& list, const char* name, std::uint32_t uses = 0)
{
    auto layout = std::make_unique<WLayout>();
    layout->m_name = name;
    layout->m_useCount = uses;
    return list.append(std::move(layout));
}

} // namespace

TEST(LayoutList, ExactNameWinsOverACaseInsensitiveMatch)
{
    WLayoutList list;
    WLayout* upper = Add(list, "Staff");
    WLayout* lower = Add(list, "staff");
    EXPECT_EQ(list.find("staff"), lower); // not the first match ignoring case
    EXPECT_EQ(list.find("Staff"), upper);
    EXPECT_EQ(list.find("STAFF"), upper); // no exact match: first match ignoring case
    EXPECT_EQ(list.find("Staf"), nullptr);
    // A name is taken on an exact match alone, so STAFF is free although find returns a layout for
    // it.
    EXPECT_TRUE(list.isNameFree("STAFF"));
    EXPECT_FALSE(list.isNameFree("staff"));
    EXPECT_EQ(upper->owner(), &list);
}

TEST(LayoutList, RemovesByExactNameAndUnused)
{
    WLayoutList list;
    Add(list, "A", 1);
    Add(list, "B", 0);
    Add(list, "a", 0);
    Add(list, "A", 0); // a damaged file may repeat a name
    Add(list, "C", 2);

    // npos starts the search at the front; otherwise it starts after the given index, so from 3 it
    // meets C with 2 uses and ends.
    EXPECT_EQ(list.nextUnused(WLayoutList::npos), 1u);
    EXPECT_EQ(list.nextUnused(1), 2u);
    EXPECT_EQ(list.nextUnused(3), WLayoutList::npos);
    EXPECT_TRUE(list.anyUnused());

    // Both layouts named A go, the one in use included; a stays because case counts here.
    EXPECT_EQ(list.removeByName("A"), 2u);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(0)->m_name, "B");
    EXPECT_EQ(list.deleteUnused(), 2u);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0)->m_name, "C");
    EXPECT_FALSE(list.anyUnused());
    list.deleteAll();
    EXPECT_TRUE(list.empty());
}

TEST(LayoutUse, LastReleaseDestroysOnlyUnderCopyPerBox)
{
    for (std::uint16_t copyPerBox : {0, 1}) {
        SCOPED_TRACE(copyPerBox);
        WLayoutList list;
        list.setCopyPerBoxFlag(&copyPerBox);
        WLayout* layout = Add(list, "Own");
        {
            WDiagElement a;
            WDiagElement b;
            a.setLayout(layout);
            b.setLayout(layout);
            EXPECT_EQ(layout->m_useCount, 2u);
            a.setLayout(nullptr);
            EXPECT_EQ(list.size(), 1u);
        } // b's destructor releases the last use
        // The layout may be gone by now, so the list's size is checked and the pointer is left
        // alone.
        EXPECT_EQ(list.size(), copyPerBox ? 0u : 1u);
    }
}

TEST(LayoutUse, ReleasingAnUnusedLayoutNeverWraps)
{
    std::uint16_t copyPerBox = 1;
    WLayoutList list;
    list.setCopyPerBoxFlag(&copyPerBox);
    WLayout* layout = Add(list, "Read with count 0");
    WLayout::releaseUse(layout);
    ASSERT_EQ(list.size(), 1u); // not destroyed: the count was not brought from 1 to 0
    EXPECT_EQ(layout->m_useCount, 0u);
    WLayout::releaseUse(nullptr);

    WLayout outside; // belongs to no list (the border layout)
    outside.addUse();
    WLayout::releaseUse(&outside);
    EXPECT_EQ(outside.m_useCount, 0u);
}
