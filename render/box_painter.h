#pragma once
#include "render/render_context.h"
#include "surface/surface.h"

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

    // Where a zone's lines go: their left and right ends (the body's edges for a pushed outside
    // zone, else inside the border and margins), the centre within the margins, the first line's top.
    struct ZoneFrame {
        int left;
        int right;
        int centre;
        int top;
    };
    // Where a group of fields on a line starts and how its texts align: a single automatic-width
    // field of the centre or right group is aligned on the centre or right end itself; otherwise
    // the group starts its measured width before it.
    struct GroupStart {
        int x;
        TextAlign align;
    };
    // One field's text at x: where it is drawn, its alignment and the room it takes on the line.
    struct FieldPlace {
        int x;
        TextAlign align;
        int advance;
    };

    const ZoneLines& zoneLines(const WLayout& layout);
    // Every text of a zone, line by line from its top and group by group, handed to onText with
    // its position and background cell (the outside zones' cells reach 1 or 2 units further).
    template <class OnText>
    void walkZone(const WDiagElement& box, int zone, OnText&& onText);
    ZoneFrame zoneFrame(const WDiagElement& box, int zone) const;
    GroupStart groupStart(const WDiagElement& box, int zone, int line, int group, bool singleAuto,
                          const ZoneFrame& frame);
    // m_text holds the field's text; a fixed-width field aligns in its width and shortens m_text
    // to fit it (fitText).
    FieldPlace placeField(const WTextLayout& text, int x, TextAlign align);
    // m_text cut to its longest start (or end, with TL_TRUNCATE_START) that fits width, with "..."
    // where TL_MARK_TRUNCATED asks for it (and room is left).
    void fitText(const WTextLayout& text, int width);
    void drawShape(unsigned shape, const WRect& r);
    void subtractShape(WRegion& region, unsigned shape, const WRect& r) const;

    Surface& m_surface;
    RenderContext m_context;
    std::unordered_map<const WLayout*, ZoneLines> m_lines;
    std::string m_text; // the text being placed, reused
    std::string m_spaced;
};
