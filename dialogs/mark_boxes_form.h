#pragma once
#include "editor/selection.h"

#include <array>
#include <cstdint>

// Everything the Mark Boxes form (dialog 2400) and the Select Marked form (the same dialog titled
// "Select Marked Boxes") decide, without widgets: the state of each of the ten mark check boxes,
// which of them offer the third, undecided state, and the masks OK hands back.
class MarkBoxesForm {
public:
    enum class Check { Unticked, Undecided, Ticked };

    struct Control {
        int id;            // the check box's control id
        std::uint16_t bit; // the mark it stands for
        const char* text;
    };
    static constexpr int CONTROL_COUNT = 10;
    // The ten check boxes in the order the dialog shows them.
    static const std::array<Control, CONTROL_COUNT>& Controls();

    // start.set: the marks every box concerned has (ticked); start.clear: the marks none has
    // (unticked); every other mark starts undecided. A box that starts ticked or unticked offers
    // only those two states; one that starts undecided keeps all three. Select Marked starts from
    // {0, 0}: every box undecided.
    explicit MarkBoxesForm(MarkMasks start);

    Check state(int control) const { return m_states[static_cast<std::size_t>(control)]; }
    bool isTriState(int control) const { return m_triState[static_cast<std::size_t>(control)]; }
    // Sets a box's state; Undecided is refused (ignored) on a two-state box.
    void setState(int control, Check check);

    // OK: ticked boxes give the set mask, unticked ones the clear mask, undecided ones nothing.
    MarkMasks result() const;

private:
    std::array<Check, CONTROL_COUNT> m_states{};
    std::array<bool, CONTROL_COUNT> m_triState{};
};
