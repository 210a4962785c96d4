#pragma once
#include "model/geometry.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The contour of a sub-tree as compaction sees it: an ordered list of spans covering the whole axis,
// each holding the outermost coordinate occupied over its stretch. A row profile (ProfileAxis::Rows)
// runs along y and holds x; a column profile runs along x and holds y. A ProfileSide::Min profile
// keeps minima (a left or top contour), a Max profile maxima (a right or bottom contour).
//
// Spans are closed intervals; neighbours share their end points (span k + 1 starts where span k
// ends) and the first starts at -PROFILE_LIMIT, the last ends at +PROFILE_LIMIT. A span may have
// length 0: it then holds a single point whose value is better than both neighbours. The
// representation is canonical: after every insert, neighbouring spans with equal value and owner
// are joined, so the spans depend only on what was inserted, not on the order, as long as every
// insert carries the same owner.
inline constexpr int PROFILE_LIMIT = 1 << 30;

enum class ProfileSide { Min, Max };
enum class ProfileAxis { Rows, Columns };

struct Span {
    int start = 0;
    int end = 0;
    int value = 0;
    int owner = -1;
    friend bool operator==(const Span&, const Span&) = default;
};

class Profile;
class ProfilePair;

// Pieces gathered for one fill and entered all at once by the filler's fill; the storage is kept
// from fill to fill.
template <typename PieceType, typename Filler>
class PieceBatch {
public:
    using Piece = PieceType;

    bool empty() const { return m_pieces.empty(); }
    std::size_t size() const { return m_pieces.size(); }

private:
    friend Filler;
    std::vector<Piece> m_pieces; // offset, held and ordered (start <= end)
    std::vector<Piece> m_room;   // fill's sorting room
    std::vector<Piece> m_active; // fill's pieces covering the point it stands at (room only)
};

struct SpanPiece {
    int start;
    int end;
    int value;
};

// Spans gathered for one fill of a profile (Profile::gather*, Profile::fill).
using SpanBatch = PieceBatch<SpanPiece, Profile>;

// Pieces gathered for the Min and the Max profile of one axis together (ProfilePair): each holds
// its value for either side, that side's empty value where it is left out there.
struct SpanPairPiece {
    int start;
    int end;
    int least; // the Min profile's value
    int most;  // the Max profile's value
};

using SpanPairBatch = PieceBatch<SpanPairPiece, ProfilePair>;

class ContourView;

// A contour taken over moved: alongShift along the axis, valueShift across it. valuesInside: the
// caller knows every moved value stays inside ±PROFILE_LIMIT (placement bounds every coordinate far
// inside it, and a kept contour moved to where its boxes now stand holds their coordinates).
struct MovedContour {
    const Profile* contour = nullptr;
    int alongShift = 0;
    int valueShift = 0;
    bool valuesInside = false;
};

struct ContourRoom;

class Profile {
public:
    Profile(ProfileSide side, ProfileAxis axis);

    ProfileSide side() const { return m_side; }
    ProfileAxis axis() const { return m_axis; }
    // +PROFILE_LIMIT for Min, -PROFILE_LIMIT for Max: the value of a stretch where nothing lies.
    int emptyValue() const { return m_side == ProfileSide::Min ? PROFILE_LIMIT : -PROFILE_LIMIT; }
    bool isEmptyValue(int value) const { return value == emptyValue(); }
    // a lies further towards this profile's side than b.
    bool isBetter(int a, int b) const { return m_side == ProfileSide::Min ? a < b : a > b; }

    // One empty span over the whole axis (owner -1); owner and offset for what follows; thickness 1.
    void reset(int owner, int offset);
    int owner() const { return m_owner; }
    void setOwner(int owner) { m_owner = owner; }
    int offset() const { return m_offset; }
    void setOffset(int offset) { m_offset = offset; }
    // Half width of the lines added next: (width in logical units + 1) / 2, and 1 for width 0.
    void setLineWidth(int logicalWidth);
    int thickness() const { return m_thickness; }

