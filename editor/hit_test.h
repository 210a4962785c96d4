#pragma once
#include "model/geometry.h"

class ChartIndex;
class WObNTree;
struct WTreeNode;

// Which box lies under a logical point and which boxes a selection band takes, decided on the
// positioned chart. Both read the chart index of the last recalculation, so only the boxes near the
// point or the band are looked at.

// The shown box whose body rectangle contains p (left and top edges included, right and bottom
// excluded); where bodies overlap, the one latest in chart order wins. Null over empty space.
WTreeNode* HitTest(const ChartIndex& index, WPoint p);

// The band between two corners with its corners ordered (left <= right, top <= bottom), whichever
// way it was drawn.
WRect NormalBand(WPoint a, WPoint b);

// Selects every shown box whose body rectangle lies completely inside the band (a box only partly
// covered is left alone) and returns the first such box in chart order, which the band makes
// current; null when the band holds no whole box. Earlier selections stay.
WTreeNode* SelectInBand(WObNTree& tree, const ChartIndex& index, const WRect& band);
