#include "positioning/box_sizing.h"

#include "positioning/connect_style.h"
#include "positioning/shadow.h"

#include "model/address_slot.h"
#include "model/date_text.h"
#include "model/intl_settings.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wtextlayout.h"
#include "surface/surface.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>
#include <string_view>

namespace {

bool isFieldCode(int word)
{
    return word >= 0 || (word >= -AUTO_FIELD_COUNT && word <= -1);
}

std::uint16_t saturate16(long long value)
{
    return static_cast<std::uint16_t>(
        std::clamp<long long>(value, 0, std::numeric_limits<std::uint16_t>::max()));
}

// Walks an arrangement the way measuring and sizing read it: onField(zone, line, group, code) for
// every visible field code, onLine(zone, line) when a line holding one is closed by AR_LINE_END.
// `line` counts those lines within the zone. A line still open at a zone end is dropped (it adds
// nothing); words after the fifth zone end are ignored. A hidden field is skipped with its marker.
template <class OnField, class OnLine>
void walkArrangement(const std::vector<std::int16_t>& words, OnField&& onField, OnLine&& onLine)
{
    int zone = ZONE_ABOVE;
    int line = 0;
    int group = 0;
    int fields = 0;
    for (std::size_t i = 0; i < words.size() && zone < ZONE_COUNT; ++i) {
        const int word = words[i];
        if (word == AR_LINE_END) {
            if (fields > 0)
                onLine(zone, line++);
            group = 0;
            fields = 0;
        } else if (word == AR_ZONE_END) {
            ++zone;
            line = 0;
            group = 0;
            fields = 0;
        } else if (word == AR_NEXT_GROUP) {
            ++group;
        } else if (word == AR_HIDDEN) {
            if (i + 1 < words.size() && isFieldCode(words[i + 1]))
                ++i;
        } else if (isFieldCode(word)) {
            ++fields;
            onField(zone, line, group, word);
        }
    }
}

const WTextFormat& styleOf(const WTextLayout& text)
{
    static const WTextFormat s_default;
    const WTextFormat* format = text.formatIfAny();
    return format ? *format : s_default;
}

const WIntlSettings& intlOf(const TextPreferences& prefs)
{
    static const WIntlSettings s_default;
    return prefs.intl ? *prefs.intl : s_default;
}

// The value field `code` takes from the box: its text n or an automatic text; empty where it has
// none. The view lasts while the box's texts are unchanged.
std::string_view fieldValue(const WDiagElement& box, int code)
{
    if (code >= 0)
        return box.text(static_cast<std::size_t>(code));
    const std::size_t index = static_cast<std::size_t>(-code - 1);
    return index < box.m_autoTexts.size() ? std::string_view(box.m_autoTexts[index]) : std::string_view();
}

// Whether a field shows its value as it is, whatever the value: no date, prefix, suffix or cut.
bool showsValueAsIs(const WTextLayout& text)
{
    return text.m_fieldKind != FK_DATE && text.m_prefix.empty() && text.m_suffix.empty() &&
           !((text.m_options & TL_AUTO_WIDTH) && text.m_maxChars != 0);
}

// The text the field shows: a view of the box's own text where the field adds and cuts nothing,
// else the text built in `buffer` (reused, so that sizing a chart does not allocate per field). The
// view lasts while the box's texts and the buffer are unchanged.
std::string_view fieldText(std::string& buffer, const WDiagElement& box, int code, const WTextLayout& text,
                           const TextPreferences& prefs)
{
    std::string_view value = fieldValue(box, code);
    buffer.clear();
    if (value.empty()) {
        if (text.m_options & TL_SHOW_PREFIX_EMPTY)
            buffer = text.m_prefix;
        if (text.m_options & TL_SHOW_SUFFIX_EMPTY)
            buffer += text.m_suffix;
        return buffer;
    }
    const bool isDate = text.m_fieldKind == FK_DATE;
    std::string date;
    if (isDate) {
        date = FormatDateText(value, text.m_formatCode, intlOf(prefs), prefs.dateFormat);
        value = date;
    }
    const std::size_t limit = text.m_maxChars;
    const bool cut = (text.m_options & TL_AUTO_WIDTH) && limit != 0 && value.size() > limit;
    const bool mark = cut && (text.m_options & TL_MARK_TRUNCATED);
    const bool keepEnd = text.m_options & TL_TRUNCATE_START;
    if (cut)
        value = keepEnd ? value.substr(value.size() - limit) : value.substr(0, limit);
    if (!isDate && !mark && text.m_prefix.empty() && text.m_suffix.empty())
        return value;
    buffer += text.m_prefix;
    if (mark && keepEnd)
        buffer += "...";
    buffer += value;
    if (mark && !keepEnd)
        buffer += "...";
    buffer += text.m_suffix;
    return buffer;
}

void selectTextFont(Surface& surface, const WTextFormat& format)
{
    surface.setFont(format.fontRequest(static_cast<unsigned>(surface.lpi())));
}

// Selects the fonts of one measuring walk, skipping a style whose font request equals the one
// selected last: the request is the stored font and point size at the surface's scale, and nothing
// else selects fonts on the surface during the walk, so the surface ends in the same state. A walk
// selects either styles or (through a context's cache) font kinds, never both.
class FontSelection {
public:
    explicit FontSelection(Surface& surface) : m_surface(surface) {}

