// The record list and the slot store, through their handles only.
#include "table/global_memory.h"
#include "table/record_list.h"
#include "table/slot_store.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

using namespace kstable;

namespace {

// A list with one letter per entry, read back as a string.
std::string Letters(HGLOBAL list)
{
    std::string out;
    for (std::uint16_t i = 0; i < MCGetCurRecCount(list); ++i) {
        // Large enough for the item sizes used with this helper, 2 and 8. A failed read is
        // reported with EXPECT, since ASSERT cannot be used in a function that returns a string.
        std::array<char, 8> item{};
        EXPECT_EQ(MCRecRead(list, item.data(), i), 0);
        out += item[0];
    }
    return out;
}

// Builds an unsorted list by appending one item per letter: the letter in the first byte, zeros
// behind it. itemSize must not exceed the 8-byte buffer, and the list takes at most 100 letters.
// The caller frees it with MCFree.
HGLOBAL LetterList(const char* letters, std::uint16_t itemSize = 8)
{
    HGLOBAL list = 0;
    EXPECT_EQ(MCAlloc(0, itemSize, 100, 8, &list), 0);
    for (const char* c = letters; *c != 0; ++c) {
        std::array<char, 8> item{*c};
        EXPECT_EQ(MCRecAdd(list, item.data(), nullptr), 0);
    }
    return list;
}

// Reads 4-byte items straight into the vector's elements, so the list must have been made with
// item size 4; a larger item would write past its element.
std::vector<std::uint32_t> Keys(HGLOBAL list)
{
    std::vector<std::uint32_t> keys(MCGetCurRecCount(list));
    for (std::uint16_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(MCRecRead(list, &keys[i], i), 0);
    return keys;
}

} // namespace

TEST(SlotStore, ReusesTheLowestFreeSlot)
{
    HGLOBAL store = MomAlloc(MOM_FIXEDSIZE, 16, 0, 8);
    ASSERT_NE(store, 0u);
    std::array<char, 16> item{};
    for (std::uint32_t expected = 0; expected < 5; ++expected) {
        std::uint32_t id = 99;
        item[0] = char('a' + expected);
        // The slot store reports success with 1 and failure with 0, the reverse of the MC
        // functions. MomFree is the exception and returns 0 when it succeeds.
        ASSERT_EQ(MomAddItem(store, item.data(), 16, &id), 1);
        EXPECT_EQ(id, expected);
    }
    ASSERT_EQ(MomDelItem(store, 2), 1);
    EXPECT_EQ(MomDelItem(store, 2), 0) << "a free slot cannot be freed again";
    EXPECT_EQ(MomReadItem(store, item.data(), 16, 2), 0) << "a free slot cannot be read";
    std::uint32_t id = 99;
    item[0] = 'z';
    ASSERT_EQ(MomAddItem(store, item.data(), 16, &id), 1);
    // Slots 0, 1, 3 and 4 are in use, so the new item fills the gap at 2 and the count is back at
    // 5. Slot 4, read below, has not moved: an id stays valid while other slots are freed and
    // filled.
    EXPECT_EQ(id, 2u);
    EXPECT_EQ(MomGetItemCount(store), 5u);
    std::array<char, 16> back{};
    ASSERT_EQ(MomReadItem(store, back.data(), 16, 4), 1);
    EXPECT_EQ(back[0], 'e');
    EXPECT_EQ(MomFree(store), 0);
}

TEST(SlotStore, GrowsIntoNewChunksOfAtMostPSlots)
{
    // Item size 289: P = 65,535 / 289 = 226 slots per chunk.
    struct Case {
        const char* name;
        std::uint16_t growth;
    };
    // A growth step of 50 fills a chunk in several steps; 500 is more than the 226 slots one chunk
    // can hold and has to be spread over several; 0 must still let the store grow when the first
    // item arrives.
    const Case cases[] = {{"stepBelowP", 50}, {"stepAboveP", 500}, {"noInitialSlots", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HGLOBAL store = MomAlloc(MOM_FIXEDSIZE, 289, 0, c.growth);
        ASSERT_NE(store, 0u);
        const auto* h = static_cast<const MomHeader*>(GlobalLock(store));
        EXPECT_EQ(h->itemsPerChunk, 226u);
        std::vector<char> item(289);
        for (std::uint32_t i = 0; i < 600; ++i) {
            // Each item carries its own number in its first four bytes, so an item read from the
            // wrong chunk or offset is noticed.
            std::memcpy(item.data(), &i, sizeof i);
            std::uint32_t id = 0;
            ASSERT_EQ(MomAddItem(store, item.data(), 289, &id), 1);
            ASSERT_EQ(id, i);
        }
        // Fetched again after 600 adds, so that the checks do not lean on a pointer taken before
        // the store grew.
        h = static_cast<const MomHeader*>(GlobalLock(store));
        EXPECT_NE(h->chunks[1], 0u) << "slot 226 lives in chunk 1";
        // Visits the chunks that the capacity reaches. Since 227 × 289 = 65,603 would exceed
        // 65,535, none may be larger than 226 × 289 = 65,314 bytes.
        for (std::uint32_t k = 0; k * 226 < h->capacity; ++k)
            EXPECT_LE(GlobalBlockSize(h->chunks[k]), 226u * 289u);
        // The first and last item in each of the three chunks: 0 to 225, 226 to 451, and 452 to
        // 599 in the last, partly filled one.
        for (std::uint32_t i : {0u, 225u, 226u, 451u, 452u, 599u}) {
            std::uint32_t back = 0;
            ASSERT_EQ(MomReadItem(store, item.data(), 289, i), 1);
            std::memcpy(&back, item.data(), sizeof back);
            EXPECT_EQ(back, i);
        }
        EXPECT_EQ(MomFree(store), 0);
    }
}

TEST(SlotStore, RefusesBadArgumentsAndHandles)
{
    EXPECT_EQ(MomAlloc(MOM_FIXEDSIZE, 0, 0, 8), 0u) << "item size 0";
    EXPECT_EQ(MomAlloc(0, 16, 0, 8), 0u) << "flags without bit 1";

    HGLOBAL store = MomAlloc(MOM_FIXEDSIZE, 16, 0, 8);
    std::array<char, 16> item{};
    std::uint32_t id = 0;
    EXPECT_EQ(MomAddItem(store, item.data(), 15, &id), 0) << "size differs";
    EXPECT_EQ(MomDelItem(store, 8), 0) << "beyond capacity";
    EXPECT_EQ(MomIsHandle(store), 1);

    HGLOBAL list = 0;
    // A live list is a valid block of the wrong kind, so a check for null or freed handles alone
    // would let it through.
    ASSERT_EQ(MCAlloc(0, 4, 10, 8, &list), 0);
    const HGLOBAL bad[] = {0, 0xDEADBEEF, list}; // null, never made, foreign signature
    for (HGLOBAL h : bad) {
        SCOPED_TRACE(h);
        EXPECT_EQ(MomIsHandle(h), 0);
        EXPECT_EQ(MomGetItemCount(h), 0u);
        EXPECT_EQ(MomAddItem(h, item.data(), 16, &id), 0);
        EXPECT_EQ(MomReadItem(h, item.data(), 16, 0), 0);
        EXPECT_EQ(MomDelItem(h, 0), 0);
        // Here failure is a non-zero result, while the other calls in this loop answer 0.
        EXPECT_NE(MomFree(h), 0);
    }
    EXPECT_EQ(MCGetCurRecCount(list), 0u) << "the foreign list was left alone";
    EXPECT_EQ(MomFree(store), 0);
    EXPECT_EQ(MomIsHandle(store), 0) << "a freed handle stays invalid";
    EXPECT_NE(MomFree(store), 0);
    EXPECT_EQ(MCFree(list), 0);
}

TEST(SlotStore, StopsAtTheCapacityLimit)
{
    // capacity + 1562 must stay below 65,520: with a step of 8 the last step reaches 63,952.
    HGLOBAL store = MomAlloc(MOM_FIXEDSIZE, 1, 0, 8);
    const char item = 'x';
    std::uint32_t added = 0;
    std::uint32_t id = 0;
    // Adds until the first refusal. The last capacity reached is 7,994 × 8 = 63,952, and 63,952 +
    // 1,562 = 65,514 is still below 65,520; one more step would give 65,522. The refused add
    // leaves the count alone.
    while (MomAddItem(store, &item, 1, &id) == 1)
        ++added;
    EXPECT_EQ(added, 63952u);
    EXPECT_EQ(MomGetItemCount(store), 63952u);
    EXPECT_EQ(MomFree(store), 0);
}

TEST(RecordList, MaximumCountAndReAlloc)
{
    HGLOBAL list = 0;
    ASSERT_EQ(MCAlloc(0, 8, 10, 8, &list), 0);
    std::array<char, 8> item{'x'};
    for (int i = 0; i < 10; ++i)
        ASSERT_EQ(MCRecAdd(list, item.data(), nullptr), 0);
    EXPECT_NE(MCRecAdd(list, item.data(), nullptr), 0) << "the eleventh add";
    // Inserting is bound by the same maximum as adding, even at a valid position.
    EXPECT_NE(MCRecInsert(list, item.data(), 0), 0);
    EXPECT_EQ(MCReAlloc(list, 11), 0);
    EXPECT_EQ(MCRecAdd(list, item.data(), nullptr), 0);
    // The maximum can only be raised: 5 is below the current 11, and 11 itself is refused too. The
    // eleven entries survive both refusals.
    EXPECT_NE(MCReAlloc(list, 5), 0);
    EXPECT_NE(MCReAlloc(list, 11), 0) << "not larger";
    EXPECT_EQ(MCGetCurRecCount(list), 11u);
    EXPECT_EQ(MCFree(list), 0);
}

TEST(RecordList, RefusesBadCreation)
{
    struct Case {
        const char* name;
        std::uint32_t flags;
        std::uint16_t itemSize;
        std::uint16_t maxCount;
    };
    // Sorted lists are tested with 4-byte keys elsewhere; sizes on both sides of that, 3 and 8,
    // are refused. A maximum of 0xFFFF is refused for both item sizes.
    const Case cases[] = {{"itemSizeZero", 0, 0, 10},
                          {"sortedSize3", MC_SORTED, 3, 10},
                          {"sortedSize8", MC_SORTED, 8, 10},
                          {"maxCountFFFF", 0, 8, 0xFFFF},
                          {"maxCountFFFFDirect", 0, 4, 0xFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A start value other than 0 shows that a failed MCAlloc itself clears the handle.
        HGLOBAL list = 123;
        EXPECT_NE(MCAlloc(c.flags, c.itemSize, c.maxCount, 8, &list), 0);
        EXPECT_EQ(list, 0u);
    }
}

TEST(RecordList, FailedCreationFreesTheSlotStoreItMade)
{
    // Allocation order: header of the slot store, its chunk, its occupancy map; then the list
    // header. Failing the fourth allocation leaves the store made but the list refused.
    const HGLOBAL before = GlobalAllocZero(1);
    // Three allocations succeed and the fourth fails, which is the list header.
    GlobalFailAllocationsAfter(3);
    HGLOBAL list = 0;
    EXPECT_NE(MCAlloc(0, 8, 10, 8, &list), 0);
    // Switches the failures off again before anything else allocates; the setting would otherwise
    // reach into the following tests.
    GlobalFailAllocationsAfter(-1);
    EXPECT_EQ(list, 0u);
    // Relies on handles being given out in ascending order: the three blocks made after the marker
    // block are before + 1 to before + 3. GlobalLock gives nullptr for a freed handle.
    for (HGLOBAL h = before + 1; h <= before + 3; ++h)
        EXPECT_EQ(GlobalLock(h), nullptr) << "block " << h - before << " of the failed list was freed";
    GlobalFreeBlock(before);
}

TEST(RecordList, MapGrowsBy256AndKeepsEntries)
{
    HGLOBAL list = 0;
    ASSERT_EQ(MCAlloc(0, 4, 1000, 8, &list), 0);
    // One entry more than the first 256 places, so the map has to grow exactly once, to 512 places
    // of 4 bytes, 2,048 bytes in all.
    for (std::uint32_t i = 0; i < 257; ++i)
        ASSERT_EQ(MCRecAdd(list, &i, nullptr), 0);
    const auto* h = static_cast<const McHeader*>(GlobalLock(list));
    EXPECT_EQ(h->mapCapacity, 512u);
    EXPECT_EQ(GlobalBlockSize(h->map), 2048u);
    const std::vector<std::uint32_t> keys = Keys(list);
    for (std::uint32_t i = 0; i < 257; ++i)
        ASSERT_EQ(keys[i], i);
    ASSERT_EQ(MCRecDelAll(list), 0);
    EXPECT_EQ(MCGetCurRecCount(list), 0u);
    EXPECT_EQ(static_cast<const McHeader*>(GlobalLock(list))->mapCapacity, 512u) << "the map keeps its size";
    EXPECT_EQ(MCFree(list), 0);
}

TEST(RecordList, SortedKeysKeepArrivalOrderAndFind)
{
    HGLOBAL list = 0;
    ASSERT_EQ(MCAlloc(MC_SORTED, 4, 100, 8, &list), 0);
    std::vector<std::uint16_t> positions;
    // 0xFFFFFFFF must come last, which holds only if keys are compared unsigned; as a signed
    // number it would be −1 and come first.
    for (std::uint32_t key : {5u, 3u, 5u, 9u, 0xFFFFFFFFu}) {
        std::uint16_t at = 99;
        ASSERT_EQ(MCRecAdd(list, &key, &at), 0);
        positions.push_back(at);
    }
    EXPECT_EQ(Keys(list), (std::vector<std::uint32_t>{3, 5, 5, 9, 0xFFFFFFFFu}));
    // The reported positions are those at the moment of each add and are not updated later: the
    // first 5 went to 0, then the 3 pushed it to 1.
    EXPECT_EQ(positions, (std::vector<std::uint16_t>{0, 0, 2, 3, 4})) << "the second 5 goes after the first";
    struct Case {
        std::uint32_t key;
        int result;
        std::uint16_t position;
    };
    // Of the two equal keys at 1 and 2, the find returns the first. Keys below, between and above
    // the small entries give MC_NOTFOUND.
    const Case cases[] = {{5, 0, 1},           {3, 0, 0},           {9, 0, 3},           {0xFFFFFFFFu, 0, 4},
                          {4, MC_NOTFOUND, 0}, {0, MC_NOTFOUND, 0}, {10, MC_NOTFOUND, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::uint16_t at = 0;
        EXPECT_EQ(MCRecFind(list, &c.key, &at), c.result);
        if (c.result == 0) {
            EXPECT_EQ(at, c.position);
        }
    }
    EXPECT_EQ(MCFree(list), 0);
}

TEST(RecordList, InsertDeleteMoveShiftEntries)
{
    struct Case {
        const char* name;
        const char* start;
        std::uint16_t itemSize;
        int (*op)(HGLOBAL);
        int result;
        const char* expected;
    };
    // A move takes the entry out and puts it back so that it ends at the target index: A from 0 to
    // 3 gives BCDAE. Moving an entry onto itself counts as a failure, like an index at or beyond
    // the count.
    const Case cases[] = {
        {"moveDown", "ABCDE", 8, [](HGLOBAL l) { return MCRecMove(l, 0, 3); }, 0, "BCDAE"},
        {"moveUp", "ABCDE", 8, [](HGLOBAL l) { return MCRecMove(l, 4, 1); }, 0, "AEBCD"},
        {"moveDirect", "ABCDE", 2, [](HGLOBAL l) { return MCRecMove(l, 0, 3); }, 0, "BCDAE"},
        {"moveToItself", "ABC", 8, [](HGLOBAL l) { return MCRecMove(l, 1, 1); }, 1, "ABC"},
        {"moveBeyond", "ABC", 8, [](HGLOBAL l) { return MCRecMove(l, 0, 3); }, 1, "ABC"},
        {"deleteMiddle", "ABCDE", 8, [](HGLOBAL l) { return MCRecDel(l, 2); }, 0, "ABDE"},
        {"deleteBeyond", "ABC", 8, [](HGLOBAL l) { return MCRecDel(l, 3); }, 1, "ABC"},
        {"insertFront", "ABC", 8,
         [](HGLOBAL l) {
             const char item[8] = {'X'};
             return MCRecInsert(l, item, 0);
         },
         0, "XABC"},
        {"insertAtEnd", "ABC", 8,
         [](HGLOBAL l) {
             // Position 3 equals the count and is still valid for an insert, which then appends; 4
             // would leave a gap and is refused.
             const char item[8] = {'X'};
             return MCRecInsert(l, item, 3);
         },
         0, "ABCX"},
        {"insertBeyond", "ABC", 8,
         [](HGLOBAL l) {
             const char item[8] = {'X'};
             return MCRecInsert(l, item, 4);
         },
         1, "ABC"},
        {"writeMiddle", "ABC", 8,
         [](HGLOBAL l) {
             const char item[8] = {'W'};
             return MCRecWrite(l, item, 1);
         },
         0, "AWC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HGLOBAL list = LetterList(c.start, c.itemSize);
        // Failure codes differ in value, so any non-zero result is reduced to 1. The letters are
        // compared for failures as well, to show that the list did not change.
        EXPECT_EQ(c.op(list) != 0 ? 1 : 0, c.result);
        EXPECT_EQ(Letters(list), c.expected);
        EXPECT_EQ(MCFree(list), 0);
    }
}

TEST(RecordList, DeletedRecordsFreeTheirSlots)
{
    HGLOBAL list = LetterList("ABCDE");
    // The store's handle is read now, because the list header is gone by the time the last check
    // needs it.
    const HGLOBAL store = static_cast<const McHeader*>(GlobalLock(list))->slotStore;
    EXPECT_EQ(MomGetItemCount(store), 5u);
    ASSERT_EQ(MCRecDel(list, 1), 0);
    EXPECT_EQ(MomGetItemCount(store), 4u);
    const char item[8] = {'F'};
    ASSERT_EQ(MCRecInsert(list, item, 0), 0);
    // F takes the slot that B left, yet it is the first entry: the order comes from the list's
    // map, not from the slots.
    EXPECT_EQ(Letters(list), "FACDE");
    EXPECT_EQ(MomGetItemCount(store), 5u);
    ASSERT_EQ(MCRecDelAll(list), 0);
    EXPECT_EQ(MomGetItemCount(store), 0u);
    EXPECT_EQ(MCFree(list), 0);
    EXPECT_EQ(MomIsHandle(store), 0) << "freeing the list frees its store";
}

TEST(RecordList, BadHandlesFailWithoutSideEffects)
{
    HGLOBAL store = MomAlloc(MOM_FIXEDSIZE, 8, 0, 8);
    // Made while the store is alive and freed afterwards, so the two handles differ and this one
    // is stale in the loop below.
    HGLOBAL freed = LetterList("AB");
    ASSERT_EQ(MCFree(freed), 0);
    const HGLOBAL bad[] = {0, freed, store};
    char item[8] = {'A'};
    std::uint16_t at = 0;
    const std::uint32_t key = 1;
    for (HGLOBAL h : bad) {
        SCOPED_TRACE(h);
        EXPECT_EQ(MCGetCurRecCount(h), 0u);
        EXPECT_NE(MCRecAdd(h, item, &at), 0);
        EXPECT_NE(MCRecInsert(h, item, 0), 0);
        EXPECT_NE(MCRecDel(h, 0), 0);
        EXPECT_NE(MCRecDelAll(h), 0);
        EXPECT_NE(MCRecMove(h, 0, 1), 0);
        EXPECT_NE(MCRecRead(h, item, 0), 0);
        EXPECT_NE(MCRecWrite(h, item, 0), 0);
        EXPECT_NE(MCRecFind(h, &key, &at), 0);
        EXPECT_NE(MCReAlloc(h, 100), 0);
        EXPECT_NE(MCFree(h), 0);
    }
    EXPECT_EQ(MomIsHandle(store), 1) << "the foreign store was left alone";
    EXPECT_EQ(MomFree(store), 0);
}
