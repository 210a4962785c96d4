/*
 * Sends the replaced global operators through one counting pair that keeps a running total and its
 * high-water mark, both atomic so that threads can allocate at once.
 */
#include "bench/support/live_heap.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_peakBytes{0};

void* countedAlloc(std::size_t n)
{
    // malloc(0) may return null, which would pass for exhaustion here, so an empty request takes
    // one byte.
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p)
        throw std::bad_alloc();
    const long long live = g_liveBytes += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peakBytes.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored a higher one.
    while (live > peak && !g_peakBytes.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

void countedFree(void* p) noexcept
{
    if (!p)
        return;
    // The size must be read while the block is still allocated.
    g_liveBytes -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

long long LiveHeapBytes()
{
    return g_liveBytes.load();
}

long long PeakHeapBytes()
{
    return g_peakBytes.load();
}

void ResetPeakHeap()
{
    g_peakBytes = g_liveBytes.load();
}

void* operator new(std::size_t n)
{
    return countedAlloc(n);
}
void* operator new[](std::size_t n)
{
    return countedAlloc(n);
}
void operator delete(void* p) noexcept
{
    countedFree(p);
}
void operator delete[](void* p) noexcept
{
    countedFree(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    countedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    countedFree(p);
}