    void select(const WTextFormat& format);
    // Font kind `kind`, whose request is `request`: styles of one kind select the same font.
    void select(int kind, const WLogFont& request)
    {
        if (kind == m_lastKind)
            return;
        m_surface.setFont(request);
        m_lastKind = kind;
    }

private:
    Surface& m_surface;
    const WTextFormat* m_last = nullptr;
    int m_lastKind = -1;
};

// Whether the layout lets the texts of `zone` run out to the body's outer edges.
bool pushesOut(const WLayout& layout, int zone)
{
    return (zone == ZONE_ABOVE && (layout.m_sizeFlags & SZ_PUSH_ABOVE)) ||
           (zone == ZONE_BELOW && (layout.m_sizeFlags & SZ_PUSH_BELOW));
}

// A box side is held at 2^28 logical units while it is worked out: the coordinate bound cuts any
// chart holding a larger box before placement, and a line's sums (a centre group and twice the
// wider side group) of held widths stay inside int.
constexpr long long SIZE_HELD = 1LL << 28;

int heldSize(long long v)
{
    return static_cast<int>(std::clamp(v, -SIZE_HELD, SIZE_HELD));
}

} // namespace

// The measures of a layout that sizing a box reads, with the counted lines of its arrangement, and
// the font kinds of text styles, each worked out at the first box that needs them and kept for the
// rest of the recalculation (the layouts and styles do not change during one). Boxes of a chart's
// few layouts come in any order, so a box finds its layout's entry by hashing the layout's address.
class SizingCache {
public:
    // A field that can change a width (one with a text layout in a group that takes room), with
    // what measuring it reads of its text layout.
    struct ArrangedField {
        int group;
        int code;
        const WTextLayout* text;
        int font;              // the font kind of the text's style; -1 where no cache keeps kinds
        bool asIs;             // showsValueAsIs(*text)
        long long manualWidth; // Before + Text + After in logical units, for a manual-width field

