#pragma once
#include "surface/surface.h"

#include <QFont>
#include <QFontMetrics>
#include <QRegion>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPainter;
class QPainterPath;

// The font a stored font request stands for: family = face name (converted from Windows-1252),
// pixel size = |height| (16 for 0), weight as requested (400 for 0), italic, underline, strike-out.
// "Arial" resolves through fontconfig to the metric-compatible Liberation Sans.
QFont QFontFromLogFont(const WLogFont& font);

// Surface over a QPainter (widget, QImage, printer, PDF or SVG writer), or, without painter, the
// measuring surface of a recalculation. Measuring goes through QFontMetrics in logical units, so
// extents do not depend on the mapping; drawing maps logical units through the painter's world
// transform, so pens, fonts and shapes scale with it. Texts arrive as Windows-1252 bytes.
// Fonts are drawn without kerning and a text's width is the sum of its characters' advances, kept
// per font for the surface's lifetime (a byte table look-up, no shaping pass per text).
//
// Pen width 0 and dotted pens are cosmetic (one device pixel). Shapes are drawn without
// antialiasing. RasterOp::Invert and RasterOp::Xor need a raster device (deviceCaps().rasterOps);
// elsewhere shapes and lines drawn with them are left out, since they would not come off again.
class QtSurface final : public Surface {
public:
    // Measuring only: fonts, metrics and extents; every drawing call does nothing.
    explicit QtSurface(int lpi);
    // painter must stay active on its device while the surface lives; the surface owns the
    // painter's state (transform, pen, brush, font, clipping, composition mode) meanwhile.
    QtSurface(QPainter& painter, SurfaceKind kind, int lpi);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    // Asked by isCancelled (printing pumps events in it); without one the job is never cancelled.
    void setCancelCheck(std::function<bool()> check) { m_cancelCheck = std::move(check); }

    SurfaceKind kind() const override { return m_kind; }
    int lpi() const override { return m_lpi; }
    DeviceCaps deviceCaps() const override { return m_caps; }

    void setMapping(const WMapping& mapping) override;
    WMapping mapping() const override { return m_state.effective; }
    WMapping requestedMapping() const override { return m_state.requested; }

    int save() override;
    void restore(int token) override;

    WPen selectPen(const WPen& pen) override;
    WBrush selectBrush(const WBrush& brush) override;
    WLogFont selectFont(const WLogFont& font) override;
    void setFont(const WLogFont& font) override;

    void setTextColour(WColor colour) override { m_state.textColour = colour; }
    void setBackColour(WColor colour) override;
    void setBackMode(BackMode mode) override;
    void setTextAlign(TextAlign align) override { m_state.align = align; }
    void setRasterOp(RasterOp op) override;
    WColor nearestColour(WColor colour) const override;

    void rectangle(const WRect& r) override;
    void ellipse(const WRect& r) override;
    void roundRect(const WRect& r, int cornerW, int cornerH) override;
    void fillRect(const WRect& r, const WBrush& brush) override;
    void moveTo(WPoint p) override { m_state.position = p; }
    void lineTo(WPoint p) override;

    void textOut(WPoint p, std::string_view text) override;
    void textOutOpaque(WPoint p, const WRect& r, std::string_view text) override;
    WSize textExtent(std::string_view text) const override;
    WTextWidths textWidths(std::string_view text, int spaces) const override;
    WTextMetrics textMetrics() const override;

    void intersectClip(const WRect& r) override;
    void excludeClip(const WRect& r) override;
    void selectClip(const WRegion& region) override;
    WRect clipBox() const override;
    bool rectVisible(const WRect& r) const override;

    // On a QPrinter the job runs from the painter's begin to its end, which its owner calls; the
    // job's name is set on the printer before that. startPage opens a new sheet for every page after
    // the first, abortDocument aborts the job.
    bool startDocument(std::string_view name) override;
    bool startPage() override;
    bool endPage() override;
    bool endDocument() override;
    void abortDocument() override;
    bool isCancelled() override { return m_cancelCheck && m_cancelCheck(); }

private:
    struct Font; // a resolved font with its metrics, cached per request
    struct State {
        WMapping requested;
        WMapping effective;
        WPen pen;
        WBrush brush;
        WLogFont logFont;
        const Font* font = nullptr;
        WColor textColour = COLOR_BLACK;
        WColor backColour = COLOR_WHITE;
        BackMode backMode = BackMode::Transparent;
        TextAlign align = TextAlign::Left;
        RasterOp rasterOp = RasterOp::Copy;
        std::optional<QRegion> clip; // device pixels; none: the whole device
        WPoint position;
    };

    const Font* resolve(const WLogFont& font);
    QRegion deviceRegion() const;
    void setClip(std::optional<QRegion> clip);
    void applyAll();
    void applyTransform();
    void applyPen();
    void applyBrush();
    bool canDraw() const;
    double devicePixel() const;
    void drawShape(const QPainterPath& path);
    void drawText(WPoint p, std::string_view text, const std::optional<WRect>& opaqueRect);

    QPainter* m_painter = nullptr;
    SurfaceKind m_kind;
    int m_lpi;
    DeviceCaps m_caps;
    State m_state;
    std::vector<State> m_saved;
    std::vector<std::unique_ptr<Font>> m_fonts;
    std::function<bool()> m_cancelCheck;
    int m_pagesStarted = 0;
};
