/*
 * Records drawing calls as metafile records and writes them out as a placeable metafile. A call
 * opens a record with begin and appends its parameters with word or coord; they stay full integers
 * until placeableFile, which divides the coord values by one common factor when they do not fit 16
 * bits. m_state mirrors what a player has selected at this point of the recording: it lets setters
 * skip unchanged values and, with the copies in m_saved, decides when an object slot is free. Text
 * is measured on an attached Surface, kept on the same font.
 */
#include "render/wmf_surface.h"

#include "render/region_scans.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Record functions of the metafile format.
constexpr std::uint16_t META_EOF = 0x0000;
constexpr std::uint16_t META_SAVEDC = 0x001E;
constexpr std::uint16_t META_SETBKCOLOR = 0x0201;
constexpr std::uint16_t META_SETBKMODE = 0x0102;
constexpr std::uint16_t META_SETROP2 = 0x0104;
constexpr std::uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr std::uint16_t META_SETWINDOWORG = 0x020B;
constexpr std::uint16_t META_SETWINDOWEXT = 0x020C;
constexpr std::uint16_t META_LINETO = 0x0213;
constexpr std::uint16_t META_MOVETO = 0x0214;
constexpr std::uint16_t META_EXCLUDECLIPRECT = 0x0415;
constexpr std::uint16_t META_INTERSECTCLIPRECT = 0x0416;
constexpr std::uint16_t META_ELLIPSE = 0x0418;
constexpr std::uint16_t META_RECTANGLE = 0x041B;
constexpr std::uint16_t META_ROUNDRECT = 0x061C;
constexpr std::uint16_t META_TEXTOUT = 0x0521;
constexpr std::uint16_t META_EXTTEXTOUT = 0x0A32;
constexpr std::uint16_t META_RESTOREDC = 0x0127;
constexpr std::uint16_t META_SELECTCLIPREGION = 0x012C;
constexpr std::uint16_t META_SELECTOBJECT = 0x012D;
constexpr std::uint16_t META_SETTEXTALIGN = 0x012E;
constexpr std::uint16_t META_DELETEOBJECT = 0x01F0;
constexpr std::uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr std::uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr std::uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr std::uint16_t META_CREATEREGION = 0x06FF;

constexpr int PS_SOLID = 0, PS_DOT = 2, PS_NULL = 5;
constexpr int BS_SOLID = 0, BS_NULL = 1;
constexpr int TRANSPARENT = 1, OPAQUE = 2;
constexpr int R2_NOT = 6, R2_XORPEN = 7, R2_COPYPEN = 13;
constexpr int TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6;
constexpr int ETO_OPAQUE = 0x0002;

constexpr std::uint32_t PLACEABLE_KEY = 0x9AC6CDD7;
constexpr int HEADER_WORDS = 9;
constexpr int FACE_BYTES = 32;
constexpr std::size_t MAX_TEXT = 32767;
constexpr int LIMIT = 32767;

int roundDiv(std::int64_t v, int k)
{
    // Rounds halves away from zero, so mirrored coordinates stay mirrored: 5 / 2 gives 3 and -5 /
    // 2 gives -3. k must be positive.
    return int(v >= 0 ? (v + k / 2) / k : -((-v + k / 2) / k));
}

