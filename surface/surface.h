#pragma once
#include "model/geometry.h"
#include "model/logfont.h"
#include "surface/mapping.h"

#include <string>
#include <string_view>
#include <vector>

// Pens, brushes, fonts and regions are plain values. A surface creates whatever the device needs
// when one is selected and releases it itself, so callers never own a device object: they select
// their own value, draw, and select the previous value (which the select call returned) back.

enum class PenStyle { Solid, Dotted, None };

// width in logical units; 0 is the thinnest line the device can draw (one device pixel), whatever
// the mapping. A dotted pen is always drawn one device pixel wide.
struct WPen {
    PenStyle style = PenStyle::Solid;
    int width = 0;
    WColor colour = COLOR_BLACK;

    static WPen null() { return {PenStyle::None, 0, COLOR_BLACK}; }
    friend bool operator==(const WPen&, const WPen&) = default;
};

enum class BrushStyle { Solid, Hollow };

struct WBrush {
    BrushStyle style = BrushStyle::Solid;
    WColor colour = COLOR_WHITE;

    static WBrush solid(WColor colour) { return {BrushStyle::Solid, colour}; }
    static WBrush white() { return {BrushStyle::Solid, COLOR_WHITE}; }
    static WBrush hollow() { return {BrushStyle::Hollow, COLOR_WHITE}; }
    friend bool operator==(const WBrush&, const WBrush&) = default;
};

// Widths in logical units of a text alone and of the text followed by some spaces.
struct WTextWidths {
    int text = 0;
    int withSpaces = 0;
    friend bool operator==(const WTextWidths&, const WTextWidths&) = default;
};

// All in logical units of the selected font.
struct WTextMetrics {
    int ascent = 0;
    int descent = 0;
    int externalLeading = 0;
    friend bool operator==(const WTextMetrics&, const WTextMetrics&) = default;
};

enum class BackMode { Transparent, Opaque };

// Horizontal reference of the point given to text output; the vertical reference is always the top
// of the text cell.
enum class TextAlign { Left, Centre, Right };

// How pens and brushes combine with what is already on the device.
enum class RasterOp {
    Copy,   // paint the pen or brush colour
    Invert, // invert the destination; the colour is ignored, drawing twice restores the pixels
    Xor,    // exclusive-or the pen colour into the destination; drawing twice restores the pixels
};

enum class RegionOp { Union, Intersect, Difference };

enum class RegionShape { Rect, RoundRect, Ellipse };

// An area in device coordinates, kept as the recipe that builds it: the first shape, then each
// further shape combined with the area built so far, left to right. Shapes use the rectangle
// conventions of the drawing operations; corner is the rounded-corner width and height.
class WRegion {
public:
    struct Step {
        RegionOp op; // ignored for the first step
        RegionShape shape;
        WRect rect;
        WSize corner;
        friend bool operator==(const Step&, const Step&) = default;
    };

    static WRegion rect(const WRect& r) { return WRegion({RegionOp::Union, RegionShape::Rect, r, {}}); }
    static WRegion roundRect(const WRect& r, int cornerW, int cornerH)
    {
        return WRegion({RegionOp::Union, RegionShape::RoundRect, r, {cornerW, cornerH}});
    }
    static WRegion ellipse(const WRect& r) { return WRegion({RegionOp::Union, RegionShape::Ellipse, r, {}}); }

    // Combines the area built so far with the first shape of other; other must be a single shape.
    WRegion& combine(const WRegion& other, RegionOp op)
    {
        Step step = other.m_steps.front();
        step.op = op;
        m_steps.push_back(step);
        return *this;
    }
    const std::vector<Step>& steps() const { return m_steps; }
    friend bool operator==(const WRegion&, const WRegion&) = default;

private:
    explicit WRegion(const Step& first) : m_steps{first} {}
    std::vector<Step> m_steps;
};

enum class SurfaceKind {
    Window,      // a chart view or layout sample on the screen
    Information, // measures fonts and text during a recalculation; draws nothing
    Printer,     // a printed page
    Preview,     // a print-preview page: drawn like the printer, scaled to the preview
    Metafile,    // a picture being recorded; measures through a screen surface
};

// What printing asks of the device. Sizes are device pixels unless named otherwise.
struct DeviceCaps {
    int pixelsPerInchX = 96;
    int pixelsPerInchY = 96;
    int width = 0; // printable area
    int height = 0;
    int widthMm = 0;
    int heightMm = 0;
    int physicalWidth = 0; // the whole sheet
    int physicalHeight = 0;
    int offsetX = 0; // printable area's top-left on the sheet
    int offsetY = 0;
    bool rasterOps = false; // RasterOp::Invert and RasterOp::Xor work
    bool plotter = false;
};

// The one place all measuring and drawing goes through: screen windows, the measuring surface of a
// recalculation, printer and preview pages, metafiles. Coordinates are logical units under the
// current mapping unless a function says device. A new surface has MapMode::Text, a solid black
// thinnest pen, the white brush, the font WLogFont{}, black text on white, transparent background,
// left alignment, RasterOp::Copy, no clipping and the current position at (0, 0).
//
// Colours are drawn exactly on every supported device, so brushes never need their origin aligned
// to the screen.
class Surface {
public:
    virtual ~Surface() = default;