        ArrangedField(int g, int c, const WTextLayout& t, int kind, int lpi)
            : group(g), code(c), text(&t), font(kind), asIs(showsValueAsIs(t)),
              manualWidth(!(t.m_options & TL_AUTO_WIDTH)
                              ? static_cast<long long>(measureToLogical(t.m_widths[TW_BEFORE], lpi)) +
                                    measureToLogical(t.m_widths[TW_TEXT], lpi) +
                                    measureToLogical(t.m_widths[TW_AFTER], lpi)
                              : 0)
        {
        }
    };
    // A line walkArrangement counts that holds such fields: fields[begin, end) of the measures.
    struct ArrangedLine {
        int zone;
        int line;
        std::uint32_t begin;
        std::uint32_t end;
        int onlyGroup; // the group all its fields are in, -1 where they are in several
        bool pushed;   // in the Above or Below zone of a layout that pushes that zone's texts out
    };
    // Logical units; the fields and lines only where the cache keeps them.
    struct LayoutMeasures {
        int hOut; // the border and the left and right margins, twice the border counted
        int vOut; // the same with the top and bottom margins
        int topMiddle;
        int bottomMiddle;
        WSize minimum;
        std::vector<ArrangedField> fields;
        std::vector<ArrangedLine> lines;

        LayoutMeasures(const WLayout& layout, int lpi)
            : topMiddle(layoutMeasure(layout, M_TOP_MIDDLE, lpi)),
              bottomMiddle(layoutMeasure(layout, M_BOTTOM_MIDDLE, lpi)), minimum(minimumSize(layout, lpi))
        {
            const BodyInsets in = BodyInsets::of(layout, lpi);
            hOut = in.left + in.right + 2 * in.border;
            vOut = in.top + in.bottom + 2 * in.border;
        }
    };

    const LayoutMeasures& of(const WLayout& layout, int lpi)
    {
        if (!m_slots.empty()) {
            const std::size_t mask = m_slots.size() - 1;
            for (std::size_t s = hashOf(&layout) & mask; m_slots[s] != 0; s = (s + 1) & mask) {
                const auto& [key, measures] = m_layouts[m_slots[s] - 1];
                if (key == &layout)
                    return measures;
            }
        }
        return add(layout, lpi);
    }

    // The font request of kind `kind` at the scale its styles were sorted at.
    const WLogFont& request(int kind) const { return m_kinds[static_cast<std::size_t>(kind)].request; }

private:
    // Styles of one point size and stored font are of one kind.
    struct FontKind {
        std::uint16_t pointSize;
        WLogFont logFont;
        WLogFont request;
    };

    static void dropFrom(std::vector<ArrangedField>& fields, std::size_t from)
    {
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(from), fields.end());
    }

    static std::size_t hashOf(const WLayout* layout) { return AddressSlot(layout, 32); }

    void insertSlot(std::size_t entry)
    {
        const std::size_t mask = m_slots.size() - 1;
        std::size_t s = hashOf(m_layouts[entry].first) & mask;
        while (m_slots[s] != 0)
            s = (s + 1) & mask;
        m_slots[s] = static_cast<std::uint32_t>(entry + 1);
    }

    const LayoutMeasures& add(const WLayout& layout, int lpi)
    {
        LayoutMeasures m(layout, lpi);
        if (layout.m_arrangement) {
            // The fields of the line being walked start at fields[open]; a line still open at its
            // zone's end adds nothing, so its fields are dropped.
            std::size_t open = 0;
            int openZone = ZONE_ABOVE;
            walkArrangement(
                *layout.m_arrangement,
                [&](int zone, int, int group, int code) {
                    if (zone != openZone) {
                        dropFrom(m.fields, open);
                        openZone = zone;
                    }
                    if (group > GROUP_RIGHT)
                        return;
                    if (const WTextLayout* text = layout.fieldLayout(code))
                        m.fields.emplace_back(group, code, *text, kindOf(styleOf(*text), lpi), lpi);
                },
                [&](int zone, int line) {
                    // A line without such fields is 0 wide, which widens no box.
                    if (open == m.fields.size())
                        return;
                    const auto begin = m.fields.begin() + static_cast<std::ptrdiff_t>(open);
                    const int group = begin->group;
                    const bool one = std::all_of(begin, m.fields.end(),
                                                 [&](const ArrangedField& f) { return f.group == group; });
                    m.lines.push_back({zone, line, static_cast<std::uint32_t>(open),
                                       static_cast<std::uint32_t>(m.fields.size()), one ? group : -1,
                                       pushesOut(layout, zone)});
                    open = m.fields.size();
                });
            dropFrom(m.fields, open);
        }
        m_layouts.emplace_back(&layout, std::move(m));
        // At most half the slots are taken, so a probe ends soon at a free one.
        if (2 * m_layouts.size() > m_slots.size()) {
            m_slots.assign(std::max<std::size_t>(16, std::bit_ceil(4 * m_layouts.size())), 0);
            for (std::size_t i = 0; i < m_layouts.size(); ++i)
                insertSlot(i);
        } else {
            insertSlot(m_layouts.size() - 1);
        }
        return m_layouts.back().second;
    }

    int kindOf(const WTextFormat& format, int lpi)
    {
        const auto same = [&](const FontKind& k) {
            return k.pointSize == format.pointSize() && k.logFont == format.logFont();
        };
        const auto found = std::find_if(m_kinds.begin(), m_kinds.end(), same);
        if (found != m_kinds.end())
            return static_cast<int>(found - m_kinds.begin());
        m_kinds.push_back(
            {format.pointSize(), format.logFont(), format.fontRequest(static_cast<unsigned>(lpi))});
        return static_cast<int>(m_kinds.size()) - 1;
    }

    std::vector<std::pair<const WLayout*, LayoutMeasures>> m_layouts;
    // Open addressing over the layouts: an entry's index + 1, 0 for a free slot; a power of two.
    std::vector<std::uint32_t> m_slots;
    std::vector<FontKind> m_kinds;
};

