#pragma once
#include "surface/surface.h"

#include <cstdint>
#include <optional>
#include <vector>

// Records drawing as a Windows metafile (the published WMF record format) in memory. A metafile
// has no device: logical units are its device units (mapping() is the identity), and a mapping
// that is set is recorded as window extent and origin for playback. Text extents and metrics come
// from a measuring surface attached while recording (without one a text is 0 wide and the font's
// em high), so the picture is laid out exactly as the recalculation measured it.
//
// Coordinates stay 32-bit while recording. The file form needs 16-bit coordinates: a picture whose
// coordinates, extents, pen widths or font heights leave -32767..32767 is divided by the smallest
// integer factor k that brings them all inside (rounding to the nearest unit) and is written with
// lpi / k (rounded, at least 1) units per inch, so its physical size stays within k / (2 × lpi)
// of the original.
//
// Pens, brushes and fonts become metafile objects when selected; an object is deleted as soon as
// neither the current state nor a saved one refers to it, so playback never reselects a deleted
// object. Texts longer than 32767 bytes are recorded cut to that length.
class WmfSurface final : public Surface {
public:
    explicit WmfSurface(int lpi);
    ~WmfSurface() override;
    WmfSurface(const WmfSurface&) = delete;
    WmfSurface& operator=(const WmfSurface&) = delete;

    // The surface text is measured on from now on; null detaches. The selected font is selected on
    // the measurer at once and with every later change. The measurer must outlive the attachment.
    void attachMeasurer(Surface* measurer);

    // The factor k the picture needs within `bounds` (the header rectangle); 1 when it fits.
    int scaleFactor(const WRect& bounds) const;
    // The whole file: the 22-byte placeable header (key, handle 0, bounds, units per inch, reserved
    // 0, checksum), the metafile header, the records and the end record. nullopt when the picture
    // cannot be expressed: k would leave less than one unit per inch, or the metafile would exceed
    // the format's 32-bit size.
    std::optional<std::vector<std::uint8_t>> placeableFile(const WRect& bounds) const;

    SurfaceKind kind() const override { return SurfaceKind::Metafile; }
    int lpi() const override { return m_lpi; }
    DeviceCaps deviceCaps() const override;

    void setMapping(const WMapping& mapping) override;
    WMapping mapping() const override { return WMapping{}; }
    WMapping requestedMapping() const override { return m_state.requested; }

    int save() override;
    void restore(int token) override;

    WPen selectPen(const WPen& pen) override;
    WBrush selectBrush(const WBrush& brush) override;
    WLogFont selectFont(const WLogFont& font) override;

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
    WTextMetrics textMetrics() const override;

    // Clipping is recorded for playback only; clipBox always answers the unbounded rectangle and
    // rectVisible true, which never hides anything that playback would show.
    void intersectClip(const WRect& r) override;
    void excludeClip(const WRect& r) override;
    void selectClip(const WRegion& region) override;
    WRect clipBox() const override;
    bool rectVisible(const WRect& r) const override;

    bool startDocument(std::string_view) override { return true; }
    bool startPage() override { return true; }
    bool endPage() override { return true; }
    bool endDocument() override { return true; }
    void abortDocument() override {}
    bool isCancelled() override { return false; }

private:
    struct State {
        WMapping requested;
        WPen pen;
        WBrush brush;
        WLogFont font;
        int penSlot = -1; // metafile object selected; -1 the playback device's default
        int brushSlot = -1;
        int fontSlot = -1;
        WColor textColour = COLOR_BLACK;
        WColor backColour = COLOR_WHITE;
        BackMode backMode = BackMode::Transparent;
        TextAlign align = TextAlign::Left;
        RasterOp rasterOp = RasterOp::Copy;
    };
    // One record: its function and its parameter words; words marked scaled are coordinates or
    // lengths that the file form divides by k.
    struct Record {
        std::uint16_t function;
        std::uint32_t first; // into m_words
        std::uint32_t count;
    };

    void begin(std::uint16_t function);
    void word(int value);
    void coord(int value);
    void colourWords(WColor colour);
    void bytes(std::string_view data, std::size_t size);
    void rectWords(const WRect& r); // bottom, right, top, left: the order of shape records
    int createObject();
    void retain(int slot);
    void release(int slot);
    void retainState(const State& state);
    void releaseState(const State& state);
    void selectSlot(int& current, int slot);
    void text(WPoint p, const WRect* opaque, std::string_view text);

    int m_lpi;
    Surface* m_measurer = nullptr;
    State m_state;
    std::vector<State> m_saved;
    std::vector<int> m_objectUses; // per object slot: states referring to it; 0 free
    std::size_t m_objectSlots = 0; // most slots in use at once
    std::vector<Record> m_records;
    std::vector<std::int32_t> m_words;
    std::vector<std::uint8_t> m_scaled;
};
