#pragma once
#include "table/kstable_export.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kstable {

// A handle to a movable memory block; 0 is never a valid handle. Handles are not reused, so a freed
// handle stays invalid for good and every operation on it fails softly.
using HGLOBAL = std::uint32_t;

// Zero-filled block of the given size → its handle, or 0 when memory is refused.
KSTABLE_EXPORT HGLOBAL GlobalAllocZero(std::size_t bytes);
// Resizes a block, keeping its contents and zero-filling any growth. The block may move: earlier
// references from GlobalLock are invalid afterwards. False (block unchanged) for a bad handle or
// refused memory.
KSTABLE_EXPORT bool GlobalReAllocZero(HGLOBAL handle, std::size_t bytes);
// The block's bytes, or null for a null, freed or unknown handle.
KSTABLE_EXPORT void* GlobalLock(HGLOBAL handle);
KSTABLE_EXPORT std::size_t GlobalBlockSize(HGLOBAL handle); // 0 for a bad handle
KSTABLE_EXPORT bool GlobalFreeBlock(HGLOBAL handle);        // false for a bad handle

// Fault injection for tests: the next `allocations` allocations and reallocations succeed, the
// ones after fail until this is called with -1 (the default: never fail).
KSTABLE_EXPORT void GlobalFailAllocationsAfter(long allocations);

// The header of type T at the start of a block whose first four bytes are `signature`, or null
// when the handle is bad, the block too small or the signature foreign.
template <class T>
T* LockSigned(HGLOBAL handle, const char (&signature)[5])
{
    void* bytes = GlobalLock(handle);
    if (bytes == nullptr || GlobalBlockSize(handle) < sizeof(T) || std::memcmp(bytes, signature, 4) != 0)
        return nullptr;
    return static_cast<T*>(bytes);
}

} // namespace kstable
