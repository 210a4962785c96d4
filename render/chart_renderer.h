#pragma once
#include "render/render_context.h"

#include "model/geometry.h"

#include <span>

class BoxPainter;
class ChartIndex;
class Surface;
struct ConnectionLines;
struct WTreeNode;

// What of a chart is drawn besides the boxes and lines.
struct ChartDrawOptions {
    bool trueShadow = true; // shadows in their own pass before each layer's boxes
    bool details = true;    // shadows at all (the view shows them from 50 % to 400 % only)
};

// Draws every visible box of the indexed chart that meets `area` (logical units), layer by layer:
// per layer first the shadows (with trueShadow), then the co-manager links, then per box in list
// order its shadow (without trueShadow), its connections and the box. Text backgrounds are painted
// except in the print modes. On a printer surface drawing stops after the box at which the user
// cancelled; false then, else true.
bool drawChart(BoxPainter& painter, const ChartIndex& index, const ChartDrawOptions& options,
               const WRect& area);

// The lines from a parent to its visible subordinates and assistants (exactly those, in order), as
// the positioning engine computed them, that reach `area` (logical units; a page, a band or the
// invalid part of a window): a line wholly outside it is not drawn, so a page of a wide poster
// carries only its own few lines of a parent with thousands of subordinates. lines is scratch
// storage. In the print modes the lines are clipped off the parent's and the subordinates' areas
// (bodies and outside texts) within the parent's m_linkRect; elsewhere the bodies drawn later cover
// them.
void drawConnections(BoxPainter& painter, const WTreeNode& parent, std::span<WTreeNode* const> subordinates,
                     ConnectionLines& lines, const WRect& area);

// The straight link from the co-manager's body centre to the linked subordinate's (left: the
// m_coLeft link, flagged 0x10 when it comes from the subordinate's superior). The style comes from
// the superior when flagged, else from the co-manager: dotted one device pixel wide with
// MK_DOTTED_COMANAGER, else the line width and colour of its layout, or for an invisible co-manager
// of its nearest visible ancestor (its own when all of them are invisible); nothing for "(none)".
// In the print modes clipped to both boxes' rectangles less their areas.
void drawCoManagerLink(BoxPainter& painter, const WTreeNode& linked, const WTreeNode* superior,
                       const WTreeNode& coManager, bool left);
