#pragma once
#include "address_slot.h"

#include <array>
#include <cassert>
#include <cstddef>

class WLayout;

// Values worked out from a layout, kept in a few slots chosen by the layout's address: a chart has
// few layouts and its boxes ask for them over and over. A layout whose slot another one holds takes
// one of the next few free ones, so that two layouts used in turn do not drive each other out; only
// where those are taken too does it replace the first, and is worked out again when asked for next.
// The layouts must not change while the values are kept.
template <typename Value, unsigned SLOT_BITS = 5>
class LayoutSlots {
public:
    // The value for `layout`, made by `make()` when no slot holds it (then `fresh`).
    template <typename Make>
    const Value& of(const WLayout* layout, Make&& make, bool& fresh)
    {
        assert(layout && "only layouts have slots");
        const std::size_t home = AddressSlot(layout, SLOT_BITS);
        fresh = false;
        for (std::size_t k = 0; k < PROBES; ++k) {
            Slot& slot = m_slots[(home + k) % m_slots.size()];
            if (slot.layout == layout)
                return slot.value;
            if (!slot.layout)
                return fill(slot, layout, make, fresh);
        }
        return fill(m_slots[home], layout, make, fresh);
    }
    template <typename Make>
    const Value& of(const WLayout* layout, Make&& make)
    {
        bool fresh = false;
        return of(layout, make, fresh);
    }

private:
    static constexpr std::size_t PROBES = 4;

    struct Slot {
        const WLayout* layout = nullptr;
        Value value;
    };

    template <typename Make>
    static const Value& fill(Slot& slot, const WLayout* layout, Make& make, bool& fresh)
    {
        slot.layout = layout;
        slot.value = make();
        fresh = true;
        return slot.value;
    }

    std::array<Slot, std::size_t{1} << SLOT_BITS> m_slots{};
};
