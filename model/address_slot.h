#pragma once
#include <cstddef>
#include <cstdint>

// The top `bits` bits (1 to 63) of an object's address times a large odd constant (Fibonacci
// hashing). They mix every bit of the address, so objects allocated a fixed or a power-of-two stride
// apart spread over the slots of a small table instead of sharing a few.
inline std::size_t AddressSlot(const void* object, unsigned bits)
{
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(object) * 0x9E3779B97F4A7C15ULL) >>
                                    (64 - bits));
}
