#pragma once
#include "table/global_memory.h"

#include <cstdint>

namespace kstable {

// The slot store: fixed-size items in numbered slots, held in chunks below 64 KB each. A slot id is
// the slot number and stays valid from add to delete; freed slots are reused lowest first; the store
// grows in steps and never shrinks while it lives. Every operation checks the "MOM1" signature first
// and fails without side effects on a bad handle. Results: nonzero done, 0 failed, unless stated.

inline constexpr std::uint32_t MOM_FIXEDSIZE = 0x0002; // flags bit 1: the only kind of store there is
inline constexpr std::uint32_t MOM_MAXCHUNKS = 768;
// The store's original header size enters the capacity limit: capacity + 1562 must stay below
// 65,520, so a store holds at most 63,957 slots.
inline constexpr std::uint32_t MOM_HEADERBYTES = 1562;

struct MomHeader {
    char signature[4];             // "MOM1"
    HGLOBAL chunks[MOM_MAXCHUNKS]; // chunk k holds slots k × P … k × P + P − 1
    std::uint32_t itemCount;       // slots in use
    std::uint16_t itemSize;
    std::uint16_t growthStep;    // slots added when full: at least 8
    std::uint32_t capacity;      // slots that exist
    std::uint32_t itemsPerChunk; // P = 65,535 / item size
    HGLOBAL occupancy;           // one byte per slot: 1 used, 0 free
};

enum class MomAccess { Read, Write };

// → handle, or 0 when item size is 0, flags lack MOM_FIXEDSIZE or memory is refused. The maximum
// count is accepted and not used. The first chunk holds min(growth, P) slots.
KSTABLE_EXPORT HGLOBAL MomAlloc(std::uint32_t flags, std::uint16_t itemSize, std::uint32_t maxCount,
                                std::uint16_t growth);
// Frees the chunks, the occupancy map and the header → 0 when freed, nonzero for a bad handle.
KSTABLE_EXPORT int MomFree(HGLOBAL store);
// Copies the item into the lowest free slot, growing the store when it is full. Refused when size
// differs from the store's, at 2³¹ − 1 items, or when growth would pass the capacity limits.
KSTABLE_EXPORT int MomAddItem(HGLOBAL store, const void* item, std::uint16_t size, std::uint32_t* slotId);
// Marks the slot free (its bytes stay until reused); fails for an id beyond capacity or a free slot.
KSTABLE_EXPORT int MomDelItem(HGLOBAL store, std::uint32_t slotId);
KSTABLE_EXPORT std::uint32_t MomGetItemCount(HGLOBAL store); // 0 for a bad handle
KSTABLE_EXPORT int MomReadItem(HGLOBAL store, void* buffer, std::uint16_t size, std::uint32_t slotId);
KSTABLE_EXPORT int MomWriteItem(HGLOBAL store, const void* buffer, std::uint16_t size, std::uint32_t slotId);
// Common body of the two above: refuses a size that differs, an id ≥ capacity or a free slot.
KSTABLE_EXPORT int MomReadWriteItem(HGLOBAL store, void* buffer, std::uint16_t size, std::uint32_t slotId,
                                    MomAccess access);
// Nonzero when the signature matches and the first chunk is a live block.
KSTABLE_EXPORT int MomIsHandle(HGLOBAL store);

} // namespace kstable
