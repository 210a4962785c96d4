/*
 * Turns a pair of mark masks into check box states and back. The constructor and result() walk the
 * same table from Controls(), so index i means the same mark in the table, in m_states and in
 * m_triState. The start masks matter only at construction; afterwards setState() alone changes
 * what result() gives.
 */
#include "dialogs/mark_boxes_form.h"

#include "model/wdiagelement.h"

const std::array<MarkBoxesForm::Control, MarkBoxesForm::CONTROL_COUNT>& MarkBoxesForm::Controls()
{
    // A row's position is the control number that setState() takes, so moving a row changes what
    // callers address.
    static const std::array<Control, CONTROL_COUNT> controls{{
        {2406, MK_ASSISTANT, "&Assistant  ("},
        {2409, MK_PLACE_LEFT, "&Place Left )"},
        {2403, MK_COMANAGE_LEFT, "Co-Manage &Left Sibling"},
        {2404, MK_COMANAGE_RIGHT, "Co-Manage &Right Sibling"},
        {2405, MK_COMANAGE_BOTH, "Left and Right Siblings to &Co-Manage"},
        {2410, MK_DOTTED_COMANAGER, "Co-Manager Links as D&otted Lines"},
        {2401, MK_INVISIBLE, "&Invisible"},
        {2402, MK_DISCONNECT, "&Disconnect"},
        {2407, MK_IGNORE_HEIGHT, "Ignore when &matching Heights"},
        {2408, MK_IGNORE_WIDTH, "Ignore when matching &Widths"},
    }};
    return controls;
}

MarkBoxesForm::MarkBoxesForm(MarkMasks start)
{
    for (std::size_t i = 0; i < CONTROL_COUNT; ++i) {
        const std::uint16_t bit = Controls()[i].bit;
        // The set mask is tested first, so a bit present in both masks starts ticked.
        m_states[i] = (start.set & bit)     ? Check::Ticked
                      : (start.clear & bit) ? Check::Unticked
                                            : Check::Undecided;
        // Decided once, from the start state: a box that began undecided can be ticked and later
        // return to undecided.
        m_triState[i] = m_states[i] == Check::Undecided;
    }
}

void MarkBoxesForm::setState(int control, Check check)
{
    // Tested while still signed, since -1 converted to size_t would become a huge index.
    if (control < 0 || control >= CONTROL_COUNT)
        return;
    const auto i = static_cast<std::size_t>(control);
    if (check == Check::Undecided && !m_triState[i])
        return;
    m_states[i] = check;
}

MarkMasks MarkBoxesForm::result() const
{
    MarkMasks masks;
    for (std::size_t i = 0; i < CONTROL_COUNT; ++i) {
        const std::uint16_t bit = Controls()[i].bit;
        switch (m_states[i]) {
        case Check::Ticked:
            masks.set |= bit;
            break;
        case Check::Unticked:
            masks.clear |= bit;
            break;
        case Check::Undecided:
            break;
        }
    }
    return masks;
}
