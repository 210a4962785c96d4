#pragma once
#include "model/geometry.h"

#include <memory>
#include <string>

class Surface;
class WDiagElement;
class WLayout;
class WTextFormat;
struct WIntlSettings;

// Box sizing: the size of a box body from its texts and layout, the Above and Below bands, the
// text a field shows, and the per-layout zone heights. All results are logical units, box-local
// (the body's left edge at x = 0, the box's top at y = 0). The arithmetic is carried over exactly:
// every division truncates toward zero; do not round.
//
// Nothing here keeps state between calls: the per-run inputs (the surface, whose lpi() is the
// scale, and the preferences) are passed in. Measuring selects fonts on the surface (only fonts: no
// colour or mode; a field whose font request equals the previous field's selects none) and leaves
// the last one selected.

// Preferences that change what a field shows.
struct TextPreferences {
    const WIntlSettings* intl = nullptr; // date texts; null: the defaults of WIntlSettings
    int dateFormat = 1;                  // the DateFormat preference: style of date fields with style 0
};

class SizingCache;

// What sizing a box needs for one recalculation.
struct SizingContext {
    SizingContext() = default;
    SizingContext(Surface* s, int scale, TextPreferences preferences)
        : surface(s), lpi(scale), prefs(preferences)
    {
    }

    Surface* surface = nullptr; // null: text is not measured (only the minimum is honoured)
    int lpi = 96;               // logical units per inch; the surface's lpi() when there is one
    TextPreferences prefs;
    // What sizing works out once per layout and per text style (measures in logical units, the
    // fields of the counted lines, font kinds and requests), shared by the copies of this context;
    // null: worked out for every box. A context made by on() has one, so it serves one
    // recalculation: its layouts and styles must not change while it is in use.
    std::shared_ptr<SizingCache> cache;

    static SizingContext on(Surface& surface, TextPreferences prefs = {});
    SizingContext withoutSurface() const
    {
        SizingContext c(nullptr, lpi, prefs);
        c.cache = cache;
        return c;
    }
};

// Fills m_zoneHeight and m_zoneLines of the layout from the fonts of its arranged fields and clears
// m_matchWidth and m_matchHeight; sets m_ascent (ascent + external leading) and m_descent of every
// measured text layout, creating a default text style for a field that has none. A line counts only
// when it holds a visible field and is closed by AR_LINE_END; hidden fields and field codes without
// a text layout are not measured. No arrangement: everything 0. Heights saturate at 65535.
void measureZones(WLayout& layout, Surface& surface);

// Selects a text style on the surface for drawing: font height
// -((points × lpi + 36) / 72), the style's colour as text colour, transparent background.
void selectTextStyle(Surface& surface, const WTextFormat& format);

// The text field `code` shows in the box: code >= 0 the box's text n (empty when it has fewer),
// code -1..-4 the automatic text -code - 1; a date field (kind 21) formatted with FormatDateText in
// its m_formatCode (0: prefs.dateFormat); with automatic width and m_maxChars > 0 a longer value
// cut to m_maxChars bytes (the last ones with TL_TRUNCATE_START), "..." before or after it with
// TL_MARK_TRUNCATED; then prefix + value + suffix. An empty value shows the prefix and suffix only
// where TL_SHOW_PREFIX_EMPTY / TL_SHOW_SUFFIX_EMPTY ask. Empty for a box without layout or a code
// without a text layout.
std::string displayText(const WDiagElement& box, int code, const TextPreferences& prefs);

// Width of one group (0 left, 1 centre, 2 right) of counted line `line` of `zone`, and the gap the
// last non-empty automatic field leaves after it (the extent of its m_spaces spaces), which is not
// part of the width. Manual-width fields add Before + Text + After unmeasured and reset the gap;
// an empty automatic field adds nothing. {0, 0} for a line, zone or group that does not exist.
// Needs ctx.surface.
struct GroupWidth {
    int width = 0;
    int gap = 0;
    friend bool operator==(const GroupWidth&, const GroupWidth&) = default;
};
GroupWidth groupWidth(const SizingContext& ctx, const WDiagElement& box, int zone, int line, int group);

// The body size (W, H) of a box with its current texts, at least `minimum` before the margins are
// added and at least minimumSize() after. The zone heights must have been measured. Without a
// surface no text is measured. A box that encloses its subordinates (PF_ENCLOSES) measures no
// Center text and takes its height from the minimum. A box without layout gets (1, 1).
WSize computeBoxSize(const WDiagElement& box, WSize minimum, const SizingContext& ctx);

// The layout's minimum body size: 0 with SZ_AUTO_WIDTH / SZ_AUTO_HEIGHT, else M_MIN_WIDTH /
// M_MIN_HEIGHT; each 0 then becomes 1, so fixed-ratio divisions never divide by zero.
WSize minimumSize(const WLayout& layout, int lpi);

// Writes m_bodyRect = (0, A, W, A + H), m_boxRect = m_treeRect = (0, 0, W, A + H + B) and an empty
// m_linkRect, where A and B are the Above and Below bands. With SZ_FIXED_RATIO the width is derived
// from the height (W = minW × H / minH), so a matched height carries the width with it. Without a
// layout the bands are 0 and the size is used as given.
void applyBoxSize(WDiagElement& box, WSize size, int lpi);

// Above band A = zone height + M_ABOVE when the Above zone has a height, else 0; Below band B the
// same with M_BELOW. 0 without layout.
int aboveBand(const WDiagElement& box, int lpi);
int belowBand(const WDiagElement& box, int lpi);

// The rectangle inside the body that holds the Center zone: the body shrunk by the border and the
// margins, and by the Top and Bottom zones with their middle margins where those have a height.
// May be inverted (right < left) for a body smaller than its margins. The body itself without layout.
WRect textRect(const WDiagElement& box, int lpi);

// Sizes the box (measuring its layout's zones first) so that its Center zone holds `content`,
// moves it so its textRect is centred on content, computes its shadow rectangle, widens m_boxRect
// to include the shadow and returns that extent. Needs ctx.surface and a layout (without one the
// box is sized around content itself).
WRect sizeAround(WDiagElement& box, const WRect& content, const SizingContext& ctx);