    // Over [start + offset, end + offset] keeps the better of the present value and `value`; where
    // the present value is equal or better, the span and its owner stay. New parts carry owner().
    // Ends beyond ±PROFILE_LIMIT are held there; start > end is swapped.
    void insertSpan(int start, int end, int value);
    // A box without thickness: Rows (top, bottom) holding left (Min) or right (Max); Columns
    // (left, right) holding top or bottom.
    void addBox(const WRect& r);
    // A line widened by the thickness, entered as one span when it runs parallel to the axis of the
    // values and as four quarter spans otherwise, each holding the value at that end of its quarter
    // which lies further towards the profile's side (truncating divisions throughout).
    void addLine(WPoint a, WPoint b);
    // Removes each empty span between two others; the neighbours meet in the middle of the gap,
    // (next start - previous end) / 2 + previous end, truncating.
    void simplify();

    // Inserts every non-empty span of `other`, moved by alongShift along the axis and by valueShift
    // across it, with owner() and without offset, exactly as insertSpan would one after the other,
    // in one walk over both lists.
    void insertProfile(const Profile& other, int alongShift, int valueShift);
    // Empties the spans (owner, offset and thickness stay), inserts other as insertProfile does and
    // then the box as addBox does; in one walk when other is the contour of one owner as fill or
    // mergeContours leave it and nothing moves onto the axis ends.
    void assignWithBox(const Profile& other, int alongShift, int valueShift, const WRect& box,
                       bool valuesInside = false);

    // The same spans as insertSpan, addBox and addLine would enter, kept in `batch` for fill instead
    // (with this profile's present offset and thickness).
    void gather(SpanBatch& batch, int start, int end, int value) const;
    void gatherBox(SpanBatch& batch, const WRect& r) const;
    void gatherLine(SpanBatch& batch, WPoint a, WPoint b) const;
    // As gatherLine, but a line split in quarters is left out when one piece gathered since index
    // coverFrom of the batch spans its whole stretch with a value at least as good as every
    // quarter's: the quarters could not change the contour.
    void gatherLine(SpanBatch& batch, WPoint a, WPoint b, std::size_t coverFrom) const;
    // addLine enters a to b as one span (the line keeps one value across the axis).
    bool entersWhole(WPoint a, WPoint b) const
    {
        return m_axis == ProfileAxis::Rows ? a.x == b.x : a.y == b.y;
    }
    // Replaces the spans by what reset followed by inserting every gathered span with owner() would
    // give, in one sweep along the axis, and empties the batch. All spans carry the same owner, so
    // the order they were gathered in does not matter.
    void fill(SpanBatch& batch);
    // With spans of one owner as fill leaves them, and every part of one owner as fill or this
    // leaves it: gives the spans that inserting every part with insertProfile would. Each stretch
    // takes the best value of all lists, so the lists are merged two at a time, walking them side
    // by side, the two shortest first; nothing is sorted. room is working storage kept by the
    // caller.
    void mergeContours(std::span<const MovedContour> parts, ContourRoom& room);

    const std::vector<Span>& spans() const { return m_spans; }

private:
    // Hands the span of a box (addBox) or the spans of a line (addLine) to enter(start, end, value).
    template <typename Enter>
    void boxSpan(const WRect& r, Enter enter) const;
    // lineSpans hands nothing on for a line split in quarters when covered(start, end, value) holds
    // for its whole stretch (offset and held) and the best of its quarter values.
    template <typename Enter, typename Covered>
    void lineSpans(WPoint a, WPoint b, Enter enter, Covered covered) const;
    template <typename Side>
    void fillAs(SpanBatch& batch);
    template <typename Side>
    void mergeAs(std::span<const MovedContour> parts, ContourRoom& room);
    // part can be walked moved: its outer spans hold nothing, its inner end points stay inside the
    // axis and its values inside ±PROFILE_LIMIT.
    bool movesInside(const MovedContour& part) const;