namespace {

void FontSelection::select(const WTextFormat& format)
{
    if (m_last && (m_last == &format ||
                   (m_last->pointSize() == format.pointSize() && m_last->logFont() == format.logFont())))
        return;
    selectTextFont(m_surface, format);
    m_last = &format;
}

// What one measuring walk over a box's fields shares: the fonts it selected and the buffer for
// built texts.
struct FieldMeasurer {
    explicit FieldMeasurer(const SizingContext& context) : ctx(context), fonts(*context.surface) {}

    const SizingContext& ctx;
    FontSelection fonts;
    std::string buffer;

    // Adds one field to the width of its group.
    void addToGroup(GroupWidth& group, const WDiagElement& box, const SizingCache::ArrangedField& f)
    {
        const WTextLayout& text = *f.text;
        if (!(text.m_options & TL_AUTO_WIDTH)) {
            group.width = heldSize(static_cast<long long>(group.width) + group.gap + f.manualWidth);
            group.gap = 0;
            return;
        }
        const std::string_view shown =
            f.asIs ? fieldValue(box, f.code) : fieldText(buffer, box, f.code, text, ctx.prefs);
        if (shown.empty())
            return;
        // Measuring needs no colour.
        if (f.font >= 0)
            fonts.select(f.font, ctx.cache->request(f.font));
        else
            fonts.select(styleOf(text));
        // The gap is measured with the text, not alone: a real font's widths need not add up.
        const WTextWidths w = ctx.surface->textWidths(shown, text.m_spaces);
        group.width = heldSize(static_cast<long long>(group.width) + group.gap + w.text);
        group.gap = w.withSpaces - w.text;
    }
};

using LineGroups = std::array<GroupWidth, 3>;

// Group widths of the counted lines for which wanted(zone, line) holds, handed to onLine(zone,
// line, groups), walking the arrangement afresh. Fields in groups beyond the right one take no room.
template <class Wanted, class OnLine>
void measureLines(const WDiagElement& box, const WLayout& layout, const SizingContext& ctx, Wanted&& wanted,
                  OnLine&& onLine)
{
    if (!layout.m_arrangement)
        return;
    LineGroups groups{};
    FieldMeasurer measurer(ctx);
    walkArrangement(
        *layout.m_arrangement,
        [&](int zone, int line, int group, int code) {
            if (group > GROUP_RIGHT || !wanted(zone, line))
                return;
            if (const WTextLayout* text = layout.fieldLayout(code))
                measurer.addToGroup(groups[static_cast<std::size_t>(group)], box,
                                    SizingCache::ArrangedField(group, code, *text, -1, ctx.lpi));
        },
        [&](int zone, int line) {
            if (wanted(zone, line))
                onLine(zone, line, groups);
            groups = {};
        });
}

// Width of one line from its three groups: a centre group stays centred, so it needs twice the
// wider side (the left group with its trailing gap, or the right group with the centre's gap).
int lineWidth(const LineGroups& g)
{
    int count = 0;
    for (const GroupWidth& group : g)
        count += group.width > 0 ? 1 : 0;
    if (count == 2 && g[GROUP_CENTER].width > 0)
        count = 3;
    switch (count) {
    case 0:
        return 0;
    case 1:
        return g[0].width + g[1].width + g[2].width;
    case 2:
        return g[GROUP_LEFT].width + g[GROUP_LEFT].gap + g[GROUP_RIGHT].width;
    default:
        return g[GROUP_CENTER].width + 2 * std::max(g[GROUP_LEFT].width + g[GROUP_LEFT].gap,
                                                    g[GROUP_RIGHT].width + g[GROUP_CENTER].gap);
    }
}

int band(const WDiagElement& box, int zone, std::size_t margin, int lpi)
{
    const WLayout* layout = box.layout();
    if (!layout || layout->m_zoneHeight[static_cast<std::size_t>(zone)] == 0)
        return 0;
    return layout->m_zoneHeight[static_cast<std::size_t>(zone)] + layoutMeasure(*layout, margin, lpi);
}

// a × b / c with a 64-bit product, truncating and held as a box side; c is never 0 (minimumSize).
int scaled(int a, int b, int c)
{
    return heldSize(static_cast<long long>(a) * b / c);
}

} // namespace

