/*
 * Prepares a document and a measuring surface for chart placement, then stores the results in the
 * document. Field texts are renumbered first, because the boxes that changed are handed to the
 * kept sizes before placement. The mapping and the background colour are also set before the
 * placement call, which receives both the surface and the colour.
 */
#include "positioning/recalculate.h"

#include "positioning/connect_style.h"
#include "positioning/kept_sizes.h"
#include "positioning/tree_placement.h"

#include "model/corvanelledoc.h"
#include "model/numbering.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "surface/surface.h"

#include <cassert>

namespace {

void setMeasuringMapping(Surface& surface, int lpi)
{
    const DeviceCaps caps = surface.deviceCaps();
    // A device that reports no resolution is taken to have lpi pixels per inch, which also keeps
    // the divisions below from dividing by zero.
    const int px = caps.pixelsPerInchX > 0 ? caps.pixelsPerInchX : lpi;
    const int py = caps.pixelsPerInchY > 0 ? caps.pixelsPerInchY : lpi;
    WMapping m;
    m.mode = MapMode::Isotropic;
    // With lpi 96 on a 192 pixel-per-inch device the window extent is 2048 against a viewport of
    // 4096, so one logical unit covers two pixels.
    m.windowExtent = {4096 * lpi / px, 4096 * lpi / py};
    m.viewportExtent = {4096, 4096};
    surface.setMapping(m);
}

// The colour behind the chart, and whether it is the border's.
WColor chartBackground(WObNTree& tree, const WLayout* border, bool& fromBorder)
{
    // Stays true on every path but a match in the loop, even when a missing border layout gives
    // white.
    fromBorder = true;
    const WColor borderFill = border ? border->m_fillColor : COLOR_WHITE;
    if (!tree.isFocused() || !border || !(border->m_shape & SH_TRANSPARENT))
        return borderFill;
    WObNTree::WholeListAccess whole(tree);
    // Starts above the first focused node and climbs, so the nearest superior that qualifies wins.
    for (WTreeNode* n = WObNTree::parent(tree.focusFirst()); n; n = WObNTree::parent(n)) {
        const WDiagElement& b = *n->object;
        const WLayout* l = b.layout();
        if ((b.m_marks & MK_INVISIBLE) || !l || csGet(l->m_connectStyle, CS_ARRANGE) != ARRANGE_ENCLOSE ||
            (l->m_shape & SH_TRANSPARENT))
            continue;
        fromBorder = false;
        return l->m_fillColor;
    }
    return borderFill;
}

} // namespace

void Recalculate(COrvanelleDoc& doc, Surface& surface, const RecalcOptions& options)
{
    if (!doc.m_tree || !doc.m_template)
        return;
    assert(surface.lpi() == options.lpi && "the measuring surface carries the chart's scale");
    const Preferences defaults;
    const Preferences& prefs = options.prefs ? *options.prefs : defaults;
    WObNTree& tree = *doc.m_tree;
    WTemplate& t = *doc.m_template;
    std::vector<WDiagElement*> renumbered;
    if (options.renumber)
        renumbered = Renumber(tree, NumberingStyles{prefs.outlineFormat, prefs.counterFormat});
    setMeasuringMapping(surface, options.lpi);

    bool fromBorder = true;
    doc.m_chartBackground = chartBackground(tree, t.borderLayout(), fromBorder);
    t.border().m_background = doc.m_chartBackground;

    PlacementSettings settings;
    settings.prefs = TextPreferences{options.intl, prefs.dateFormat};
    settings.heightRule = t.m_heightRule;
    settings.widthRule = t.m_widthRule;
    settings.matchScope = static_cast<std::uint8_t>(t.m_matchScope != 0 ? 1 : 0);
    settings.background = doc.m_chartBackground;
    if (options.kept) {
        // Boxes that show a renumbered text are measured again; a run noted for nothing is full.
        if (options.kept->hasNotes() && !renumbered.empty())
            options.kept->note(ChangeKind::Texts, renumbered);
        // Follows the note above, so that renumbered boxes are already marked; end() closes the
        // bracket after placement.
        options.kept->begin(SizingContext::on(surface, settings.prefs), surface);
        settings.keptSizes = options.kept;
        settings.keptPlacement = options.placement;
    }
    doc.m_chartRect = PlaceChart(tree, t.layouts(), surface, settings, doc.m_metrics);
    if (options.kept)
        options.kept->end();
    // Set after PlaceChart, which is given m_metrics, so the flag holds whatever placement writes
    // there.
    doc.m_metrics.backgroundFromBorder = fromBorder;
}
