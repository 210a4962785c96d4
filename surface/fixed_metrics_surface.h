#pragma once
#include "surface/surface.h"

#include <optional>
#include <string>
#include <vector>

// A surface that measures text without fonts, identically on every machine, and draws nothing.
// For a font of height h let e = |h| (16 when h is 0): ascent e - e / 5, descent e / 5, no external
// leading, and a text of n bytes is n × ((e × 3 + 2) / 5) wide and e high; weight, italic and the
// face change nothing. Widths saturate at TEXT_WIDTH_LIMIT (a 196,000-byte text at the largest font
// would pass the int range), so that a box's sums of several widths stay in int. Used by the positioning
// tests, the renderer tests and headless runs that ask for fixed metrics.
//
// With recording on it keeps one line per state change or drawing call, in call order, with
// coordinates exactly as passed (logical units; regions in device units), for example
//   pen solid 2 rgb(0,0,255)        brush hollow        font Arial -13 700 italic
//   rectangle 0,0,40,20             roundRect 0,0,40,20 10x10        textOut 5,6 "Name"
//   textOutOpaque 5,6 0,0,40,20 "x" fillRect 0,0,4,4 solid rgb(255,255,255)
//   selectClip rect 0,0,9,9 difference ellipse 2,2,6,6                save 1    restore 1
// Measuring calls (textExtent, textMetrics, clipBox, rectVisible) are not recorded.
//
// Clipping is tracked as its bounding rectangle in device units: exact for rectangles, the bounding
// rectangle of the shape for ellipses and rounded rectangles, and a difference only shrinks it
// where the removed rectangle covers a whole side.
class FixedMetricsSurface final : public Surface {
public:
    // The widest text measured, in logical units: about 4.4 km at 96 units per inch.
    static constexpr int TEXT_WIDTH_LIMIT = 1 << 24;

    // The device starts with lpi pixels per inch in both directions, raster operations, and no
    // bounds (clipBox without clipping is ±(1 << 30)); setDeviceCaps gives it a page.
    explicit FixedMetricsSurface(int lpi, SurfaceKind kind = SurfaceKind::Information);

    void setDeviceCaps(const DeviceCaps& caps) { m_caps = caps; }
    void setRecording(bool on) { m_recording = on; }
    const std::vector<std::string>& log() const { return m_log; }
    void clearLog() { m_log.clear(); }
    // What isCancelled answers from now on.
    void setCancelled(bool cancelled) { m_cancelled = cancelled; }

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

    void setTextColour(WColor colour) override;
    void setBackColour(WColor colour) override;
    void setBackMode(BackMode mode) override;
    void setTextAlign(TextAlign align) override;
    void setRasterOp(RasterOp op) override;
    WColor nearestColour(WColor colour) const override { return colour; }

    void rectangle(const WRect& r) override;
    void ellipse(const WRect& r) override;
    void roundRect(const WRect& r, int cornerW, int cornerH) override;
    void fillRect(const WRect& r, const WBrush& brush) override;
    void moveTo(WPoint p) override;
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

    bool startDocument(std::string_view name) override;
    bool startPage() override;
    bool endPage() override;
    bool endDocument() override;
    void abortDocument() override;
    bool isCancelled() override { return m_cancelled; }

private:
    struct State {
        WMapping requested;
        WMapping effective;
        WPen pen;
        WBrush brush;
        WLogFont font;
        std::optional<WRect> clip; // device units, bounding rectangle; none: the whole device
        WPoint position;
    };

    // Builds and keeps a log line only while recording, so that measuring runs pay nothing.
    template <class MakeLine>
    void record(MakeLine&& makeLine)
    {
        if (m_recording)
            m_log.emplace_back(makeLine());
    }
    WRect deviceBounds() const;
    int emHeight() const;
    int byteWidth() const;
    int widthOf(std::size_t bytes) const; // a text of that many bytes, saturating

    SurfaceKind m_kind;
    int m_lpi;
    DeviceCaps m_caps;
    State m_state;
    std::vector<State> m_saved;
    std::vector<std::string> m_log;
    bool m_recording = false;
    bool m_cancelled = false;
};