    // Enters [s, e] (already offset and held, s <= e) into m_spans, starting the search at index k,
    // which must be at most the index of the first span ending at or after s.
    std::size_t insertAt(std::vector<Span>& spans, std::size_t k, int s, int e, int value);
    void joinAround(std::vector<Span>& spans, std::size_t first, std::size_t last);
    // insertProfile(fresh, 0, valueShift) with owner `owner` in one walk over both lists, when no
    // span of either has length 0 and no neighbours here share value and owner (false, nothing
    // done, otherwise).
    bool mergeByWalk(const Profile& fresh, int valueShift, int owner);
    friend void mergeProfile(Profile& acc, int shift, const Profile& fresh);
    friend bool mergeInPlace(Profile& acc, int shift, const ContourView& fresh, std::vector<Span>& scratch);
    friend class ContourView;
    // The same for a view, in place: only the stretch of acc that fresh's spans reach is walked, merged
    // and put back. False, with acc untouched, where that walk would not give what mergeProfile gives
    // (fresh or the stretch of acc holds a point span, or neighbours there share value and owner).
    // scratch is working room kept by the caller.
    bool mergeInPlace(Profile& acc, int shift, const ContourView& fresh, std::vector<Span>& scratch);
    friend class ProfilePair;

    ProfileSide m_side;
    ProfileAxis m_axis;
    int m_owner = -1;
    int m_offset = 0;
    int m_thickness = 1;
    std::vector<Span> m_spans;
    std::vector<Span> m_scratch; // insertProfile's output, kept for its storage
};

// The Min and the Max profile of one axis filled together: each box and line is worked out once
// for both sides and the pieces are sorted once, then each profile is swept on its own. Every call
// gives each profile the spans that the same call on the profile itself, with a batch of its own,
// would give.
class ProfilePair {
public:
    // least: a Min profile, most: a Max profile, of one axis, with the same offset and thickness.
    ProfilePair(Profile& least, Profile& most);

    void setLineWidth(int logicalWidth);
    bool entersWhole(WPoint a, WPoint b) const { return m_least.entersWhole(a, b); }
    void gatherBox(SpanPairBatch& batch, const WRect& r) const;
    void gatherLine(SpanPairBatch& batch, WPoint a, WPoint b) const;
    void gatherLine(SpanPairBatch& batch, WPoint a, WPoint b, std::size_t coverFrom) const;
    void fill(SpanPairBatch& batch);

private:
    // Enters a piece (not yet offset) with the value of either side, as Profile::gather would into
    // each profile.
    void gather(SpanPairBatch& batch, int start, int end, int least, int most) const;

    Profile& m_least;
    Profile& m_most;
};

// A unit's contour as packing reads it, without copying: either a profile as it stands (already
// simplified), or a sub-tree's kept contour read in place, moved by alongShift and valueShift, with
// one span entered in front of it (the extended top box) and simplified on the way, exactly as
// entering both into a profile and simplifying it would leave them. The front form only stands for
// a kept contour that lies inside the axis when moved and whose stretch under the front span holds
// nothing as good as it (make() refuses anything else).
class ContourView {
public:
    explicit ContourView(const Profile& whole) : m_whole(&whole), m_side(whole.side()), m_owner(whole.owner())
    {
    }
    // The front form of kept (null: nothing but the front span) for owner, if it stands (front is
    // already offset, start < end, inside the axis); valuesInside as for MovedContour.
    static std::optional<ContourView> make(ProfileSide side, const Profile* kept, int alongShift,
                                           int valueShift, Span front, int owner, bool valuesInside = false);

    ProfileSide side() const { return m_side; }
    int owner() const { return m_owner; }
    bool isEmptyValue(int value) const
    {
        return value == (m_side == ProfileSide::Min ? PROFILE_LIMIT : -PROFILE_LIMIT);
    }
    // The spans as a profile (owner() and offset 0) holds them.
    void materialize(Profile& into) const;
    // The profile of the whole form, else null.
    const Profile* profile() const { return m_whole; }

    // Hands out the non-empty spans in order, owner() on each.
    class Reader {
    public:
        explicit Reader(const ContourView& view);
        bool next(Span& out)
        {
            if (m_front) {
                m_front = false;
                out = m_view.m_frontSpan;
                if (m_at)
                    closeGap(out);
                return true;
            }
            while (m_at < m_end) {
                Span s = moved(*m_at);
                if (m_clampStart) {
                    s.start = m_view.m_frontSpan.end;
                    m_clampStart = false;
                }
                ++m_at;
                if (m_view.isEmptyValue(s.value))
                    continue;
                if (m_hasStart) {
                    s.start = m_start;
                    m_hasStart = false;
                }
                closeGap(s);
                s.owner = m_view.m_owner;
                out = s;
                return true;
            }
            return false;
        }

