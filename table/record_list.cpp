/*
 * Keeps an ordered list as an array of 4-byte entries behind a memory handle, with larger items
 * held in a slot store. Each public operation on an existing list locks and checks the header
 * through lockList, then works on the entry array it points to. Adding and inserting share one
 * path: make room in the map, turn the item into an entry, then shift the later entries and raise
 * the count. The indirect field, fixed at creation, decides whether an entry is the item or its
 * slot id.
 */
#include "table/record_list.h"

#include "table/slot_store.h"

namespace kstable {
namespace {

constexpr std::uint32_t kInitialMapEntries = 256;
constexpr std::uint32_t kMapStep = 256;

McHeader* lockList(HGLOBAL list)
{
    return LockSigned<McHeader>(list, "MC10");
}

// Take this pointer after ReAllocMoreMapEntry, not before, since growing the map can leave an
// earlier pointer stale.
std::uint32_t* entries(const McHeader& h)
{
    return static_cast<std::uint32_t*>(GlobalLock(h.map));
}

// Grows the map by one step before an add or insert that would not fit; false when it cannot.
bool ReAllocMoreMapEntry(McHeader& h)
{
    if (h.count < h.mapCapacity)
        return true;
    // Rounds down to a whole step and adds one, so 256 entries become 512.
    const std::uint32_t capacity = h.mapCapacity / kMapStep * kMapStep + kMapStep;
    if (!GlobalReAllocZero(h.map, std::size_t(capacity) * 4))
        return false;
    h.mapCapacity = capacity;
    return true;
}

// The entry that stands for the item: its slot id in the store, or the item's own bytes.
bool makeEntry(McHeader& h, const void* item, std::uint32_t* entry)
{
    // The store reports success as nonzero, the opposite of this list's public functions, so
    // results are converted where the two meet.
    if (h.indirect != 0)
        return MomAddItem(h.slotStore, item, h.itemSize, entry) != 0;
    *entry = 0;
    // An item shorter than 4 bytes fills only part of the entry; the rest stays 0 from the
    // assignment above.
    std::memcpy(entry, item, h.itemSize);
    return true;
}

// The caller must have made room for one more entry and checked that position is at most count. At
// position == count nothing is shifted and the entry is appended.
void insertEntry(McHeader& h, std::uint32_t entry, std::uint16_t position)
{
    std::uint32_t* map = entries(h);
    std::memmove(map + position + 1, map + position, std::size_t(h.count - position) * 4);
    map[position] = entry;
    ++h.count;
}

} // namespace

int MCAlloc(std::uint32_t flags, std::uint16_t itemSize, std::uint16_t maxCount, std::uint16_t growth,
            HGLOBAL* list)
{
    if (list == nullptr)
        return 1;
    *list = 0;
    // Sorted lists compare whole entries as 32-bit numbers, so their items must fill an entry
    // exactly.
    if (itemSize == 0 || maxCount == 0xFFFF || ((flags & MC_SORTED) != 0 && itemSize != 4))
        return 1;
    HGLOBAL store = 0;
    if (itemSize > 4) {
        store = MomAlloc(MOM_FIXEDSIZE, itemSize, maxCount, growth);
        if (store == 0)
            return 1;
    }
    HGLOBAL header = GlobalAllocZero(sizeof(McHeader));
    HGLOBAL map = GlobalAllocZero(kInitialMapEntries * 4);
    if (header == 0 || map == 0) {
        GlobalFreeBlock(map);
        GlobalFreeBlock(header);
        MomFree(store);
        return 1;
    }
    auto* h = static_cast<McHeader*>(GlobalLock(header));
    std::memcpy(h->signature, "MC10", 4);
    // The count is not set here; a new list is empty because the header block is requested zeroed.
    h->indirect = store != 0 ? 1 : 0;
    h->slotStore = store;
    h->flags = flags;
    h->maxCount = maxCount;
    h->itemSize = itemSize;
    h->mapCapacity = kInitialMapEntries;
    h->map = map;
    *list = header;
    return 0;
}

int MCReAlloc(HGLOBAL list, std::uint16_t newMaxCount)
{
    McHeader* h = lockList(list);
    if (h == nullptr || newMaxCount <= h->maxCount)
        return 1;
    // Only the limit moves. The map is enlarged later, step by step, as items arrive.
    h->maxCount = newMaxCount;
    return 0;
}

int MCFree(HGLOBAL list)
{
    McHeader* h = lockList(list);
    if (h == nullptr)
        return 1;
    // The header goes last because it holds the handles of the other two blocks.
    GlobalFreeBlock(h->map);
    if (h->slotStore != 0)
        MomFree(h->slotStore);
    return GlobalFreeBlock(list) ? 0 : 1;
}

int MCRecAdd(HGLOBAL list, const void* item, std::uint16_t* position)
{
    McHeader* h = lockList(list);
    // The map grows before the item is stored, so a failed add leaves no orphaned slot behind.
    if (h == nullptr || item == nullptr || h->count >= h->maxCount || !ReAllocMoreMapEntry(*h))
        return 1;
    std::uint32_t entry = 0;
    if (!makeEntry(*h, item, &entry))
        return 1;
    std::uint16_t at = h->count;
    // The flags are compared as a whole, so a list created with further flags beside MC_SORTED is
    // appended to like an unsorted one.
    if (h->flags == MC_SORTED) {
        const std::uint32_t* map = entries(*h);
        at = 0;
        // Passing equal keys puts a duplicate after the earlier ones: adding 20 to 10, 20, 20, 30
        // gives position 3.
        while (at < h->count && map[at] <= entry)
            ++at;
    }
    insertEntry(*h, entry, at);
    if (position != nullptr)
        *position = at;
    return 0;
}

int MCRecInsert(HGLOBAL list, const void* item, std::uint16_t position)
{
    McHeader* h = lockList(list);
    if (h == nullptr || item == nullptr || h->count >= h->maxCount || position > h->count ||
        !ReAllocMoreMapEntry(*h))
        return 1;
    std::uint32_t entry = 0;
    if (!makeEntry(*h, item, &entry))
        return 1;
    insertEntry(*h, entry, position);
    return 0;
}

int MCRecDel(HGLOBAL list, std::uint16_t position)
{
    McHeader* h = lockList(list);
    if (h == nullptr || position >= h->count)
        return 1;
    std::uint32_t* map = entries(*h);
    // The slot is released before the entry is removed, because the entry holds its id. If the
    // store refuses, the list is left unchanged.
    if (h->indirect != 0 && MomDelItem(h->slotStore, map[position]) == 0)
        return 1;
    std::memmove(map + position, map + position + 1, std::size_t(h->count - position - 1) * 4);
    --h->count;
    // Clears the entry vacated at the end, which still holds a copy of the former last one.
    map[h->count] = 0;
    return 0;
}

int MCRecDelAll(HGLOBAL list)
{
    McHeader* h = lockList(list);
    if (h == nullptr)
        return 1;
    std::uint32_t* map = entries(*h);
    if (h->indirect != 0)
        for (std::uint16_t i = 0; i < h->count; ++i)
            MomDelItem(h->slotStore, map[i]);
    std::memset(map, 0, std::size_t(h->count) * 4);
    h->count = 0;
    return 0;
}

int MCRecMove(HGLOBAL list, std::uint16_t from, std::uint16_t to)
{
    McHeader* h = lockList(list);
    if (h == nullptr || from >= h->count || to >= h->count || from == to)
        return 1;
    std::uint32_t* map = entries(*h);
    const std::uint32_t moved = map[from];
    // The moved entry is saved first because the shift overwrites its place. In A B C D, moving 0
    // to 2 gives B C A D, and moving 3 to 1 gives A D B C.
    if (from < to)
        std::memmove(map + from, map + from + 1, std::size_t(to - from) * 4);
    else
        std::memmove(map + to + 1, map + to, std::size_t(from - to) * 4);
    map[to] = moved;
    return 0;
}

std::uint16_t MCGetCurRecCount(HGLOBAL list)
{
    const McHeader* h = lockList(list);
    return h == nullptr ? 0 : h->count;
}

int MCRecReadWrite(HGLOBAL list, void* buffer, std::uint16_t position, McAccess access)
{
    const McHeader* h = lockList(list);
    if (h == nullptr || buffer == nullptr || position >= h->count)
        return 1;
    std::uint32_t* entry = entries(*h) + position;
    if (h->indirect != 0) {
        const MomAccess mom = access == McAccess::Read ? MomAccess::Read : MomAccess::Write;
        return MomReadWriteItem(h->slotStore, buffer, h->itemSize, *entry, mom) != 0 ? 0 : 1;
    }
    switch (access) {
    case McAccess::Read:
        std::memcpy(buffer, entry, h->itemSize);
        break;
    case McAccess::Write:
        // Writes in place without reordering, so a new key in a sorted list must still fit between
        // its neighbours for MCRecFind to work.
        std::memcpy(entry, buffer, h->itemSize);
        break;
    }
    return 0;
}

int MCRecRead(HGLOBAL list, void* buffer, std::uint16_t position)
{
    return MCRecReadWrite(list, buffer, position, McAccess::Read);
}

int MCRecWrite(HGLOBAL list, const void* buffer, std::uint16_t position)
{
    // The common body only reads from the buffer when writing.
    return MCRecReadWrite(list, const_cast<void*>(buffer), position, McAccess::Write);
}

int MCRecFind(HGLOBAL list, const std::uint32_t* key, std::uint16_t* position)
{
    const McHeader* h = lockList(list);
    if (h == nullptr || key == nullptr || h->flags != MC_SORTED)
        return MC_NOTFOUND;
    const std::uint32_t* map = entries(*h);
    std::uint16_t at = 0;
    // Stops at the first key not below the wanted one, which relies on ascending order. In 10, 20,
    // 20, 30, key 20 is found at 1, while 25 stops at 30 and is not found.
    while (at < h->count && map[at] < *key)
        ++at;
    // The end test must come first, so that no entry past the count is read.
    if (at == h->count || map[at] != *key)
        return MC_NOTFOUND;
    if (position != nullptr)
        *position = at;
    return 0;
}

} // namespace kstable
