#pragma once
#include "model/address_slot.h"

#include <array>
#include <cassert>
#include <cstddef>

class WLayout;

// Values worked out from a layout, kept in a few slots chosen by the layout's address: a chart has
// few layouts and its boxes ask for them over and over. A layout whose slot another one took since
// is worked out again. The layouts must not change while the values are kept.
template <typename Value, unsigned SLOT_BITS = 5>
class LayoutSlots {
public:
    // The value for `layout`, made by `make()` when its slot holds another layout's (then `fresh`).
    template <typename Make>
    const Value& of(const WLayout* layout, Make&& make, bool& fresh)
    {
        assert(layout && "only layouts have slots");
        Slot& slot = m_slots[AddressSlot(layout, SLOT_BITS)];
        fresh = slot.layout != layout;
        if (fresh) {
            slot.layout = layout;
            slot.value = make();
        }
        return slot.value;
    }
    template <typename Make>
    const Value& of(const WLayout* layout, Make&& make)
    {
        bool fresh = false;
        return of(layout, make, fresh);
    }

private:
    struct Slot {
        const WLayout* layout = nullptr;
        Value value;
    };
    std::array<Slot, std::size_t{1} << SLOT_BITS> m_slots{};
};
