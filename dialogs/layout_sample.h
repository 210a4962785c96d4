#pragma once
#include "dialogs/layout_form.h"

#include "model/wdiagelement.h"
#include "model/wlayoutlist.h"
#include "model/wobntree.h"
#include "render/render_context.h"

#include <memory>
#include <string>
#include <vector>

class ChartIndex;
class Surface;

// The boxes a layout form draws its sample with, positioned by the chart's own engine and drawn by
// its renderer, so the sample shows exactly what the chart will. Box form: a parent in the working
// copy whose texts are the field names (the automatic ones "<number>" ..), a quarter wider than
// measured, and with at least one chart field three subordinates of 18 × 12, 27 × 18 and 36 × 24
// logical units in a plain layout of their own. Border form: the border in the working copy around
// a chart area of half an inch, its texts the border field names and "<file name>" ...
// The working copy is borrowed for the sample's life and must outlive it.
class LayoutSample {
public:
    // background: the chart's background colour (behind the parent; the border's own fill when the
    // border is transparent).
    LayoutSample(LayoutFormKind kind, WLayout& working, const std::vector<std::string>& fieldNames,
                 const RenderContext& context, WColor background);
    LayoutSample(const LayoutSample&) = delete;
    LayoutSample& operator=(const LayoutSample&) = delete;
    ~LayoutSample();

    // Places the sample again after a change of the working copy, measuring on `measurer`.
    void update(Surface& measurer);
    // The border's text background (the border form, when the chart background follows the
    // border's colour).
    void setBackground(WColor background);
    // What update() placed: every box with its shadow, logical units. Empty before update().
    const WRect& extent() const { return m_extent; }
    // Draws the sample on target inside `area` (device pixels): at full size and centred when it
    // fits, else scaled down keeping its proportions to fit and centred.
    void draw(Surface& target, const WRect& area) const;

    // The device rectangle draw() maps the extent to.
    static WRect fitted(const WRect& extent, const WRect& area);

private:
    LayoutFormKind m_kind;
    WLayout& m_working;
    WLayout m_shown; // what the sample measures and draws: a copy, so measuring never changes the form's
    RenderContext m_context;
    WColor m_background;
    WLayoutList m_layouts; // the subordinates' layout
    WObNTree m_tree{10};
    WDiagElement m_border;
    std::unique_ptr<ChartIndex> m_index;
    WRect m_extent;
};
