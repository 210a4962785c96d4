#pragma once
#include "render/render_context.h"
#include "render/surface.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

class WDiagElement;
class WLayout;
class WTextLayout;

// Draws single boxes of a positioned chart: shadow, body, the texts of the five zones and the
// selection mark, from the geometry the recalculation computed (it never moves a box). The zones
// must have been measured (m_zoneHeight, m_zoneLines, the fields' m_ascent and m_descent). Keeps
// the arrangement of every layout it meets, read once, for its own lifetime: make one per drawing
// operation, not across edits of layouts. Every call leaves the surface's pen, brush and clipping
// as it found them; fonts, text colour, alignment and background mode are left as the last text
// set them.
class BoxPainter {
public:
    BoxPainter(Surface& surface, const RenderContext& context);

    Surface& surface() const { return m_surface; }
    const RenderContext& context() const { return m_context; }

    // Texts and body; texts whose font is under 2 device pixels high are left out (the zoomed-out
    // view), their background cells are not. opaqueTexts paints a background cell of m_background (white when
    // previewing for a plotter) behind the Above and Below texts, and behind every text of an invisible box.
    // Nothing for a box without layout.
    void drawBox(const WDiagElement& box, bool opaqueTexts);
    // Outline (the border width, inside m_bodyRect) and fill: white in PlotterPreview, none on a
    // Plotter, else m_background for a transparent layout and the fill colour otherwise.
    void drawBody(const WDiagElement& box);
    // The shadow over m_shadowRect; nothing for an invisible box or an empty shadow rectangle. On
    // paper (print modes) clipped off the body; elsewhere the body drawn later covers the overlap
    // (a rectangle only draws the strips that stick out, 2 units under the body).
    void drawShadow(const WDiagElement& box);
    // Inverts the body shape (drawing it twice restores the device); the Center text rectangle of a
    // box that encloses its subordinates is left out.
    void drawSelectionMark(const WDiagElement& box);

    // Removes the area the box covers on paper from region: its body shape and the cells of its
    // Above and Below texts, or, for an invisible box, only the cells of all its texts. Device
    // coordinates of the surface's current mapping.
    void subtractArea(WRegion& region, const WDiagElement& box);

private:
    struct Field {
        int group;
        int code;
        const WTextLayout* text;
    };
    using Line = std::vector<Field>;
    using ZoneLines = std::array<std::vector<Line>, 5>;

    // One text as drawBox draws it.
    struct PlacedText {
        int zone;
        WPoint at;
        TextAlign align;
        const std::string* text;
        WRect cell; // the text background cell, logical units
        int em;     // the font's height in logical units
    };

    const ZoneLines& zoneLines(const WLayout& layout);
    template <class OnText>
    void walkZone(const WDiagElement& box, int zone, OnText&& onText);
    void drawShape(unsigned shape, const WRect& r);
    void subtractShape(WRegion& region, unsigned shape, const WRect& r) const;

    Surface& m_surface;
    RenderContext m_context;
    std::unordered_map<const WLayout*, ZoneLines> m_lines;
    std::string m_text; // the text being placed, reused
    std::string m_spaced;
};
