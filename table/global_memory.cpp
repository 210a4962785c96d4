/*
 * Provides zero-filled memory blocks that are known by handle, all kept in one map. Handles count
 * up from 1, which leaves 0 free to report a failed allocation. An address from GlobalLock is
 * valid until its block is reallocated or freed.
 */
#include "table/global_memory.h"

#include <memory>
#include <new>
#include <unordered_map>

namespace kstable {
namespace {

struct Block {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size = 0;
};

struct Heap {
    std::unordered_map<HGLOBAL, Block> blocks;
    HGLOBAL lastHandle = 0;
    long allocationsLeft = -1;

    bool mayAllocate()
    {
        if (allocationsLeft < 0)
            return true;
        if (allocationsLeft == 0)
            return false;
        // Each permitted attempt uses up one allocation: a setting of 2 lets two through and
        // refuses the rest until it is set again. A negative setting means no limit.
        --allocationsLeft;
        return true;
    }
};

// The library runs on one thread (its windows' thread); the heap is shared by all its tables.
Heap& heap()
{
    static Heap s_heap;
    return s_heap;
}

std::unique_ptr<std::byte[]> zeroBytes(std::size_t bytes)
{
    // At least one byte, so that a zero-sized block is still a live block with an address.
    return std::unique_ptr<std::byte[]>(new (std::nothrow) std::byte[bytes == 0 ? 1 : bytes]());
}

Block* find(HGLOBAL handle)
{
    auto it = heap().blocks.find(handle);
    return it == heap().blocks.end() ? nullptr : &it->second;
}

} // namespace

HGLOBAL GlobalAllocZero(std::size_t bytes)
{
    Heap& h = heap();
    if (!h.mayAllocate())
        return 0;
    auto data = zeroBytes(bytes);
    if (!data)
        return 0;
    HGLOBAL handle = ++h.lastHandle;
    h.blocks.emplace(handle, Block{std::move(data), bytes});
    return handle;
}

bool GlobalReAllocZero(HGLOBAL handle, std::size_t bytes)
{
    Block* block = find(handle);
    // The handle is checked first, so an unknown one does not use up an allocation.
    if (block == nullptr || !heap().mayAllocate())
        return false;
    auto data = zeroBytes(bytes);
    if (!data)
        return false;
    // Growing from 100 to 150 bytes copies 100 and leaves 50 zero; shrinking drops the tail. Until
    // this point a failure leaves the old block untouched.
    std::memcpy(data.get(), block->bytes.get(), bytes < block->size ? bytes : block->size);
    block->bytes = std::move(data);
    block->size = bytes;
    return true;
}

void* GlobalLock(HGLOBAL handle)
{
    Block* block = find(handle);
    return block == nullptr ? nullptr : block->bytes.get();
}

std::size_t GlobalBlockSize(HGLOBAL handle)
{
    Block* block = find(handle);
    return block == nullptr ? 0 : block->size;
}

bool GlobalFreeBlock(HGLOBAL handle)
{
    // False for an unknown handle or one already freed.
    return heap().blocks.erase(handle) == 1;
}

void GlobalFailAllocationsAfter(long allocations)
{
    heap().allocationsLeft = allocations;
}

} // namespace kstable