    virtual SurfaceKind kind() const = 0;
    // Logical units per inch of the chart: the scale text styles and measurements convert with.
    virtual int lpi() const = 0;
    virtual DeviceCaps deviceCaps() const = 0;

    // Mapping. setMapping applies the isotropic adjustment at once; mapping() returns the effective
    // mapping (so the adjusted viewport extent can be read back), requestedMapping() the one last
    // set, which the origin setters change so that repeated calls never re-adjust an adjusted extent.
    virtual void setMapping(const WMapping& mapping) = 0;
    virtual WMapping mapping() const = 0;
    virtual WMapping requestedMapping() const = 0;
    void setWindowOrigin(WPoint origin);
    void offsetWindowOrigin(int dx, int dy);
    WPoint logicalToDevice(WPoint p) const { return mapping().toDevice(p); }
    WPoint deviceToLogical(WPoint p) const { return mapping().toLogical(p); }
    WRect logicalToDevice(const WRect& r) const { return mapping().toDevice(r); }

    // Saves the whole state (objects, clipping, mapping, colours, modes, current position) and
    // returns a token >= 1. restore(token) returns to the state saved under that token and drops
    // every later save; an unknown token is ignored.
    virtual int save() = 0;
    virtual void restore(int token) = 0;

    // Each returns the previously selected value.
    virtual WPen selectPen(const WPen& pen) = 0;
    virtual WBrush selectBrush(const WBrush& brush) = 0;
    virtual WLogFont selectFont(const WLogFont& font) = 0;
    // Selects font as selectFont does without handing the previous one back, for callers that
    // never restore it (measuring, drawing one text after another): no copy of a font is made.
    virtual void setFont(const WLogFont& font) { selectFont(font); }

    virtual void setTextColour(WColor colour) = 0;
    virtual void setBackColour(WColor colour) = 0;
    // Opaque fills the text cell with the background colour behind text and the gaps of dotted lines.
    virtual void setBackMode(BackMode mode) = 0;
    virtual void setTextAlign(TextAlign align) = 0;
    virtual void setRasterOp(RasterOp op) = 0;
    // The colour the device will actually show for colour.
    virtual WColor nearestColour(WColor colour) const = 0;

    // Shapes: outline with the pen, interior with the brush. The rectangle is (left, top, right,
    // bottom) as given; the outline is centred on its edges.
    virtual void rectangle(const WRect& r) = 0;
    virtual void ellipse(const WRect& r) = 0;
    virtual void roundRect(const WRect& r, int cornerW, int cornerH) = 0;
    // Fills r with brush, without outline and without changing the selected brush.
    virtual void fillRect(const WRect& r, const WBrush& brush) = 0;
    virtual void moveTo(WPoint p) = 0;
    // Line from the current position to p with the pen; p becomes the current position.
    virtual void lineTo(WPoint p) = 0;

    // Text is Windows-1252 bytes. textOut draws at p honouring the alignment, with the background
    // mode; textOutOpaque fills r with the background colour, then draws the text over it.
    virtual void textOut(WPoint p, std::string_view text) = 0;
    virtual void textOutOpaque(WPoint p, const WRect& r, std::string_view text) = 0;
    // (width, height) of text in the selected font; the height is the font's cell height even for
    // an empty text.
    virtual WSize textExtent(std::string_view text) const = 0;
    // The widths textExtent gives text and text followed by `spaces` (>= 0) spaces, exactly; a
    // surface that measures a text by summing its bytes answers both from one pass.
    virtual WTextWidths textWidths(std::string_view text, int spaces) const;
    virtual WTextMetrics textMetrics() const = 0;

    // Clipping. The rectangles are logical; regions are device coordinates (build them from
    // logicalToDevice rectangles). selectClip replaces the clipping with the region.
    virtual void intersectClip(const WRect& r) = 0;
    virtual void excludeClip(const WRect& r) = 0;
    virtual void selectClip(const WRegion& region) = 0;
    // Bounding rectangle of the area drawing may reach, in logical units (the whole device when
    // nothing clips).
    virtual WRect clipBox() const = 0;
    virtual bool rectVisible(const WRect& r) const = 0;

    // Printing control. Surfaces that are not printers accept every call and do nothing; a false
    // answer means the device failed and the job should stop.
    virtual bool startDocument(std::string_view name) = 0;
    virtual bool startPage() = 0;
    virtual bool endPage() = 0;
    virtual bool endDocument() = 0;
    virtual void abortDocument() = 0;
    // The user has cancelled the job; drawing stops at the next check. False except on printers.
    virtual bool isCancelled() = 0;
};

inline WTextWidths Surface::textWidths(std::string_view text, int spaces) const
{
    const int width = textExtent(text).cx;
    if (spaces <= 0)
        return {width, width};
    std::string spaced(text);
    spaced.append(static_cast<std::size_t>(spaces), ' ');
    return {width, textExtent(spaced).cx};
}

inline void Surface::setWindowOrigin(WPoint origin)
{
    WMapping m = requestedMapping();
    m.windowOrigin = origin;
    setMapping(m);
}

inline void Surface::offsetWindowOrigin(int dx, int dy)
{
    WMapping m = requestedMapping();
    m.windowOrigin.x += dx;
    m.windowOrigin.y += dy;
    setMapping(m);
}