SizingContext SizingContext::on(Surface& surface, TextPreferences prefs)
{
    SizingContext c(&surface, surface.lpi(), prefs);
    c.cache = std::make_shared<SizingCache>();
    return c;
}

void selectTextStyle(Surface& surface, const WTextFormat& format)
{
    selectTextFont(surface, format);
    surface.setTextColour(format.color());
    surface.setBackMode(BackMode::Transparent);
}

void measureZones(WLayout& layout, Surface& surface)
{
    layout.m_zoneHeight.fill(0);
    layout.m_zoneLines.fill(0);
    layout.m_matchWidth = 0;
    layout.m_matchHeight = 0;
    if (!layout.m_arrangement)
        return;
    int ascent = 0;
    int descent = 0;
    int lastZone = ZONE_ABOVE;
    FontSelection fonts(surface);
    walkArrangement(
        *layout.m_arrangement,
        [&](int zone, int, int, int code) {
            if (zone != lastZone) { // an open line of the previous zone adds nothing
                ascent = descent = 0;
                lastZone = zone;
            }
            WTextLayout* text = layout.fieldLayout(code);
            if (!text)
                return;
            fonts.select(text->format());
            const WTextMetrics m = surface.textMetrics();
            text->m_ascent = saturate16(static_cast<long long>(m.ascent) + m.externalLeading);
            text->m_descent = saturate16(m.descent);
            ascent = std::max<int>(ascent, text->m_ascent);
            descent = std::max<int>(descent, text->m_descent);
        },
        [&](int zone, int) {
            const auto z = static_cast<std::size_t>(zone);
            ++layout.m_zoneLines[z];
            layout.m_zoneHeight[z] =
                saturate16(static_cast<long long>(layout.m_zoneHeight[z]) + ascent + descent);
            ascent = descent = 0;
        });
}

std::string displayText(const WDiagElement& box, int code, const TextPreferences& prefs)
{
    const WLayout* layout = box.layout();
    const WTextLayout* text = layout ? layout->fieldLayout(code) : nullptr;
    if (!text)
        return {};
    std::string buffer;
    return std::string(fieldText(buffer, box, code, *text, prefs));
}

