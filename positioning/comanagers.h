#pragma once

class PlacementRun;

// Co-manager links: for a box marked MK_COMANAGE_LEFT, MK_COMANAGE_RIGHT or MK_COMANAGE_BOTH,
// points a suitable subordinate of the co-managed sibling (or of the box itself) back at the
// co-manager through m_coLeft / m_coRight, and lifts the co-manager's sub-tree in the drawing layers
// far enough to be drawn over the linked subordinate. Siblings are the visible ones, skipping
// assistants and boxes marked MK_COMANAGE_BOTH; a link needs a suitable subordinate (visible, not
// an assistant, not disconnected), else none is made.
void linkCoManagers(PlacementRun& run, int index);

// Placement flag bits of the co-manager links.
inline constexpr unsigned char PF_SHADOW_LAYER = 0x03; // shadow-layer offset 0-3
inline constexpr unsigned char PF_LINKS_UP = 0x08;     // connections and links one layer up
inline constexpr unsigned char PF_LEFT_FROM_SUPERIOR = 0x10;
inline constexpr unsigned char PF_RIGHT_FROM_SUPERIOR = 0x20;