void put16(std::vector<std::uint8_t>& out, int v)
{
    const auto u = static_cast<std::uint16_t>(v);
    out.push_back(std::uint8_t(u & 0xFF));
    out.push_back(std::uint8_t(u >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
    put16(out, int(v & 0xFFFF));
    put16(out, int(v >> 16));
}

} // namespace

WmfSurface::WmfSurface(int lpi) : m_lpi(lpi)
{
    // The playback device starts opaque; the surface contract starts transparent.
    begin(META_SETBKMODE);
    word(TRANSPARENT);
}

WmfSurface::~WmfSurface() = default;

void WmfSurface::attachMeasurer(Surface* measurer)
{
    // The measurer is borrowed and may be null. It takes over the recorder's current font at once,
    // so that a measurement before the next selectFont already uses it.
    m_measurer = measurer;
    if (m_measurer)
        m_measurer->selectFont(m_state.font);
}

DeviceCaps WmfSurface::deviceCaps() const
{
    DeviceCaps caps;
    caps.pixelsPerInchX = m_lpi;
    caps.pixelsPerInchY = m_lpi;
    caps.rasterOps = true;
    return caps;
}

// ---- recording

void WmfSurface::begin(std::uint16_t function)
{
    // word and coord append to the record begun last, so a record's parameters must be complete
    // before anything that may begin another, such as release.
    m_records.push_back({function, std::uint32_t(m_words.size()), 0});
}

void WmfSurface::word(int value)
{
    m_words.push_back(value);
    m_scaled.push_back(0);
    ++m_records.back().count;
}

void WmfSurface::coord(int value)
{
    m_words.push_back(value);
    // m_scaled runs parallel to m_words: 1 marks a length or position that placeableFile may
    // scale, 0 a count, flag, colour or slot that must keep its value.
    m_scaled.push_back(1);
    ++m_records.back().count;
}

void WmfSurface::colourWords(WColor colour)
{
    word(int(colour & 0xFFFF));
    word(int(colour >> 16));
}

// size bytes of data (padded with zeros), two to a word, low byte first; size is rounded up to even.
void WmfSurface::bytes(std::string_view data, std::size_t size)
{
    for (std::size_t i = 0; i < size; i += 2) {
        const unsigned lo = i < data.size() ? static_cast<unsigned char>(data[i]) : 0;
        const unsigned hi = i + 1 < data.size() ? static_cast<unsigned char>(data[i + 1]) : 0;
        word(int(lo | (hi << 8)));
    }
}

void WmfSurface::rectWords(const WRect& r)
{
    // These records store the call's parameters last first, unlike the rectangles in text and
    // selectClip, which go left, top, right, bottom.
    coord(r.bottom);
    coord(r.right);
    coord(r.top);
    coord(r.left);
}

// ---- objects

int WmfSurface::createObject()
{
    // A player puts a new object into the lowest free entry of its table, and the create record
    // holds no slot number, so the same choice has to be made here: uses of {1, 0, 2} give slot 1.
    // The count stays 0 until retain, so a second createObject before that would return the same
    // slot.
    const auto free = std::find(m_objectUses.begin(), m_objectUses.end(), 0);
    const int slot = int(free - m_objectUses.begin());
    if (free == m_objectUses.end())
        m_objectUses.push_back(0);
    m_objectSlots = std::max(m_objectSlots, m_objectUses.size());
    return slot;
}

void WmfSurface::retain(int slot)
{
    if (slot >= 0)
        ++m_objectUses[std::size_t(slot)];
}

void WmfSurface::release(int slot)
{
    // A negative slot stands for no recorded object. When the last use goes, the delete record
    // frees the player's entry just as the zero count frees the slot here.
    if (slot < 0 || --m_objectUses[std::size_t(slot)] > 0)
        return;
    begin(META_DELETEOBJECT);
    word(slot);
}

void WmfSurface::retainState(const State& state)
{
    retain(state.penSlot);
    retain(state.brushSlot);
    retain(state.fontSlot);
}

void WmfSurface::releaseState(const State& state)
{
    release(state.penSlot);
    release(state.brushSlot);
    release(state.fontSlot);
}

// Selects the object just created in slot and lets the one it replaces go.
void WmfSurface::selectSlot(int& current, int slot)
{
    retain(slot);
    begin(META_SELECTOBJECT);
    word(slot);
    const int previous = current;
    current = slot;
    // Comes after the new object is selected, because an object must not be deleted while it is
    // still selected. If a saved state uses the old one, its count stays above 0 and no delete is
    // recorded.
    release(previous);
}

WPen WmfSurface::selectPen(const WPen& pen)
{
    const WPen previous = m_state.pen;
    // Without a slot no pen has been recorded yet, and this one is written even if it equals the
    // initial one, since the player's own default may differ.
    if (pen == previous && m_state.penSlot >= 0)
        return previous;
    m_state.pen = pen;
    const int slot = createObject();
    begin(META_CREATEPENINDIRECT);
    switch (pen.style) {
    case PenStyle::Solid:
        word(PS_SOLID);
        coord(pen.width);
        break;
    case PenStyle::Dotted:
        word(PS_DOT);
        word(0);
        break;
    case PenStyle::None:
        word(PS_NULL);
        word(0);
        break;
    }
    word(0);
    colourWords(pen.colour);
    selectSlot(m_state.penSlot, slot);
    return previous;
}

WBrush WmfSurface::selectBrush(const WBrush& brush)
{
    const WBrush previous = m_state.brush;
    if (brush == previous && m_state.brushSlot >= 0)
        return previous;
    m_state.brush = brush;
    const int slot = createObject();
    begin(META_CREATEBRUSHINDIRECT);
    word(brush.style == BrushStyle::Solid ? BS_SOLID : BS_NULL);
    colourWords(brush.colour);
    word(0);
    selectSlot(m_state.brushSlot, slot);
    return previous;
}

WLogFont WmfSurface::selectFont(const WLogFont& font)
{
    WLogFont previous = m_state.font;
    if (m_measurer)
        m_measurer->selectFont(font);
    if (font == previous && m_state.fontSlot >= 0)
        return previous;
    m_state.font = font;
    const int slot = createObject();
    begin(META_CREATEFONTINDIRECT);
    // Height and width scale with the picture; angles and weight do not. The flags that follow are
    // packed two bytes to a word, the first in the low byte.
    coord(font.height);
    coord(font.width);
    word(font.escapement);
    word(font.orientation);
    word(font.weight);
    word(font.italic | (font.underline << 8));
    word(font.strikeOut | (font.charSet << 8));
    word(font.outPrecision | (font.clipPrecision << 8));
    word(font.quality | (font.pitchAndFamily << 8));
    // The face name in a fixed 32-byte field, always zero-terminated.
    bytes(std::string_view(font.faceName).substr(0, FACE_BYTES - 1), FACE_BYTES);
    selectSlot(m_state.fontSlot, slot);
    return previous;
}

// ---- state

void WmfSurface::setMapping(const WMapping& mapping)
{
    const WMapping before = m_state.requested;
    m_state.requested = mapping;
    // Only the window is recorded; whoever plays the picture supplies the viewport. Both records
    // take y before x.
    if (mapping.mode != MapMode::Text && mapping.windowExtent != before.windowExtent) {
        begin(META_SETWINDOWEXT);
        coord(mapping.windowExtent.cy);
        coord(mapping.windowExtent.cx);
    }
    if (mapping.windowOrigin != before.windowOrigin) {
        begin(META_SETWINDOWORG);
        coord(mapping.windowOrigin.y);
        coord(mapping.windowOrigin.x);
    }
}

int WmfSurface::save()
{
    begin(META_SAVEDC);
    // The saved copy holds references of its own, so an object replaced later is not deleted while
    // a restore can bring it back.
    retainState(m_state);
    m_saved.push_back(m_state);
    return int(m_saved.size());
}

void WmfSurface::restore(int token)
{
    if (token < 1 || token > int(m_saved.size()))
        return;
    // One relative restore per saved state dropped: every player understands -1.
    for (int i = int(m_saved.size()); i >= token; --i) {
        // With 3 states saved, token 2 writes two records and leaves one state. They must precede
        // the releases below, because until then the player still has objects selected that may be
        // deleted.
        begin(META_RESTOREDC);
        word(-1);
    }
    State restored = m_saved[std::size_t(token - 1)];
    // The restored state's references move to the current state; the dropped states' go.
    for (std::size_t i = std::size_t(token); i < m_saved.size(); ++i)
        releaseState(m_saved[i]);
    m_saved.resize(std::size_t(token - 1));
    releaseState(m_state);
    m_state = restored;
    if (m_measurer)
        m_measurer->selectFont(m_state.font);
}

void WmfSurface::setTextColour(WColor colour)
{
    if (colour == m_state.textColour)
        return;
    m_state.textColour = colour;
    begin(META_SETTEXTCOLOR);
    colourWords(colour);
}

void WmfSurface::setBackColour(WColor colour)
{
    if (colour == m_state.backColour)
        return;
    m_state.backColour = colour;
    begin(META_SETBKCOLOR);
    colourWords(colour);
}

void WmfSurface::setBackMode(BackMode mode)
{
    if (mode == m_state.backMode)
        return;
    m_state.backMode = mode;
    begin(META_SETBKMODE);
    word(mode == BackMode::Opaque ? OPAQUE : TRANSPARENT);
}

void WmfSurface::setTextAlign(TextAlign align)
{
    if (align == m_state.align)
        return;
    m_state.align = align;
    begin(META_SETTEXTALIGN);
    switch (align) {
    case TextAlign::Left:
        word(TA_LEFT);
        break;
    case TextAlign::Centre:
        word(TA_CENTER);
        break;
    case TextAlign::Right:
        word(TA_RIGHT);
        break;
    }
}

void WmfSurface::setRasterOp(RasterOp op)
{
    if (op == m_state.rasterOp)
        return;
    m_state.rasterOp = op;
    begin(META_SETROP2);
    switch (op) {
    case RasterOp::Copy:
        word(R2_COPYPEN);
        break;
    case RasterOp::Invert:
        word(R2_NOT);
        break;
    case RasterOp::Xor:
        word(R2_XORPEN);
        break;
    }
}

// ---- drawing

void WmfSurface::rectangle(const WRect& r)
{
    begin(META_RECTANGLE);
    rectWords(r);
}

void WmfSurface::ellipse(const WRect& r)
{
    begin(META_ELLIPSE);
    rectWords(r);
}

void WmfSurface::roundRect(const WRect& r, int cornerW, int cornerH)
{
    begin(META_ROUNDRECT);
    coord(cornerH);
    coord(cornerW);
    rectWords(r);
}

void WmfSurface::fillRect(const WRect& r, const WBrush& brush)
{
    // A rectangle without outline covers one unit less to the right and below; widened to match.
    const WPen pen = selectPen(WPen::null());
    const WBrush previous = selectBrush(brush);
    rectangle({r.left, r.top, r.right + 1, r.bottom + 1});
    // Selecting the old brush and pen again creates them anew if the replacement let them be
    // deleted; freed slots are reused, so the table does not grow with each fill.
    selectBrush(previous);
    selectPen(pen);
}

void WmfSurface::moveTo(WPoint p)
{
    begin(META_MOVETO);
    coord(p.y);
    coord(p.x);
}

void WmfSurface::lineTo(WPoint p)
{
    begin(META_LINETO);
    coord(p.y);
    coord(p.x);
}

void WmfSurface::text(WPoint p, const WRect* opaque, std::string_view text)
{
    text = text.substr(0, MAX_TEXT);
    if (opaque) {
        begin(META_EXTTEXTOUT);
        coord(p.y);
        coord(p.x);
        word(int(text.size()));
        word(ETO_OPAQUE);
        coord(opaque->left);
        coord(opaque->top);
        coord(opaque->right);
        coord(opaque->bottom);
        bytes(text, text.size());
        return;
    }
    // Here the string comes before the position, in the other record after the rectangle. An odd
    // length is padded to a whole word while the count keeps the true length.
    begin(META_TEXTOUT);
    word(int(text.size()));
    bytes(text, text.size());
    coord(p.y);
    coord(p.x);
}

void WmfSurface::textOut(WPoint p, std::string_view s)
{
    text(p, nullptr, s);
}

void WmfSurface::textOutOpaque(WPoint p, const WRect& r, std::string_view s)
{
    text(p, &r, s);
}

WSize WmfSurface::textExtent(std::string_view text) const
{
    if (m_measurer)
        return m_measurer->textExtent(text);
    // Without a measurer widths are unknown and reported as 0, so anything laid out by text width
    // needs one attached.
    return {0, std::abs(int(m_state.font.height))};
}

WTextMetrics WmfSurface::textMetrics() const
{
    if (m_measurer)
        return m_measurer->textMetrics();
    return {std::abs(int(m_state.font.height)), 0, 0};
}

// ---- clipping

void WmfSurface::intersectClip(const WRect& r)
{
    begin(META_INTERSECTCLIPRECT);
    rectWords(r);
}

void WmfSurface::excludeClip(const WRect& r)
{
    begin(META_EXCLUDECLIPRECT);
    rectWords(r);
}

void WmfSurface::selectClip(const WRegion& region)
{
    const std::vector<RegionScan> scans = regionScans(region);
    WRect bounds;
    int maxScan = 0;
    int scanWords = 0;
    for (const RegionScan& scan : scans) {
        const int points = int(scan.spans.size()) * 2;
        maxScan = std::max(maxScan, points);
        // A band takes its count, top, bottom and the count again, plus two words per span.
        scanWords += 4 + points;
        bounds = unite(bounds, {scan.spans.front().left, scan.top, scan.spans.back().right, scan.bottom});
    }
    const int slot = createObject();
    begin(META_CREATEREGION);
    word(0); // next in chain
    word(6); // region
    word(0); // object count, two words
    word(0);
    // 11 words come before the bands: seven up to maxScan and four bounds. One band with one span
    // makes (11 + 4 + 2) * 2 = 34 bytes.
    word((11 + scanWords) * 2); // the region's size in bytes
    word(int(scans.size()));
    word(maxScan);
    coord(bounds.left);
    coord(bounds.top);
    coord(bounds.right);
    coord(bounds.bottom);
    for (const RegionScan& scan : scans) {
        word(int(scan.spans.size()) * 2);
        coord(scan.top);
        coord(scan.bottom);
        for (const RegionSpan& span : scan.spans) {
            coord(span.left);
            coord(span.right);
        }
        word(int(scan.spans.size()) * 2);
    }
    retain(slot);
    begin(META_SELECTCLIPREGION);
    word(slot);
    // Selecting a clip region copies it, so the object can be deleted at once and its slot is free
    // again. m_state does not keep it.
    release(slot);
}

WRect WmfSurface::clipBox() const
{
    // The clip is not tracked while recording; the huge rectangle, like rectVisible's true, keeps
    // callers from leaving out shapes.
    constexpr int kUnbounded = 1 << 30;
    return {-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};
}

bool WmfSurface::rectVisible(const WRect&) const
{
    return true;
}

// ---- file form

int WmfSurface::scaleFactor(const WRect& bounds) const
{
    std::int64_t largest = std::max({std::llabs(bounds.left), std::llabs(bounds.top),
                                     std::llabs(bounds.right), std::llabs(bounds.bottom)});
    for (std::size_t i = 0; i < m_words.size(); ++i)
        if (m_scaled[i])
            largest = std::max<std::int64_t>(largest, std::llabs(m_words[i]));
    // Rounds up: a largest value of 40000 gives 72766 / 32767 = 2, while 32767 still gives 1.
    return int(std::max<std::int64_t>(1, (largest + LIMIT - 1) / LIMIT));
}

std::optional<std::vector<std::uint8_t>> WmfSurface::placeableFile(const WRect& bounds) const
{
    const int k = scaleFactor(bounds);
    // The resolution shrinks with the coordinates, which keeps the picture's physical size. At 96
    // units per inch k = 2 gives 48; from k = 193 on it rounds to 0 and no file is made.
    const int unitsPerInch = roundDiv(m_lpi, k);
    if (unitsPerInch < 1)
        return std::nullopt;

    std::uint64_t totalWords = HEADER_WORDS + 3; // header and end record
    std::uint32_t maxRecord = 3;
    for (const Record& r : m_records) {
        // Three words of each record hold its 32-bit size and its function; the size counts words
        // and includes them.
        totalWords += 3 + std::uint64_t(r.count);
        maxRecord = std::max(maxRecord, 3 + r.count);
    }
    if (totalWords > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;

    std::vector<std::uint8_t> out;
    // The placeable header takes 22 bytes, ten words and the checksum, and is not part of
    // totalWords.
    out.reserve(22 + std::size_t(totalWords) * 2);
    const int header[10] = {int(PLACEABLE_KEY & 0xFFFF),
                            int(PLACEABLE_KEY >> 16),
                            0,
                            roundDiv(bounds.left, k),
                            roundDiv(bounds.top, k),
                            roundDiv(bounds.right, k),
                            roundDiv(bounds.bottom, k),
                            unitsPerInch,
                            0,
                            0};
    int checksum = 0;
    for (int w : header) {
        put16(out, w);
        // Masked because a negative bound would carry its sign bits into the checksum.
        checksum ^= w & 0xFFFF;
    }
    put16(out, checksum);

    put16(out, 1); // in memory
    put16(out, HEADER_WORDS);
    put16(out, 0x0300);
    put32(out, std::uint32_t(totalWords));
    put16(out, int(m_objectSlots));
    put32(out, maxRecord);
    put16(out, 0);
    for (const Record& r : m_records) {
        put32(out, 3 + r.count);
        put16(out, r.function);
        // Scaling happens on the way out and leaves the recording unchanged, so the same one can
        // be written again with other bounds.
        for (std::uint32_t i = r.first; i < r.first + r.count; ++i)
            put16(out, m_scaled[i] ? roundDiv(m_words[i], k) : m_words[i]);
    }
    put32(out, 3);
    put16(out, META_EOF);
    return out;
}