GroupWidth groupWidth(const SizingContext& ctx, const WDiagElement& box, int zone, int line, int group)
{
    assert(ctx.surface && "measuring a group needs a surface");
    const WLayout* layout = box.layout();
    if (!layout || group < GROUP_LEFT || group > GROUP_RIGHT)
        return {};
    // Painting asks for a few groups of a box: the walk is not worth keeping.
    GroupWidth result;
    measureLines(
        box, *layout, ctx, [&](int z, int l) { return z == zone && l == line; },
        [&](int, int, const LineGroups& groups) { result = groups[static_cast<std::size_t>(group)]; });
    return result;
}

namespace {

// Whether line `line` of `zone` of a box with that layout is measured: a counted line, outside the
// Center zone of a box that encloses its subordinates.
bool measuredLine(const WLayout& layout, bool encloses, int zone, int line)
{
    return (zone != ZONE_CENTER || !encloses) && line < layout.m_zoneLines[static_cast<std::size_t>(zone)];
}

// The widest measured line of the box, at least 0; outside texts of a pushing layout may run out to
// the body's outer edges. The fields walkArrangement measures, in the same order, from the lines
// the cache found once for the layout. A line whose fields share one group is as wide as that
// group (lineWidth's case of at most one group that takes room).
int widestLine(const WDiagElement& box, const WLayout& layout, const SizingCache::LayoutMeasures& measures,
               bool encloses, const SizingContext& ctx)
{
    FieldMeasurer measurer(ctx);
    int width = 0;
    for (const SizingCache::ArrangedLine& l : measures.lines) {
        if (!measuredLine(layout, encloses, l.zone, l.line))
            continue;
        LineGroups groups{};
        for (std::uint32_t i = l.begin; i < l.end; ++i) {
            const SizingCache::ArrangedField& f = measures.fields[i];
            measurer.addToGroup(groups[static_cast<std::size_t>(f.group)], box, f);
        }
        const int w = l.onlyGroup >= 0 ? std::max(groups[static_cast<std::size_t>(l.onlyGroup)].width, 0)
                                       : lineWidth(groups);
        width = std::max(width, l.pushed ? w - measures.hOut : w);
    }
    return width;
}

// The body size from the widest line, as computeBoxSize describes.
WSize bodySize(const WLayout& layout, const SizingCache::LayoutMeasures& measures, int widest, bool encloses,
               WSize minimum)
{
    int width = std::max(widest, minimum.cx);
    int height = std::max(encloses ? 0 : static_cast<int>(layout.m_zoneHeight[ZONE_CENTER]), minimum.cy);
    const int topZone = layout.m_zoneHeight[ZONE_TOP];
    const int bottomZone = layout.m_zoneHeight[ZONE_BOTTOM];
    const int tb = topZone != 0 ? topZone + measures.topMiddle : 0;
    const int bb = bottomZone != 0 ? bottomZone + measures.bottomMiddle : 0;
    // Without a minimum height the Center zone stays in the middle of the body.
    if (minimum.cy == 0 && height != 0)
        height += 2 * std::max(tb, bb);
    else
        height += tb + bb;
    width += measures.hOut;
    height += measures.vOut;
    const WSize min = measures.minimum;
    width = std::max(width, min.cx);
    height = std::max(height, min.cy);
    if (layout.m_sizeFlags & SZ_FIXED_RATIO) {
        if (height < width)
            height = scaled(min.cy, width, min.cx);
        else
            width = scaled(min.cx, height, min.cy);
    }
    return {width, height};
}

} // namespace

