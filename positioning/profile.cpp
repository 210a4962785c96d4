#include "positioning/profile.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// Sums of a coordinate and a shift are taken in 64 bits before holding: span ends lie at
// ±PROFILE_LIMIT, so a large shift would overflow an int.
int held(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, -PROFILE_LIMIT, PROFILE_LIMIT));
}

// A value moved across the axis, or a line's coordinate worked in 64 bits, saturating at the int
// range instead of wrapping (only charts of absurd size come near it).
int narrowed(std::int64_t v)
{
    return int(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
int movedValue(int value, int shift)
{
    return narrowed(std::int64_t(value) + shift);
}

// Index of the first span ending at or after s.
std::size_t firstEndingFrom(const std::vector<Span>& spans, int s)
{
    const auto it =
        std::lower_bound(spans.begin(), spans.end(), s, [](const Span& span, int x) { return span.end < x; });
    return static_cast<std::size_t>(it - spans.begin());
}

} // namespace

Profile::Profile(ProfileSide side, ProfileAxis axis) : m_side(side), m_axis(axis)
{
    reset(-1, 0);
}

void Profile::reset(int owner, int offset)
{
    m_spans.clear();
    m_spans.push_back({-PROFILE_LIMIT, PROFILE_LIMIT, emptyValue(), -1});
    m_owner = owner;
    m_offset = offset;
    m_thickness = 1;
}

void Profile::setLineWidth(int logicalWidth)
{
    m_thickness = logicalWidth == 0 ? 1 : (logicalWidth + 1) / 2;
}

void Profile::insertSpan(int start, int end, int value)
{
    int s = held(std::int64_t(start) + m_offset);
    int e = held(std::int64_t(end) + m_offset);
    if (s > e)
        std::swap(s, e);
    if (m_spans.size() == 1 && s > -PROFILE_LIMIT && e < PROFILE_LIMIT) {
        // Into an empty profile (a box alone): the span between two empty ones, as insertAt would
        // leave it, without shifting the list twice.
        if (isBetter(value, m_spans.front().value)) {
            const Span empty = m_spans.front();
            m_spans.front().end = s;
            m_spans.push_back({s, e, value, m_owner});
            m_spans.push_back({e, empty.end, empty.value, empty.owner});
        }
        return;
    }
    insertAt(m_spans, firstEndingFrom(m_spans, s), s, e, value);
}

std::size_t Profile::insertAt(std::vector<Span>& sp, std::size_t k, int s, int e, int value)
{
    while (sp[k].end < s)
        ++k;
    if (s == e) {
        // A single point. k is the span ending at s (s a break point) or the one holding s inside.
        const Span here = sp[k];
        if (here.start < s && s < here.end) {
            if (!isBetter(value, here.value))
                return k;
            sp.insert(sp.begin() + static_cast<std::ptrdiff_t>(k) + 1,
                      {Span{s, s, value, m_owner}, Span{s, here.end, here.value, here.owner}});
            sp[k].end = s;
            return k;
        }
        // Break point: an existing point span at s is compared; otherwise a new point span is
        // entered only where it beats both spans meeting at s.
        std::size_t after = k + 1;
        if (here.end == s && here.start == s) {
            if (isBetter(value, sp[k].value)) {
                sp[k].value = value;
                sp[k].owner = m_owner;
                joinAround(sp, k, k);
            }
            return k;
        }
        if (after < sp.size() && sp[after].start == s && sp[after].end == s) {
            if (isBetter(value, sp[after].value)) {
                sp[after].value = value;
                sp[after].owner = m_owner;
                joinAround(sp, after, after);
            }
            return k;
        }
        const bool beatsLeft = here.end != s || isBetter(value, here.value);
        const bool beatsRight = after >= sp.size() || isBetter(value, sp[after].value);
        if (here.end == s && beatsLeft && beatsRight)
            sp.insert(sp.begin() + static_cast<std::ptrdiff_t>(after), Span{s, s, value, m_owner});
        else if (here.start == s && here.end > s && isBetter(value, here.value))
            sp.insert(sp.begin() + static_cast<std::ptrdiff_t>(k), Span{s, s, value, m_owner});
        return k;
    }
    // Nothing to do when no span inside [s, e] would take the value (splitting and joining again
    // would give back the same spans).
    bool improves = false;
    for (std::size_t j = k; j < sp.size() && sp[j].start <= e; ++j) {
        const bool inside = sp[j].start == sp[j].end ? sp[j].start >= s : sp[j].end > s && sp[j].start < e;
        if (inside && isBetter(value, sp[j].value)) {
            improves = true;
            break;
        }
    }
    if (!improves)
        return k;
    // Split at s and at e where they fall inside a span.
    if (sp[k].start < s && s < sp[k].end) {
        Span right = sp[k];
        right.start = s;
        sp[k].end = s;
        sp.insert(sp.begin() + static_cast<std::ptrdiff_t>(k) + 1, right);
    }
    // first: the first span lying inside [s, e]; a positive span ending at s only touches it.
    std::size_t first = k;
    if (sp[first].end == s && sp[first].start < s)
        ++first;
    std::size_t last = first;
    while (last < sp.size()) {
        Span& span = sp[last];
        if (span.start > e || (span.start == e && span.end > e))
            break;
        if (span.end > e) {
            Span right = span;
            right.start = e;
            span.end = e;
            sp.insert(sp.begin() + static_cast<std::ptrdiff_t>(last) + 1, right);
        }
        if (isBetter(value, sp[last].value)) {
            sp[last].value = value;
            sp[last].owner = m_owner;
        }
        ++last;
    }
    if (last > first)
        joinAround(sp, first, last - 1);
    return first > 0 ? first - 1 : 0;
}

void Profile::joinAround(std::vector<Span>& sp, std::size_t first, std::size_t last)
{
    std::size_t lo = first > 0 ? first - 1 : 0;
    std::size_t hi = std::min(last + 1, sp.size() - 1);
    std::size_t out = lo;
    for (std::size_t i = lo + 1; i <= hi; ++i) {
        if (sp[i].value == sp[out].value && sp[i].owner == sp[out].owner)
            sp[out].end = sp[i].end;
        else
            sp[++out] = sp[i];
    }
    if (out < hi)
        sp.erase(sp.begin() + static_cast<std::ptrdiff_t>(out) + 1,
                 sp.begin() + static_cast<std::ptrdiff_t>(hi) + 1);
}

template <typename Enter>
void Profile::boxSpan(const WRect& r, Enter enter) const
{
    const bool max = m_side == ProfileSide::Max;
    if (m_axis == ProfileAxis::Rows)
        enter(r.top, r.bottom, max ? r.right : r.left);
    else
        enter(r.left, r.right, max ? r.bottom : r.top);
}

namespace {

// A line widened by a thickness, along the axis the spans run on and across it (the values), before
// it is moved towards a side. Worked in 64 bits: a line may run from one end of the coordinates to
// the other, and widening or quartering it must not wrap; every piece handed on lies between the
// widened ends, which are held at the int range.
//
// On a side, the line is one span when it keeps one value across the axis, else four quarter spans,
// each holding the value at that end of its quarter which lies further towards the side
// (truncating divisions throughout).
class LineShape {
public:
    LineShape(WPoint a, WPoint b, ProfileAxis axis, int thickness) : m_t(thickness)
    {
        std::int64_t loAlong = axis == ProfileAxis::Rows ? a.y : a.x;
        std::int64_t hiAlong = axis == ProfileAxis::Rows ? b.y : b.x;
        m_startValue = axis == ProfileAxis::Rows ? a.x : a.y;
        m_endValue = axis == ProfileAxis::Rows ? b.x : b.y;
        if (hiAlong < loAlong) {
            std::swap(loAlong, hiAlong);
            std::swap(m_startValue, m_endValue);
        }
        m_lo = loAlong - m_t;
        m_hi = hiAlong + m_t;
    }

    // One span on either side.
    bool whole() const { return m_startValue == m_endValue; }
    // Where the whole line lies along the axis.
    int lo() const { return narrowed(m_lo); }
    int hi() const { return narrowed(m_hi); }
    // The stretch of the whole line moved by offset along the axis, held at its ends.
    int heldLo(int offset) const { return held(m_lo + offset); }
    int heldHi(int offset) const { return held(m_hi + offset); }
    // Every quarter's end, 0 to 4.
    std::array<int, 5> quarterEnds() const
    {
        std::array<int, 5> ends;
        for (std::size_t k = 0; k < 5; ++k)
            ends[k] = narrowed(m_lo + std::int64_t(k) * (m_hi - m_lo) / 4);
        return ends;
    }
    // The value of the whole line on `side`.
    int wholeValue(ProfileSide side) const { return narrowed(m_startValue + towards(side)); }
    // Every quarter's value on `side`.
    std::array<int, 4> quarterValues(ProfileSide side) const
    {
        const bool up = rising(side);
        std::array<int, 4> values;
        for (int k = 0; k < 4; ++k)
            values[static_cast<std::size_t>(k)] = quarterValue(side, k, up);
        return values;
    }
    // The best of the quarter values on `side`.
    int bestOn(ProfileSide side) const
    {
        return narrowed((rising(side) ? m_endValue : m_startValue) + towards(side));
    }

private:
    // The quarter values run from the start value to the end value, the last being exactly it.
    int quarterValue(ProfileSide side, int k, bool up) const
    {
        const std::int64_t d = m_startValue - m_endValue;
        return narrowed(m_startValue + towards(side) - (k + (up ? 1 : 0)) * d / 4);
    }
    std::int64_t towards(ProfileSide side) const { return side == ProfileSide::Min ? -m_t : m_t; }
    // The end value lies further towards the side than the start value.
    bool rising(ProfileSide side) const
    {
        const int start = narrowed(m_startValue + towards(side));
        const int end = narrowed(m_endValue + towards(side));
        return side == ProfileSide::Min ? end < start : end > start;
    }

    std::int64_t m_t;
    std::int64_t m_lo = 0;
    std::int64_t m_hi = 0;
    std::int64_t m_startValue = 0;
    std::int64_t m_endValue = 0;
};

} // namespace

template <typename Enter, typename Covered>
void Profile::lineSpans(WPoint a, WPoint b, Enter enter, Covered covered) const
{
    const LineShape line(a, b, m_axis, m_thickness);
    if (line.whole()) {
        enter(line.lo(), line.hi(), line.wholeValue(m_side));
        return;
    }
    if (covered(line.heldLo(m_offset), line.heldHi(m_offset), line.bestOn(m_side)))
        return;
    const std::array<int, 5> ends = line.quarterEnds();
    const std::array<int, 4> values = line.quarterValues(m_side);
    for (std::size_t k = 0; k < 4; ++k)
        enter(ends[k], ends[k + 1], values[k]);
}

void Profile::addBox(const WRect& r)
{
    boxSpan(r, [this](int s, int e, int v) { insertSpan(s, e, v); });
}

void Profile::addLine(WPoint a, WPoint b)
{
    lineSpans(
        a, b, [this](int s, int e, int v) { insertSpan(s, e, v); }, [](int, int, int) { return false; });
}

void Profile::gather(SpanBatch& batch, int start, int end, int value) const
{
    // A value no better than the empty one never changes a span.
    if (!isBetter(value, emptyValue()))
        return;
    int s = held(std::int64_t(start) + m_offset);
    int e = held(std::int64_t(end) + m_offset);
    if (s > e)
        std::swap(s, e);
    batch.m_pieces.push_back({s, e, value});
}

void Profile::gatherBox(SpanBatch& batch, const WRect& r) const
{
    boxSpan(r, [&](int s, int e, int v) { gather(batch, s, e, v); });
}

void Profile::gatherLine(SpanBatch& batch, WPoint a, WPoint b) const
{
    gatherLine(batch, a, b, batch.m_pieces.size());
}

void Profile::gatherLine(SpanBatch& batch, WPoint a, WPoint b, std::size_t coverFrom) const
{
    const std::vector<SpanBatch::Piece>& pieces = batch.m_pieces;
    const std::size_t coverTo = pieces.size();
    lineSpans(
        a, b, [&](int s, int e, int v) { gather(batch, s, e, v); },
        [&](int s, int e, int best) {
            for (std::size_t k = coverFrom; k < coverTo; ++k)
                if (pieces[k].start <= s && pieces[k].end >= e && !isBetter(best, pieces[k].value))
                    return true;
            return false;
        });
}

namespace {

// Orders the pieces of a fill by their start. They arrive in sorted runs (a line's quarters, a
// contour's spans), so small batches are sorted by insertion and larger ones by merging neighbouring
// runs, pass after pass, through `room`.
template <typename Piece>
void sortByStart(std::vector<Piece>& pieces, std::vector<Piece>& room)
{
    const std::size_t n = pieces.size();
    if (n <= 12) {
        for (std::size_t i = 1; i < n; ++i) {
            const Piece p = pieces[i];
            std::size_t j = i;
            for (; j > 0 && p.start < pieces[j - 1].start; --j)
                pieces[j] = pieces[j - 1];
            pieces[j] = p;
        }
        return;
    }
    const auto byStart = [](const Piece& a, const Piece& b) { return a.start < b.start; };
    room.resize(n);
    for (;;) {
        // One pass: each pair of neighbouring runs into one.
        std::size_t runs = 0;
        std::size_t i = 0;
        while (i < n) {
            std::size_t mid = i + 1;
            while (mid < n && pieces[mid - 1].start <= pieces[mid].start)
                ++mid;
            std::size_t end = mid < n ? mid + 1 : n;
            while (end < n && pieces[end - 1].start <= pieces[end].start)
                ++end;
            std::merge(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                       pieces.begin() + static_cast<std::ptrdiff_t>(mid),
                       pieces.begin() + static_cast<std::ptrdiff_t>(mid),
                       pieces.begin() + static_cast<std::ptrdiff_t>(end),
                       room.begin() + static_cast<std::ptrdiff_t>(i), byStart);
            ++runs;
            i = end;
        }
        pieces.swap(room);
        if (runs <= 1)
            return;
    }
}

struct KeepsMinima {
    static constexpr int empty = PROFILE_LIMIT;
    static bool better(int a, int b) { return a < b; }
    static int best(int a, int b) { return std::min(a, b); }
};
struct KeepsMaxima {
    static constexpr int empty = -PROFILE_LIMIT;
    static bool better(int a, int b) { return a > b; }
    static int best(int a, int b) { return std::max(a, b); }
};

// Writes a contour from left to right, as fill and merges find it: the value at each point where
// something starts or ends and the value of the stretch after it. A stretch of a new value starts a
// new span; a point span is kept only where the point beats the stretches on both sides (the value
// at a point is never worse than either, so anything else is held by a neighbour).
template <typename Side>
class SpanWriter {
public:
    SpanWriter(std::vector<Span>& out, int owner) : m_out(out), m_owner(owner) { out.clear(); }

    // At -PROFILE_LIMIT: the value there and of the stretch after it.
    void start(int point, int stretch)
    {
        if (Side::better(point, stretch))
            push(-PROFILE_LIMIT, point);
        m_runValue = stretch;
    }
    int runValue() const { return m_runValue; }
    // At x inside the axis, past the last one written.
    void at(int x, int point, int stretch)
    {
        if (Side::better(point, m_runValue) && Side::better(point, stretch)) {
            push(x, m_runValue);
            push(x, point, x);
        } else if (stretch == m_runValue) {
            return;
        } else {
            push(x, m_runValue);
        }
        m_runStart = x;
        m_runValue = stretch;
    }
    // Where a canonical list walked alone breaks (ListWalk::copyBefore), at x inside the axis: the
    // run ends there, the list's spans follow as they are, moved by the shifts (copied), and a run
    // of `stretch` starts where they end (resume).
    void endRun(int x)
    {
        push(x, m_runValue);
        m_runStart = x;
    }
    void copied(const Span& s, int alongShift, int valueShift)
    {
        const int value = s.value == Side::empty ? s.value : s.value + valueShift;
        push(s.end + alongShift, value, s.start + alongShift);
        m_runStart = s.end + alongShift;
    }
    void resume(int stretch) { m_runValue = stretch; }
    // At PROFILE_LIMIT: the value there.
    void finish(int point)
    {
        push(PROFILE_LIMIT, m_runValue);
        if (Side::better(point, m_runValue))
            push(PROFILE_LIMIT, point, PROFILE_LIMIT);
    }

private:
    void push(int end, int value) { push(end, value, m_runStart); }
    void push(int end, int value, int start)
    {
        m_out.push_back({start, end, value, value == Side::empty ? -1 : m_owner});
    }

    std::vector<Span>& m_out;
    int m_owner;
    int m_runStart = -PROFILE_LIMIT;
    int m_runValue = Side::empty;
};

// The spans that reset followed by inserting every piece with owner would give, into spans, in one
// sweep along the axis over pieces ordered by their start; valueOf(piece) is the value a piece holds
// here, the empty value for a piece left out. activeRoom is working storage kept by the caller.
//
// The spans are closed, so the value at a point where a piece starts or ends is the best of every
// piece holding it, and the value of the stretch up to the next such point the best of those
// reaching past it. insertSpan keeps one span per stretch of equal value and a point span only where
// a point beats the stretches on both sides (it is never worse than either).
template <typename Side, typename Piece, typename ValueOf>
void sweep(const std::vector<Piece>& pieces, std::vector<Piece>& activeRoom, ValueOf valueOf, int owner,
           std::vector<Span>& spans)
{
    const std::size_t n = pieces.size();
    // Room for every piece at once, kept from fill to fill (only ever grown, never cleared).
    if (activeRoom.size() < n)
        activeRoom.resize(n);
    Piece* const active = activeRoom.data();
    std::size_t count = 0;
    SpanWriter<Side> out(spans, owner);
    constexpr int NONE = std::numeric_limits<int>::max(); // beyond PROFILE_LIMIT
    // The active piece with the best value (the one reaching further among equals): a piece it
    // covers without being better changes nothing, and is passed over without a stop; and while it
    // is active, no other piece's end changes anything either, so the pieces that end before it
    // stay among the active ones until it ends (nextEnd, or NONE with none active).
    int nextEnd = NONE;
    int topValue = Side::empty;
    int topEnd = std::numeric_limits<int>::min();
    std::size_t next = 0;
    int x = n > 0 ? pieces[0].start : NONE;
    const auto enterTop = [&](const Piece& a) {
        const int v = valueOf(a);
        if (Side::better(v, topValue) || (v == topValue && a.end > topEnd)) {
            topValue = v;
            topEnd = a.end;
        }
    };
    while (x != NONE) {
        int point = Side::empty;
        int stretch = Side::empty;
        if (x < nextEnd) {
            // The top piece reaches past x, so the active pieces hold runValue here and past it:
            // only the pieces starting here are looked at. Those of length 0 count for the point
            // only and are not kept.
            point = out.runValue();
            stretch = out.runValue();
            bool changes = false;
            for (; next < n && pieces[next].start == x; ++next) {
                const Piece& p = pieces[next];
                const int v = valueOf(p);
                if (v == Side::empty || (p.end <= topEnd && !Side::better(v, topValue)))
                    continue;
                changes = true;
                point = Side::best(point, v);
                if (p.end > x) {
                    stretch = Side::best(stretch, v);
                    enterTop(p);
                    active[count++] = p;
                }
            }
            if (!changes) {
                x = next < n ? std::min(pieces[next].start, nextEnd) : nextEnd;
                continue;
            }
            nextEnd = count > 0 ? topEnd : NONE;
        } else {
            for (; next < n && pieces[next].start == x; ++next) {
                const Piece& p = pieces[next];
                const int v = valueOf(p);
                if (v == Side::empty || (p.end <= topEnd && !Side::better(v, topValue)))
                    continue;
                active[count++] = p;
            }
            // The top piece ends here: the best of the others holding x or reaching past it.
            topValue = Side::empty;
            topEnd = std::numeric_limits<int>::min();
            std::size_t kept = 0;
            for (std::size_t k = 0; k < count; ++k) {
                const Piece a = active[k];
                if (a.end < x)
                    continue;
                const int v = valueOf(a);
                point = Side::best(point, v);
                if (a.end > x) {
                    stretch = Side::best(stretch, v);
                    enterTop(a);
                    active[kept++] = a;
                }
            }
            count = kept;
            nextEnd = kept > 0 ? topEnd : NONE;
        }
        if (x == -PROFILE_LIMIT) {
            out.start(point, stretch);
        } else if (x == PROFILE_LIMIT) {
            out.finish(point);
            return;
        } else {
            out.at(x, point, stretch);
        }
        x = next < n ? std::min(pieces[next].start, nextEnd) : nextEnd;
    }
    out.finish(Side::empty);
}

} // namespace

void Profile::fill(SpanBatch& batch)
{
    sortByStart(batch.m_pieces, batch.m_room);
    if (m_side == ProfileSide::Min)
        fillAs<KeepsMinima>(batch);
    else
        fillAs<KeepsMaxima>(batch);
    batch.m_pieces.clear();
}

template <typename Side>
void Profile::fillAs(SpanBatch& batch)
{
    sweep<Side>(
        batch.m_pieces, batch.m_active, [](const SpanBatch::Piece& p) { return p.value; }, m_owner, m_spans);
}

ProfilePair::ProfilePair(Profile& least, Profile& most) : m_least(least), m_most(most)
{
    assert(least.side() == ProfileSide::Min && most.side() == ProfileSide::Max);
    assert(least.axis() == most.axis() && least.offset() == most.offset() &&
           least.thickness() == most.thickness());
}

void ProfilePair::setLineWidth(int logicalWidth)
{
    m_least.setLineWidth(logicalWidth);
    m_most.setLineWidth(logicalWidth);
}

// Inline: every piece of a paired fill, box or line quarter, passes through here.
inline void ProfilePair::gather(SpanPairBatch& batch, int start, int end, int least, int most) const
{
    // A value no better than a side's empty one never changes a span there.
    if (!m_least.isBetter(least, KeepsMinima::empty))
        least = KeepsMinima::empty;
    if (!m_most.isBetter(most, KeepsMaxima::empty))
        most = KeepsMaxima::empty;
    if (least == KeepsMinima::empty && most == KeepsMaxima::empty)
        return;
    int s = held(std::int64_t(start) + m_least.m_offset);
    int e = held(std::int64_t(end) + m_least.m_offset);
    if (s > e)
        std::swap(s, e);
    batch.m_pieces.push_back({s, e, least, most});
}

void ProfilePair::gatherBox(SpanPairBatch& batch, const WRect& r) const
{
    if (m_least.m_axis == ProfileAxis::Rows)
        gather(batch, r.top, r.bottom, r.left, r.right);
    else
        gather(batch, r.left, r.right, r.top, r.bottom);
}

void ProfilePair::gatherLine(SpanPairBatch& batch, WPoint a, WPoint b) const
{
    gatherLine(batch, a, b, batch.m_pieces.size());
}

void ProfilePair::gatherLine(SpanPairBatch& batch, WPoint a, WPoint b, std::size_t coverFrom) const
{
    const std::vector<SpanPairBatch::Piece>& pieces = batch.m_pieces;
    const std::size_t coverTo = pieces.size();
    const LineShape line(a, b, m_least.m_axis, m_least.m_thickness);
    if (line.whole()) {
        gather(batch, line.lo(), line.hi(), line.wholeValue(ProfileSide::Min),
               line.wholeValue(ProfileSide::Max));
        return;
    }
    // As Profile::gatherLine, each side looking at its own values of the pieces.
    const int s = line.heldLo(m_least.m_offset);
    const int e = line.heldHi(m_least.m_offset);
    const int bestLeast = line.bestOn(ProfileSide::Min);
    const int bestMost = line.bestOn(ProfileSide::Max);
    bool least = true;
    bool most = true;
    for (std::size_t k = coverFrom; k < coverTo && (least || most); ++k) {
        const SpanPairBatch::Piece& p = pieces[k];
        if (p.start > s || p.end < e)
            continue;
        if (p.least != KeepsMinima::empty && !KeepsMinima::better(bestLeast, p.least))
            least = false;
        if (p.most != KeepsMaxima::empty && !KeepsMaxima::better(bestMost, p.most))
            most = false;
    }
    if (!least && !most)
        return;
    const std::array<int, 5> ends = line.quarterEnds();
    std::array<int, 4> leastValues;
    leastValues.fill(KeepsMinima::empty);
    std::array<int, 4> mostValues;
    mostValues.fill(KeepsMaxima::empty);
    if (least)
        leastValues = line.quarterValues(ProfileSide::Min);
    if (most)
        mostValues = line.quarterValues(ProfileSide::Max);
    for (std::size_t k = 0; k < 4; ++k)
        gather(batch, ends[k], ends[k + 1], leastValues[k], mostValues[k]);
}

void ProfilePair::fill(SpanPairBatch& batch)
{
    sortByStart(batch.m_pieces, batch.m_room);
    sweep<KeepsMinima>(
        batch.m_pieces, batch.m_active, [](const SpanPairBatch::Piece& p) { return p.least; },
        m_least.m_owner, m_least.m_spans);
    sweep<KeepsMaxima>(
        batch.m_pieces, batch.m_active, [](const SpanPairBatch::Piece& p) { return p.most; }, m_most.m_owner,
        m_most.m_spans);
    batch.m_pieces.clear();
}

namespace {

// Walks a list of spans as fill or Profile::mergeContours leave them (canonical, one owner), moved by
// the shifts, from break point to break point.
//
// Merging needs the value at a break point only where one list holds a point span there: anywhere
// else the value at the point is the better of the stretches meeting there, which the merged
// stretches on both sides are each at least as good as, so it can never make a point span of the
// merge. The walk hands on the empty value for such points.
template <typename Side>
class ListWalk {
public:
    explicit ListWalk(const ContourRoom::Pending& list)
        : m_at(list.first), m_last(list.first + list.size - 1), m_along(list.alongShift),
          m_value(list.valueShift), m_canonical(list.canonical)
    {
        if (m_at->start == m_at->end) {
            m_startPoint = moved(*m_at);
            ++m_at;
        }
        enter();
    }

    // Spans in the list: the merge of two lists holds at most one more than both.
    std::size_t size() const { return static_cast<std::size_t>(m_last - m_at) + 1; }
    // The point span at the axis start, or the empty value.
    int startPoint() const { return m_startPoint; }
    int stretch() const { return m_stretch; }
    // Where the stretch ends; PROFILE_LIMIT for the last one.
    int nextBreak() const { return m_nextBreak; }
    // Steps over nextBreak() (< PROFILE_LIMIT) and returns the point span there, or the empty value.
    int advance()
    {
        ++m_at;
        int point = Side::empty;
        if (m_at->start == m_at->end) {
            point = moved(*m_at);
            ++m_at;
        }
        enter();
        return point;
    }
    // The point span at the axis end, or the empty value, once the last stretch is reached.
    int endPoint() const { return m_at < m_last ? moved(*m_last) : Side::empty; }

    // A canonical list walked alone comes out as it is: every break ends a stretch of a new value,
    // and every point span there beats both stretches, so the writer keeps each span.
    bool canonical() const { return m_canonical; }
    // Steps over nextBreak() (< PROFILE_LIMIT) and every break after it before limit at once, to the
    // first stretch reaching limit or beyond, and hands the writer the spans passed over.
    void copyBefore(int limit, SpanWriter<Side>& out)
    {
        out.endRun(m_nextBreak);
        const Span* s = m_at + 1;
        // A point span never ends a stretch; the last stretch (ending at PROFILE_LIMIT) reaches any limit.
        for (; s->start == s->end || (s->end != PROFILE_LIMIT && s->end + m_along < limit); ++s)
            out.copied(*s, m_along, m_value);
        m_at = s;
        enter();
        out.resume(m_stretch);
    }

private:
    int moved(const Span& s) const { return s.value == Side::empty ? s.value : s.value + m_value; }
    void enter()
    {
        m_stretch = moved(*m_at);
        m_nextBreak = m_at->end == PROFILE_LIMIT ? PROFILE_LIMIT : m_at->end + m_along;
    }

    const Span* m_at;
    const Span* m_last;
    int m_along;
    int m_value;
    bool m_canonical;
    int m_startPoint = Side::empty;
    int m_stretch = 0;
    int m_nextBreak = 0;
};

// The best of a and b at every point, canonical, into out (as fill writes it).
template <typename Side>
void mergeTwo(ListWalk<Side> a, ListWalk<Side> b, int owner, std::vector<Span>& list)
{
    list.reserve(a.size() + b.size() + 1);
    SpanWriter<Side> out(list, owner);
    out.start(Side::best(a.startPoint(), b.startPoint()), Side::best(a.stretch(), b.stretch()));
    // Break by break, the list breaking first steps. Where the other holds nothing up to its next
    // break, a canonical list's spans before it come out as they are.
    const auto stepAlone = [&](ListWalk<Side>& first, const ListWalk<Side>& other) {
        if (other.stretch() == Side::empty && first.canonical()) {
            first.copyBefore(other.nextBreak(), out);
            return;
        }
        const int x = first.nextBreak();
        const int point = first.advance();
        out.at(x, point, Side::best(first.stretch(), other.stretch()));
    };
    for (;;) {
        const int x = a.nextBreak();
        const int y = b.nextBreak();
        if (x < y) {
            stepAlone(a, b);
        } else if (y < x) {
            stepAlone(b, a);
        } else {
            if (x == PROFILE_LIMIT)
                break;
            const int point = Side::best(a.advance(), b.advance());
            out.at(x, point, Side::best(a.stretch(), b.stretch()));
        }
    }
    out.finish(Side::best(a.endPoint(), b.endPoint()));
}

} // namespace

bool Profile::movesInside(const MovedContour& part) const
{
    const std::vector<Span>& in = part.contour->m_spans;
    if (!isEmptyValue(in.front().value) || !isEmptyValue(in.back().value) || in.size() < 2)
        return in.size() == 1 && isEmptyValue(in.front().value);
    const auto inside = [](std::int64_t v) { return v > -PROFILE_LIMIT && v < PROFILE_LIMIT; };
    if (!inside(std::int64_t(in.front().end) + part.alongShift) ||
        !inside(std::int64_t(in.back().start) + part.alongShift))
        return false;
    const auto valuesStay = [&] {
        for (const Span& span : in)
            if (!isEmptyValue(span.value) && !inside(std::int64_t(span.value) + part.valueShift))
                return false;
        return true;
    };
    assert(!part.valuesInside || valuesStay());
    return part.valueShift == 0 || part.valuesInside || valuesStay();
}

void Profile::mergeContours(std::span<const MovedContour> parts, ContourRoom& room)
{
    if (parts.empty())
        return;
    if (m_side == ProfileSide::Min)
        mergeAs<KeepsMinima>(parts, room);
    else
        mergeAs<KeepsMaxima>(parts, room);
}

template <typename Side>
void Profile::mergeAs(std::span<const MovedContour> parts, ContourRoom& room)
{
    std::vector<ContourRoom::Pending>& pending = room.pending;
    std::vector<std::vector<Span>>& lists = room.lists;
    // Between merges every list is spare.
    std::vector<int>& spare = room.spare;
    const auto acquire = [&]() {
        if (spare.empty()) {
            lists.emplace_back();
            return static_cast<int>(lists.size() - 1);
        }
        const int l = spare.back();
        spare.pop_back();
        return l;
    };
    pending.clear();
    pending.push_back({m_spans.data(), m_spans.size(), 0, 0, -1, true});
    for (const MovedContour& part : parts) {
        const std::vector<Span>& in = part.contour->m_spans;
        if (in.size() == 1 && isEmptyValue(in.front().value))
            continue;
        if (movesInside(part)) {
            pending.push_back({in.data(), in.size(), part.alongShift, part.valueShift, -1, true});
            continue;
        }
        // Moved onto an axis end or beyond the values: entered span by span, which holds it there.
        Profile entered(m_side, m_axis);
        entered.reset(m_owner, 0);
        entered.insertProfile(*part.contour, part.alongShift, part.valueShift);
        const int l = acquire();
        lists[static_cast<std::size_t>(l)].swap(entered.m_spans);
        const std::vector<Span>& held = lists[static_cast<std::size_t>(l)];
        pending.push_back({held.data(), held.size(), 0, 0, l, false});
    }
    while (pending.size() > 1) {
        // The two shortest lists: merging short ones first keeps the walks short.
        std::size_t i = 0;
        std::size_t j = 1;
        if (pending[j].size < pending[i].size)
            std::swap(i, j);
        for (std::size_t k = 2; k < pending.size(); ++k) {
            if (pending[k].size < pending[i].size) {
                j = i;
                i = k;
            } else if (pending[k].size < pending[j].size) {
                j = k;
            }
        }
        const int out = acquire();
        std::vector<Span>& merged = lists[static_cast<std::size_t>(out)];
        mergeTwo(ListWalk<Side>(pending[i]), ListWalk<Side>(pending[j]), m_owner, merged);
        for (const std::size_t k : {i, j})
            if (pending[k].list >= 0)
                spare.push_back(pending[k].list);
        pending[std::min(i, j)] = {merged.data(), merged.size(), 0, 0, out, true};
        pending[std::max(i, j)] = pending.back();
        pending.pop_back();
    }
    if (const int l = pending.front().list; l >= 0) {
        m_spans.swap(lists[static_cast<std::size_t>(l)]);
        spare.push_back(l);
    }
}

void Profile::assignWithBox(const Profile& other, int alongShift, int valueShift, const WRect& box,
                            bool valuesInside)
{
    int start = 0;
    int end = 0;
    int value = 0;
    boxSpan(box, [&](int s, int e, int v) {
        start = s;
        end = e;
        value = v;
    });
    std::int64_t s = std::int64_t(start) + m_offset;
    std::int64_t e = std::int64_t(end) + m_offset;
    if (s > e)
        std::swap(s, e);
    // Walked together with the box as a list of its own, when both lie inside the axis; entered one
    // after the other otherwise, which holds them at its ends.
    if (other.m_side != m_side || s <= -PROFILE_LIMIT || e >= PROFILE_LIMIT ||
        !isBetter(value, emptyValue()) || !movesInside({&other, alongShift, valueShift, valuesInside})) {
        m_spans.assign(1, {-PROFILE_LIMIT, PROFILE_LIMIT, emptyValue(), -1});
        insertProfile(other, alongShift, valueShift);
        addBox(box);
        return;
    }
    const Span one[3] = {{-PROFILE_LIMIT, int(s), emptyValue(), -1},
                         {int(s), int(e), value, m_owner},
                         {int(e), PROFILE_LIMIT, emptyValue(), -1}};
    // other may be simplified or hold the spans of a second owner: it is walked break by break.
    const ContourRoom::Pending moved{
        other.m_spans.data(), other.m_spans.size(), alongShift, valueShift, -1, false};
    const ContourRoom::Pending alone{one, 3, 0, 0, -1, true};
    if (m_side == ProfileSide::Min)
        mergeTwo(ListWalk<KeepsMinima>(moved), ListWalk<KeepsMinima>(alone), m_owner, m_spans);
    else
        mergeTwo(ListWalk<KeepsMaxima>(moved), ListWalk<KeepsMaxima>(alone), m_owner, m_spans);
}

void Profile::simplify()
{
    std::vector<Span>& sp = m_spans;
    if (sp.size() < 3)
        return;
    std::size_t out = 0;
    for (std::size_t i = 1; i < sp.size(); ++i) {
        const bool gap = isEmptyValue(sp[i].value) && i + 1 < sp.size();
        if (gap) {
            // In 64 bits: a gap may run from one axis end to the other.
            const int mid = static_cast<int>((std::int64_t(sp[i + 1].start) - sp[out].end) / 2 + sp[out].end);
            sp[out].end = mid;
            sp[i + 1].start = mid;
            continue;
        }
        sp[++out] = sp[i];
    }
    sp.resize(out + 1);
}

void Profile::insertProfile(const Profile& other, int alongShift, int valueShift)
{
    // The same inserts as insertSpan one after the other, but into a list built front to back:
    // every span of this profile up to the insert's end (and one beyond, for joining) is moved over
    // first, so the insert only ever edits the tail and nothing is shifted.
    std::vector<Span>& out = m_scratch;
    out.clear();
    out.reserve(m_spans.size() + 2 * other.m_spans.size());
    std::size_t next = 0;
    std::size_t cursor = 0;
    for (const Span& span : other.m_spans) {
        if (other.isEmptyValue(span.value))
            continue;
        const int s = held(std::int64_t(span.start) + alongShift);
        const int e = held(std::int64_t(span.end) + alongShift);
        while (next < m_spans.size() && m_spans[next].start <= e)
            out.push_back(m_spans[next++]);
        if (next < m_spans.size())
            out.push_back(m_spans[next++]);
        cursor = insertAt(out, cursor, s, e, movedValue(span.value, valueShift));
    }
    out.insert(out.end(), m_spans.begin() + static_cast<std::ptrdiff_t>(next), m_spans.end());
    m_spans.swap(out);
}

int requiredShift(const Profile& acc, int& owner, int clearance, const Profile& fresh)
{
    std::vector<std::size_t> window;
    return requiredShift(acc, owner, clearance, fresh, window);
}

namespace {

// requiredShift over the non-empty spans of fresh, handed out in order by next(span).
template <typename Next>
int shiftOver(const Profile& acc, int& owner, int clearance, Next next, std::vector<std::size_t>& window)
{
    const std::vector<Span>& a = acc.spans();
    const bool anyOwner = owner < 0;
    const int wanted = owner;
    const auto counts = [&](const Span& s) {
        return !acc.isEmptyValue(s.value) && (anyOwner || s.owner == wanted);
    };
    int best = -PROFILE_LIMIT;
    // Sliding window over the acc spans meeting each widened fresh span: both window ends only move
    // forward. window[head..] keeps candidate indices with falling values; equal values stay, so
    // window[head] is the leftmost maximum, as the pairwise scan would find it first.
    window.clear();
    std::size_t head = 0;
    std::size_t lo = 0;
    std::size_t hi = 0; // next acc index to enter
    Span f;
    while (next(f)) {
        const long long ws = static_cast<long long>(f.start) - clearance;
        const long long we = static_cast<long long>(f.end) + clearance;
        while (hi < a.size() && a[hi].start <= we) {
            if (counts(a[hi])) {
                while (window.size() > head && a[window.back()].value < a[hi].value)
                    window.pop_back();
                window.push_back(hi);
            }
            ++hi;
        }
        while (lo < a.size() && a[lo].end < ws)
            ++lo;
        while (window.size() > head && window[head] < lo)
            ++head;
        if (window.size() == head)
            continue;
        const Span& top = a[window[head]];
        const long long diff = static_cast<long long>(top.value) - f.value;
        if (diff > best) {
            best = static_cast<int>(std::min<long long>(diff, PROFILE_LIMIT));
            owner = top.owner;
        }
    }
    return best;
}

} // namespace

int requiredShift(const Profile& acc, int& owner, int clearance, const Profile& fresh,
                  std::vector<std::size_t>& window)
{
    const Span* at = fresh.spans().data();
    const Span* const end = at + fresh.spans().size();
    const auto next = [&](Span& out) {
        for (; at < end; ++at) {
            if (!fresh.isEmptyValue(at->value)) {
                out = *at++;
                return true;
            }
        }
        return false;
    };
    return shiftOver(acc, owner, clearance, next, window);
}

int requiredShift(const Profile& acc, int& owner, int clearance, const ContourView& fresh,
                  std::vector<std::size_t>& window)
{
    ContourView::Reader reader = fresh.reader();
    return shiftOver(
        acc, owner, clearance, [&](Span& out) { return reader.next(out); }, window);
}

bool Profile::mergeByWalk(const Profile& fresh, int valueShift, int owner)
{
    // Inserting spans of positive length one by one only ever splits spans and changes values
    // where the new value is better, joining around each change; starting from spans that are all
    // joined, the result is every stretch between the break points of both lists taking the
    // better value (a tie keeps the present span and owner), joined wherever value and owner meet.
    const std::vector<Span>& a = m_spans;
    const std::vector<Span>& f = fresh.m_spans;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (a[k].start == a[k].end || (k > 0 && a[k].value == a[k - 1].value && a[k].owner == a[k - 1].owner))
            return false;
    for (const Span& span : f)
        if (span.start == span.end)
            return false;
    std::vector<Span>& out = m_scratch;
    out.clear();
    std::size_t i = 0;
    std::size_t j = 0;
    int x = -PROFILE_LIMIT;
    for (;;) {
        const Span& here = a[i];
        const Span& other = f[j];
        const int end = std::min(here.end, other.end);
        int value = here.value;
        int by = here.owner;
        if (!fresh.isEmptyValue(other.value) && isBetter(movedValue(other.value, valueShift), here.value)) {
            value = movedValue(other.value, valueShift);
            by = owner;
        }
        if (!out.empty() && out.back().value == value && out.back().owner == by)
            out.back().end = end;
        else
            out.push_back({x, end, value, by});
        if (end == PROFILE_LIMIT)
            break;
        x = end;
        if (here.end == end)
            ++i;
        if (other.end == end)
            ++j;
    }
    m_spans.swap(out);
    return true;
}

void mergeProfile(Profile& acc, int shift, const Profile& fresh)
{
    if (!acc.mergeByWalk(fresh, shift, fresh.owner())) {
        const int savedOwner = acc.owner();
        acc.setOwner(fresh.owner());
        acc.insertProfile(fresh, 0, shift);
        acc.setOwner(savedOwner);
    }
    acc.simplify();
}

std::optional<ContourView> ContourView::make(ProfileSide side, const Profile* kept, int alongShift,
                                             int valueShift, Span front, int owner, bool valuesInside)
{
    const bool min = side == ProfileSide::Min;
    const int empty = min ? PROFILE_LIMIT : -PROFILE_LIMIT;
    // Worked in 64 bits: whether the moved list stays inside the axis is only looked at last.
    const auto better = [min](std::int64_t a, std::int64_t b) { return min ? a < b : a > b; };
    if (front.start <= -PROFILE_LIMIT || front.end >= PROFILE_LIMIT || front.start >= front.end ||
        !better(front.value, empty))
        return std::nullopt;
    ContourView v;
    v.m_side = side;
    v.m_owner = owner;
    v.m_frontSpan = front;
    v.m_frontSpan.owner = owner;
    v.m_along = alongShift;
    v.m_value = valueShift;
    if (!kept)
        return v;
    if (kept->side() != side)
        return std::nullopt;
    // Every kept span ending under the front span lies inside it and holds a worse value: the front
    // span alone holds its stretch, and no point there beats it.
    const std::vector<Span>& sp = kept->m_spans;
    if (sp.front().value != empty || sp.back().value != empty)
        return std::nullopt;
    std::size_t k = 0;
    for (; sp[k].end != PROFILE_LIMIT && std::int64_t(sp[k].end) + alongShift <= front.end; ++k) {
        if (sp[k].value == empty)
            continue;
        if (sp[k].start == -PROFILE_LIMIT || std::int64_t(sp[k].start) + alongShift < front.start ||
            !better(front.value, std::int64_t(sp[k].value) + valueShift))
            return std::nullopt;
    }
    // The span reaching past it starts a span of its own where the front span ends.
    if (const Span& reach = sp[k]; reach.value != empty) {
        const std::int64_t value = std::int64_t(reach.value) + valueShift;
        const std::int64_t start =
            reach.start == -PROFILE_LIMIT ? -PROFILE_LIMIT : std::int64_t(reach.start) + alongShift;
        if (value == front.value)
            return std::nullopt;
        if (start != front.end && (start < front.start || !better(front.value, value)))
            return std::nullopt;
    }
    // Last, as it reads every span: moved, the kept contour stays inside the axis and the values.
    if (!kept->movesInside({kept, alongShift, valueShift, valuesInside}))
        return std::nullopt;
    v.m_kept = kept;
    v.m_from = k;
    return v;
}

void ContourView::materialize(Profile& into) const
{
    if (m_whole) {
        into.m_spans = m_whole->m_spans;
        into.m_owner = m_owner;
        into.m_offset = 0;
        return;
    }
    into.reset(m_owner, 0);
    if (m_kept)
        into.insertProfile(*m_kept, m_along, m_value);
    into.insertSpan(m_frontSpan.start, m_frontSpan.end, m_frontSpan.value);
    into.simplify();
}

ContourView::Reader::Reader(const ContourView& view) : m_view(view)
{
    if (view.m_whole) {
        m_at = view.m_whole->m_spans.data();
        m_end = m_at + view.m_whole->m_spans.size();
        return;
    }
    m_front = true;
    if (view.m_kept) {
        m_at = view.m_kept->m_spans.data() + view.m_from;
        m_end = view.m_kept->m_spans.data() + view.m_kept->m_spans.size();
        m_clampStart = true;
    }
}

bool mergeInPlace(Profile& acc, int shift, const ContourView& fresh, std::vector<Span>& scratch)
{
    ContourView::Reader reader = fresh.reader();
    Span f;
    if (!reader.next(f)) {
        acc.simplify();
        return true;
    }
    std::vector<Span>& a = acc.m_spans;
    const int owner = fresh.owner();
    const auto joins = [](const Span& x, const Span& y) { return x.value == y.value && x.owner == y.owner; };
    const auto point = [](const Span& x) { return x.start == x.end; };
    if (point(f))
        return false;
    // lo: the first span of acc reaching past f's start; its predecessor is only ever joined.
    const std::size_t lo = firstEndingFrom(a, f.start + 1);
    if (lo > 0 && point(a[lo - 1]))
        return false;
    scratch.clear();
    const auto push = [&](int start, int end, int value, int by) {
        if (!scratch.empty() && scratch.back().value == value && scratch.back().owner == by)
            scratch.back().end = end;
        else
            scratch.push_back({start, end, value, by});
    };
    // As mergeByWalk over the stretch: each piece between the break points of both takes the better
    // value, a tie keeping acc's span and owner.
    std::size_t i = lo;
    int x = a[lo].start;
    bool more = true;
    while (more) {
        const Span& here = a[i];
        if (point(here) || (i > 0 && joins(a[i - 1], here)))
            return false;
        const bool on = x >= f.start;
        const int end = std::min(here.end, on ? f.end : f.start);
        int value = here.value;
        int by = here.owner;
        if (on) {
            const int v = movedValue(f.value, shift);
            if (acc.isBetter(v, value)) {
                value = v;
                by = owner;
            }
        }
        push(x, end, value, by);
        x = end;
        if (on && f.end == end) {
            more = reader.next(f);
            if (more && point(f))
                return false;
        }
        if (here.end == end)
            ++i;
    }
    // The rest of the span fresh ended in (looked at by the walk) stays as it was.
    if (i < a.size() && x > a[i].start) {
        push(x, a[i].end, a[i].value, a[i].owner);
        ++i;
    }
    // i: the first span of acc after the stretch, joined to it where value and owner meet.
    std::size_t from = lo;
    std::size_t to = i;
    if (i < a.size()) {
        if (point(a[i]) || (i > 0 && joins(a[i - 1], a[i])))
            return false;
        if (joins(scratch.back(), a[i])) {
            scratch.back().end = a[i].end;
            ++to;
        }
    }
    if (lo > 0 && joins(a[lo - 1], scratch.front())) {
        scratch.front().start = a[lo - 1].start;
        --from;
    }
    const std::size_t count = to - from;
    const auto at = a.begin() + static_cast<std::ptrdiff_t>(from);
    if (scratch.size() > count)
        a.insert(at, scratch.size() - count, Span{});
    else
        a.erase(at, at + static_cast<std::ptrdiff_t>(count - scratch.size()));
    std::copy(scratch.begin(), scratch.end(), a.begin() + static_cast<std::ptrdiff_t>(from));
    // acc held no gap before; one can only have opened between the stretch and the rest.
    for (std::size_t k = std::max<std::size_t>(from, 1); k < from + scratch.size() && k + 1 < a.size(); ++k)
        if (acc.isEmptyValue(a[k].value)) {
            acc.simplify();
            break;
        }
    return true;
}
