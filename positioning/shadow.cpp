/*
 * Scales a shadow's size to lpi; size 0 never reaches the division.
 */
#include "positioning/shadow.h"

int shadowDistance(std::uint8_t shadow, int lpi)
{
    static constexpr int divisors[8] = {0, 64, 48, 32, 24, 16, 8, 4};
    const int size = shadow & 0x07;
    return size == 0 ? 0 : lpi / divisors[size];
}