    private:
        Span moved(const Span& s) const
        {
            if (m_view.m_whole)
                return s;
            return {s.start == -PROFILE_LIMIT ? -PROFILE_LIMIT : s.start + m_view.m_along,
                    s.end == PROFILE_LIMIT ? PROFILE_LIMIT : s.end + m_view.m_along,
                    m_view.isEmptyValue(s.value) ? s.value : s.value + m_view.m_value, s.owner};
        }
        // As simplify: where the kept span at m_at is empty with a span on both sides, it goes, and
        // `out` and the span after it meet in its middle. A whole profile is simplified already.
        void closeGap(Span& out)
        {
            if (m_view.m_whole || m_end - m_at < 2 || !m_view.isEmptyValue(m_at->value))
                return;
            const int next = moved(m_at[1]).start;
            const int mid = static_cast<int>((std::int64_t(next) - out.end) / 2 + out.end);
            out.end = mid;
            m_start = mid;
            m_hasStart = true;
        }

        const ContourView& m_view;
        const Span* m_at = nullptr;
        const Span* m_end = nullptr;
        bool m_front = false;
        bool m_clampStart = false; // the first kept span read starts where the front span ends
        bool m_hasStart = false;   // a gap before the next span moved its start to m_start
        int m_start = 0;
    };
    Reader reader() const { return Reader(*this); }

private:
    ContourView() = default;

    const Profile* m_whole = nullptr; // the whole form
    const Profile* m_kept = nullptr;  // the front form (null with nothing kept)
    std::size_t m_from = 0;           // the first kept span reaching past the front span
    int m_along = 0;
    int m_value = 0;
    Span m_frontSpan;
    ProfileSide m_side = ProfileSide::Min;
    int m_owner = -1;
};

// Working storage of Profile::mergeContours, kept from merge to merge.
struct ContourRoom {
    // A list waiting to be merged, moved by the shifts; list: the entry of `lists` holding it, or -1;
    // canonical: written as fill and merges write it (a part entered span by span may not be).
    struct Pending {
        const Span* first;
        std::size_t size;
        int alongShift;
        int valueShift;
        int list;
        bool canonical;
    };
    std::vector<Pending> pending;
    std::vector<std::vector<Span>> lists; // merge results
    std::vector<int> spare;               // entries of lists free for a result (all between merges)
};

// The shift across the axis that puts `fresh` clear of `acc`: the largest acc value minus fresh
// value over every pair of non-empty spans where the acc span meets the fresh span widened by
// `clearance` at both ends (closed intervals). With owner >= 0 only acc spans of that owner count.
// On return owner holds the owner of the acc span of the first pair found with the result (fresh
// spans in order, for each the acc spans in order). -PROFILE_LIMIT when no pair meets (owner
// unchanged). Merge walk: linear in the two span counts.
int requiredShift(const Profile& acc, int& owner, int clearance, const Profile& fresh);
// The same with `window` as working room, kept by the caller from call to call.
int requiredShift(const Profile& acc, int& owner, int clearance, const Profile& fresh,
                  std::vector<std::size_t>& window);
int requiredShift(const Profile& acc, int& owner, int clearance, const ContourView& fresh,
                  std::vector<std::size_t>& window);

// Enters every non-empty span of fresh, its value moved by shift, into acc with fresh's owner, then
// simplifies acc.
void mergeProfile(Profile& acc, int shift, const Profile& fresh);
// The same for a view, in place, into an acc without gaps (simplified, as every merge leaves it):
// only the stretch of acc that fresh's spans reach is walked, merged and put back. False, with acc untouched,
// where that walk would not give what mergeProfile gives (fresh or the stretch of acc holds a point span, or
// neighbours there share value and owner). scratch is working room kept by the caller.
bool mergeInPlace(Profile& acc, int shift, const ContourView& fresh, std::vector<Span>& scratch);
