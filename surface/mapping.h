#pragma once
#include "model/geometry.h"

// The logical-to-device mapping of a drawing surface: device = (logical - windowOrigin) ×
// viewportExtent / windowExtent + viewportOrigin, per axis. Plain arithmetic shared by every surface,
// so that all of them convert points identically.
enum class MapMode {
    Text,        // one logical unit per device pixel; extents are ignored
    Isotropic,   // logical units keep the same physical size in x and y
    Anisotropic, // x and y scale independently
};

struct WMapping {
    MapMode mode = MapMode::Text;
    WPoint windowOrigin;
    WSize windowExtent{1, 1};
    WPoint viewportOrigin;
    WSize viewportExtent{1, 1};

    // The mapping as the device applies it. Text mode: extents become 1 × 1. Isotropic: the viewport
    // extent of the axis with the larger physical scale is reduced (sign kept, rounded to nearest) so
    // that one logical unit covers the same length in x and y on a device with ppiX × ppiY pixels per
    // inch; this is the extent a caller reads back after setting the mapping. A zero extent is
    // replaced by 1, so the conversions below never divide by zero.
    WMapping effective(int ppiX, int ppiY) const;

    // Conversions of the effective mapping, rounded to the nearest unit (halves away from zero),
    // in 64-bit intermediates so large charts at high zoom do not overflow.
    WPoint toDevice(WPoint logical) const;
    WPoint toLogical(WPoint device) const;
    // Both corners converted and the result normalised (left <= right, top <= bottom).
    WRect toDevice(const WRect& logical) const;
    WRect toLogical(const WRect& device) const;

    friend bool operator==(const WMapping&, const WMapping&) = default;
};
