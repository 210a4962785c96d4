/*
 * Keeps fixed-size items in memory blocks reached through handles: a header with a table of chunk
 * handles, plus a map with one byte per slot. The map and the item count must change together,
 * because MomAddItem takes a count below the capacity to mean that the map still has a zero byte.
 * A slot number is divided by P into a chunk and a position in it; growing keeps that division
 * valid, so ids survive it. Reads and writes share one body that checks handle, size and slot
 * before it copies.
 */
#include "table/slot_store.h"

#include <algorithm>

namespace kstable {
namespace {

constexpr std::uint32_t kMaxItems = 0x7FFFFFFF;
constexpr std::uint32_t kCapacityLimit = 65520;

MomHeader* lockStore(HGLOBAL store)
{
    return LockSigned<MomHeader>(store, "MOM1");
}

// With 4-byte items P is 16,383, so a capacity of 16,400 gives 16,383 slots in chunk 0 and 17 in
// chunk 1. The chunk must not start beyond the capacity, or the unsigned subtraction wraps.
std::uint32_t slotsInChunk(const MomHeader& h, std::uint32_t capacity, std::uint32_t chunk)
{
    return std::min(h.itemsPerChunk, capacity - chunk * h.itemsPerChunk);
}

// Raises the capacity by one growth step. The last chunk is filled up to P slots first; the rest
// goes into new chunks of at most P slots each, so that slot / P always names the chunk that holds
// it, also when the growth step exceeds P.
bool grow(MomHeader& h)
{
    const std::uint32_t P = h.itemsPerChunk;
    const std::uint32_t newCapacity = h.capacity + h.growthStep;
    // For 1,000-byte items P is 65 and the chunk table is the tighter limit: a capacity of 49,855
    // is refused, since 49,855 / 65 + 1 = 768.
    if (newCapacity + MOM_HEADERBYTES >= kCapacityLimit || newCapacity / P + 1 >= MOM_MAXCHUNKS)
        return false;
    // A first chunk with no slots (growth 0 at creation) exists and is enlarged like a partly
    // filled one; a chunk that is exactly full is left alone.
    const std::uint32_t firstChunk = h.capacity == 0 ? 0 : h.capacity / P;
    for (std::uint32_t k = firstChunk; k * P < newCapacity; ++k) {
        const std::size_t bytes = std::size_t(slotsInChunk(h, newCapacity, k)) * h.itemSize;
        if (h.chunks[k] != 0) {
            if (!GlobalReAllocZero(h.chunks[k], bytes))
                return false;
        } else {
            h.chunks[k] = GlobalAllocZero(bytes);
            if (h.chunks[k] == 0)
                return false;
        }
    }
    if (!GlobalReAllocZero(h.occupancy, newCapacity))
        return false;
    // Raised last, so a failed allocation above leaves the old limit in force; a chunk already
    // made is found by its handle and resized at the next attempt.
    h.capacity = newCapacity;
    return true;
}

// Slot 16,390 of 4-byte items is position 7 of chunk 1. Callers make sure that the slot is below
// the capacity.
std::byte* slotBytes(const MomHeader& h, std::uint32_t slot)
{
    auto* chunk = static_cast<std::byte*>(GlobalLock(h.chunks[slot / h.itemsPerChunk]));
    return chunk == nullptr ? nullptr : chunk + std::size_t(slot % h.itemsPerChunk) * h.itemSize;
}

std::uint8_t* occupancy(const MomHeader& h)
{
    return static_cast<std::uint8_t*>(GlobalLock(h.occupancy));
}

} // namespace

HGLOBAL MomAlloc(std::uint32_t flags, std::uint16_t itemSize, std::uint32_t /*maxCount*/,
                 std::uint16_t growth)
{
    if (itemSize == 0 || (flags & MOM_FIXEDSIZE) == 0)
        return 0;
    HGLOBAL store = GlobalAllocZero(sizeof(MomHeader));
    if (store == 0)
        return 0;
    auto* h = static_cast<MomHeader*>(GlobalLock(store));
    std::memcpy(h->signature, "MOM1", 4);
    h->itemSize = itemSize;
    h->itemsPerChunk = 65535u / itemSize;
    h->capacity = std::min<std::uint32_t>(growth, h->itemsPerChunk);
    // A growth of 0 creates a store with capacity 0, and the first add then raises it to 8.
    h->growthStep = std::max<std::uint16_t>(growth, 8);
    h->chunks[0] = GlobalAllocZero(std::size_t(h->capacity) * itemSize);
    h->occupancy = GlobalAllocZero(h->capacity);
    if (h->chunks[0] == 0 || h->occupancy == 0) {
        GlobalFreeBlock(h->chunks[0]);
        GlobalFreeBlock(h->occupancy);
        GlobalFreeBlock(store);
        return 0;
    }
    return store;
}

int MomFree(HGLOBAL store)
{
    MomHeader* h = lockStore(store);
    if (h == nullptr)
        return 1;
    for (HGLOBAL chunk : h->chunks)
        if (chunk != 0)
            GlobalFreeBlock(chunk);
    // The header goes last because it holds the other handles.
    GlobalFreeBlock(h->occupancy);
    return GlobalFreeBlock(store) ? 0 : 1;
}

int MomAddItem(HGLOBAL store, const void* item, std::uint16_t size, std::uint32_t* slotId)
{
    MomHeader* h = lockStore(store);
    if (h == nullptr || item == nullptr || size != h->itemSize || h->itemCount >= kMaxItems)
        return 0;
    if (h->itemCount >= h->capacity && !grow(*h))
        return 0;
    std::uint8_t* used = occupancy(*h);
    // The first zero byte is the lowest free slot: with 0 to 7 used and 3 deleted, the next item
    // goes into 3.
    auto* free = static_cast<std::uint8_t*>(std::memchr(used, 0, h->capacity));
    if (free == nullptr)
        return 0;
    const auto slot = std::uint32_t(free - used);
    // The address is fetched before the slot is marked, so a failure here leaves map and count
    // unchanged.
    std::byte* bytes = slotBytes(*h, slot);
    if (bytes == nullptr)
        return 0;
    *free = 1;
    std::memcpy(bytes, item, size);
    ++h->itemCount;
    if (slotId != nullptr)
        *slotId = slot;
    return 1;
}

int MomDelItem(HGLOBAL store, std::uint32_t slotId)
{
    MomHeader* h = lockStore(store);
    if (h == nullptr || slotId >= h->capacity)
        return 0;
    std::uint8_t* used = occupancy(*h);
    // Keeps a second delete of the same slot from lowering the count again.
    if (used[slotId] == 0)
        return 0;
    used[slotId] = 0;
    --h->itemCount;
    return 1;
}

std::uint32_t MomGetItemCount(HGLOBAL store)
{
    const MomHeader* h = lockStore(store);
    return h == nullptr ? 0 : h->itemCount;
}

int MomReadWriteItem(HGLOBAL store, void* buffer, std::uint16_t size, std::uint32_t slotId, MomAccess access)
{
    const MomHeader* h = lockStore(store);
    // The id is compared with the capacity before it indexes the map.
    if (h == nullptr || buffer == nullptr || size != h->itemSize || slotId >= h->capacity ||
        occupancy(*h)[slotId] == 0)
        return 0;
    std::byte* bytes = slotBytes(*h, slotId);
    if (bytes == nullptr)
        return 0;
    switch (access) {
    case MomAccess::Read:
        std::memcpy(buffer, bytes, size);
        break;
    case MomAccess::Write:
        std::memcpy(bytes, buffer, size);
        break;
    }
    return 1;
}

int MomReadItem(HGLOBAL store, void* buffer, std::uint16_t size, std::uint32_t slotId)
{
    return MomReadWriteItem(store, buffer, size, slotId, MomAccess::Read);
}

int MomWriteItem(HGLOBAL store, const void* buffer, std::uint16_t size, std::uint32_t slotId)
{
    // The common body only reads from the buffer when writing.
    return MomReadWriteItem(store, const_cast<void*>(buffer), size, slotId, MomAccess::Write);
}

int MomIsHandle(HGLOBAL store)
{
    const MomHeader* h = lockStore(store);
    return h != nullptr && GlobalLock(h->chunks[0]) != nullptr ? 1 : 0;
}

} // namespace kstable
