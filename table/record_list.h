#pragma once
#include "table/global_memory.h"

#include <cstdint>

namespace kstable {

// The record list: an ordered list of 4-byte entries addressed by position 0 … count − 1. Items of
// up to 4 bytes live in the entries themselves (a sorted list of 32-bit keys is one such list);
// larger items live in a slot store and the entries hold their slot ids, so inserting, deleting and
// moving shift only entries, never items. Every operation checks the "MC10" signature first and
// fails without side effects on a bad handle. Results: 0 done, nonzero failed, unless stated.

inline constexpr std::uint32_t MC_SORTED = 0x0001; // exactly this flag: sorted 32-bit unsigned keys
inline constexpr std::uint16_t MC_NOTFOUND = 3;    // MCRecFind: the key is not in the list

struct McHeader {
    char signature[4];     // "MC10"
    std::int16_t indirect; // 1: entries are slot ids of `slotStore` (item size > 4)
    HGLOBAL slotStore;
    std::uint32_t flags;
    std::uint16_t count;
    std::uint16_t maxCount; // count never exceeds it
    std::uint16_t itemSize;
    std::uint32_t mapCapacity; // entries the map can hold: starts at 256, grows by 256
    HGLOBAL map;               // array of mapCapacity 4-byte entries
};

enum class McAccess { Read, Write };

// Creates an empty list. Refused when item size is 0, the maximum count is 0xFFFF, or a sorted list
// is asked for with an item size other than 4; a failure frees whatever was made.
KSTABLE_EXPORT int MCAlloc(std::uint32_t flags, std::uint16_t itemSize, std::uint16_t maxCount,
                           std::uint16_t growth, HGLOBAL* list);
// Raises the maximum count; 1 when the new value is not larger.
KSTABLE_EXPORT int MCReAlloc(HGLOBAL list, std::uint16_t newMaxCount);
// Frees the map, the slot store and the header → 0 when the header was freed.
KSTABLE_EXPORT int MCFree(HGLOBAL list);
// Appends, or in a sorted list inserts after the last key that is not greater; reports the position.
KSTABLE_EXPORT int MCRecAdd(HGLOBAL list, const void* item, std::uint16_t* position);
// Inserts before position (0 … count); the order of a sorted list is not checked.
KSTABLE_EXPORT int MCRecInsert(HGLOBAL list, const void* item, std::uint16_t position);
KSTABLE_EXPORT int MCRecDel(HGLOBAL list, std::uint16_t position); // frees the item's slot
KSTABLE_EXPORT int MCRecDelAll(HGLOBAL list);                      // the map keeps its size
// Moves the entry at from to position to, shifting those between by one towards from; both must be
// below count and differ.
KSTABLE_EXPORT int MCRecMove(HGLOBAL list, std::uint16_t from, std::uint16_t to);
KSTABLE_EXPORT std::uint16_t MCGetCurRecCount(HGLOBAL list); // 0 for a bad handle
KSTABLE_EXPORT int MCRecRead(HGLOBAL list, void* buffer, std::uint16_t position);
KSTABLE_EXPORT int MCRecWrite(HGLOBAL list, const void* buffer, std::uint16_t position);
// Common body of the two above: item size bytes between the buffer and the item at position.
KSTABLE_EXPORT int MCRecReadWrite(HGLOBAL list, void* buffer, std::uint16_t position, McAccess access);
// Sorted lists: → 0 and the position of the first entry equal to the key, MC_NOTFOUND otherwise.
KSTABLE_EXPORT int MCRecFind(HGLOBAL list, const std::uint32_t* key, std::uint16_t* position);

} // namespace kstable
