#pragma once
#include "model/geometry.h"

#include <cstdint>

class WDiagElement;

// Shadow distance of a shadow byte: lpi / T[s] for the size s in bits 0-2, with
// T = {64, 48, 32, 24, 16, 8, 4} for s = 1..7 (1/64 to 1/4 inch), truncating; 0 for s = 0.
int shadowDistance(std::uint8_t shadow, int lpi);

// Sets and returns m_shadowRect: the body offset by the distance in the direction of bits 6-7
// (0 up-left, 1 up-right, 2 down-left, 3 down-right); empty for a box without shadow, without
// layout, or marked MK_INVISIBLE.
WRect shadowRect(WDiagElement& box, int lpi);