WSize computeBoxSize(const WDiagElement& box, WSize minimum, const SizingContext& ctx)
{
    const WLayout* layout = box.layout();
    if (!layout)
        return {1, 1};
    const bool encloses = box.m_placeFlags & PF_ENCLOSES;
    if (ctx.cache) {
        const SizingCache::LayoutMeasures& measures = ctx.cache->of(*layout, ctx.lpi);
        return bodySize(*layout, measures,
                        ctx.surface ? widestLine(box, *layout, measures, encloses, ctx) : 0, encloses,
                        minimum);
    }
    const SizingCache::LayoutMeasures measures(*layout, ctx.lpi);
    int widest = 0;
    if (ctx.surface) {
        measureLines(
            box, *layout, ctx,
            [&](int zone, int line) { return measuredLine(*layout, encloses, zone, line); },
            [&](int zone, int, const LineGroups& groups) {
                const int w = lineWidth(groups);
                widest = std::max(widest, pushesOut(*layout, zone) ? w - measures.hOut : w);
            });
    }
    return bodySize(*layout, measures, widest, encloses, minimum);
}

WSize minimumSize(const WLayout& layout, int lpi)
{
    const int w = (layout.m_sizeFlags & SZ_AUTO_WIDTH) ? 0 : layoutMeasure(layout, M_MIN_WIDTH, lpi);
    const int h = (layout.m_sizeFlags & SZ_AUTO_HEIGHT) ? 0 : layoutMeasure(layout, M_MIN_HEIGHT, lpi);
    return {w == 0 ? 1 : w, h == 0 ? 1 : h};
}

int aboveBand(const WDiagElement& box, int lpi)
{
    return band(box, ZONE_ABOVE, M_ABOVE, lpi);
}

int belowBand(const WDiagElement& box, int lpi)
{
    return band(box, ZONE_BELOW, M_BELOW, lpi);
}

void applyBoxSize(WDiagElement& box, WSize size, int lpi)
{
    const WLayout* layout = box.layout();
    int w = size.cx;
    const int h = size.cy;
    if (layout && (layout->m_sizeFlags & SZ_FIXED_RATIO)) {
        const WSize min = minimumSize(*layout, lpi);
        w = scaled(min.cx, h, min.cy);
    }
    const int a = aboveBand(box, lpi);
    const int b = belowBand(box, lpi);
    box.m_boxRect = {0, 0, w, a + h + b};
    box.m_treeRect = box.m_boxRect;
    box.m_bodyRect = {0, a, w, a + h};
    box.m_linkRect = {};
}

WRect textRect(const WDiagElement& box, int lpi)
{
    WRect r = box.m_bodyRect;
    const WLayout* layout = box.layout();
    if (!layout)
        return r;
    const BodyInsets in = BodyInsets::of(*layout, lpi);
    r.left += in.border + in.left;
    r.right -= in.border + in.right;
    r.top += in.border + in.top;
    r.bottom -= in.border + in.bottom;
    if (const int top = layout->m_zoneHeight[ZONE_TOP]; top != 0)
        r.top += top + layoutMeasure(*layout, M_TOP_MIDDLE, lpi);
    if (const int bottom = layout->m_zoneHeight[ZONE_BOTTOM]; bottom != 0)
        r.bottom -= bottom + layoutMeasure(*layout, M_BOTTOM_MIDDLE, lpi);
    return r;
}

WRect sizeAround(WDiagElement& box, const WRect& content, const SizingContext& ctx)
{
    assert(ctx.surface && "sizing around a rectangle measures text");
    if (WLayout* layout = box.layout())
        measureZones(*layout, *ctx.surface);
    applyBoxSize(box, computeBoxSize(box, {content.width(), content.height()}, ctx), ctx.lpi);
    const WRect t = textRect(box, ctx.lpi);
    const int dx = (content.width() - t.width()) / 2 + content.left - t.left;
    const int dy = (content.height() - t.height()) / 2 + content.top - t.top;
    box.m_bodyRect.offset(dx, dy);
    box.m_boxRect.offset(dx, dy);
    box.m_boxRect = unite(box.m_boxRect, shadowRect(box, ctx.lpi));
    return box.m_boxRect;
}
