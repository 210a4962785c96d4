// Contour spans: inserting, lines, simplifying and the required shift, worked by hand.
#include "positioning/profile.h"

#include "tests/positioning/literal_profiles.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <vector>

namespace {

constexpr int INF = PROFILE_LIMIT;

std::vector<Span> Spans(std::initializer_list<Span> s)
{
    return s;
}

// Random contour material: mostly small coordinates, so that spans meet, share end points and
// repeat values, now and then one just beyond an axis end.
class Draw {
public:
    explicit Draw(unsigned seed) : m_rng(seed) {}

    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    // Near 0, or one time in `odds` beyond each axis end.
    int coord(int odds)
    {
        const int r = pick(0, odds - 1);
        return r == 0 ? -INF - pick(0, 3) : r == 1 ? INF + pick(0, 3) : pick(-12, 12);
    }
    // Near 0, or one time in `odds` each way a shift that takes 0 close to an axis end.
    int shift(int odds)
    {
        const int r = pick(0, odds - 1);
        return r == 0 ? INF - pick(0, 14) : r == 1 ? -INF + pick(0, 14) : pick(-6, 6);
    }

private:
    std::mt19937 m_rng;
};

} // namespace

TEST(Profile, InsertKeepsBetterValueAndJoins)
{
    Profile p(ProfileSide::Max, ProfileAxis::Rows);
    p.reset(3, 10);
    p.insertSpan(0, 20, 5); // offset 10: 10..30
    EXPECT_EQ(p.spans(), Spans({{-INF, 10, -INF, -1}, {10, 30, 5, 3}, {30, INF, -INF, -1}}));
    p.setOwner(4);
    p.insertSpan(5, 15, 5); // equal value: the existing span and owner stay
    EXPECT_EQ(p.spans(), Spans({{-INF, 10, -INF, -1}, {10, 30, 5, 3}, {30, INF, -INF, -1}}));
    p.insertSpan(10, 30, 9); // 20..40: splits the first, extends into the empty part
    EXPECT_EQ(p.spans(), Spans({{-INF, 10, -INF, -1}, {10, 20, 5, 3}, {20, 40, 9, 4}, {40, INF, -INF, -1}}));
    p.setOwner(3);
    p.insertSpan(-5, 10, 5); // same owner and value as the neighbour: joined
    EXPECT_EQ(p.spans(), Spans({{-INF, 5, -INF, -1}, {5, 20, 5, 3}, {20, 40, 9, 4}, {40, INF, -INF, -1}}));
}

TEST(Profile, PointSpansHoldOnlyWhatBeatsBothNeighbours)
{
    Profile p(ProfileSide::Min, ProfileAxis::Rows);
    p.reset(0, 0);
    p.insertSpan(0, 10, 5);
    p.insertSpan(10, 20, 7);
    p.insertSpan(10, 10, 6); // not better than 5 on the left: nothing
    EXPECT_EQ(p.spans().size(), 4u);
    p.insertSpan(10, 10, 2); // beats both: a point span
    EXPECT_EQ(p.spans()[2], (Span{10, 10, 2, 0}));
    p.insertSpan(5, 15, 1); // covers the point: all joined into one span of 1
    EXPECT_EQ(p.spans(),
              Spans({{-INF, 0, INF, -1}, {0, 5, 5, 0}, {5, 15, 1, 0}, {15, 20, 7, 0}, {20, INF, INF, -1}}));
}

// A line from (0, 0) to (40, 40) with thickness 1 in a right (Max) row profile: values move +1 and
// the range widens to -1..41 (len 42, quarters at 9, 20, 30); towards the side (end value larger),
// so the spans carry the values at q1, q2, q3 and hi: 1 - k × (1 - 41) / 4 for k = 1..4 → 11, 21, 31, 41.
TEST(Profile, SlantedLineEntersFourQuarters)
{
    Profile p(ProfileSide::Max, ProfileAxis::Rows);
    p.reset(0, 0);
    p.addLine({0, 0}, {40, 40});
    EXPECT_EQ(p.spans(), Spans({{-INF, -1, -INF, -1},
                                {-1, 9, 11, 0},
                                {9, 20, 21, 0},
                                {20, 30, 31, 0},
                                {30, 41, 41, 0},
                                {41, INF, -INF, -1}}));
    // A left profile of the same line runs away from its side: values at lo, q1, q2, q3 → -1, 9, 19, 29
    // (start -1, end 39: -1 + 10k).
    Profile q(ProfileSide::Min, ProfileAxis::Rows);
    q.reset(0, 0);
    q.addLine({0, 0}, {40, 40});
    EXPECT_EQ(q.spans()[1], (Span{-1, 9, -1, 0}));
    EXPECT_EQ(q.spans()[4], (Span{30, 41, 29, 0}));
    // A vertical line in a row profile is one span; thickness 2 for width 3.
    Profile v(ProfileSide::Min, ProfileAxis::Rows);
    v.reset(0, 0);
    v.setLineWidth(3);
    v.addLine({10, 5}, {10, 25});
    EXPECT_EQ(v.spans()[1], (Span{3, 27, 8, 0}));
}

TEST(Profile, SimplifyClosesGapsAtTheirMiddle)
{
    Profile p(ProfileSide::Max, ProfileAxis::Columns);
    p.reset(0, 0);
    p.addBox({0, 0, 10, 5});  // columns: span 0..10 holding bottom 5
    p.addBox({25, 0, 30, 8}); // 25..30 holding 8; gap 10..25
    p.simplify();
    EXPECT_EQ(p.spans(), Spans({{-INF, 0, -INF, -1}, {0, 17, 5, 0}, {17, 30, 8, 0}, {30, INF, -INF, -1}}));
}

TEST(RequiredShift, LargestDifferenceWithinClearanceFirstPairKeepsTies)
{
    Profile acc(ProfileSide::Max, ProfileAxis::Rows);
    acc.reset(0, 0);
    acc.insertSpan(0, 10, 50);
    acc.setOwner(1);
    acc.insertSpan(20, 30, 50); // same value, later owner
    acc.setOwner(2);
    acc.insertSpan(40, 50, 90); // out of reach unless the clearance bridges 35..40
    Profile fresh(ProfileSide::Min, ProfileAxis::Rows);
    fresh.reset(3, 0);
    fresh.insertSpan(5, 25, 10);
    fresh.insertSpan(25, 35, 20);

    struct Case {
        const char* name;
        int owner;
        int clearance;
        int shift;
        int binding;
    };
    const Case cases[] = {
        {"tieKeepsFirstOwner", -1, 0, 40, 0},
        {"clearanceReachesFar", -1, 5, 70, 2},
        {"restrictedToOwner", 1, 0, 40, 1},
        {"justOutOfReach", 2, 4, -INF, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int owner = c.owner;
        EXPECT_EQ(requiredShift(acc, owner, c.clearance, fresh), c.shift);
        EXPECT_EQ(owner, c.binding);
    }
}

TEST(MergeProfile, ShiftsValuesAndTakesFreshOwner)
{
    Profile acc(ProfileSide::Max, ProfileAxis::Rows);
    acc.reset(0, 0);
    acc.insertSpan(0, 10, 20);
    Profile fresh(ProfileSide::Max, ProfileAxis::Rows);
    fresh.reset(1, 0);
    fresh.insertSpan(5, 30, 15);
    mergeProfile(acc, 10, fresh); // 25 beats 20 over 5..10 and fills 10..30
    EXPECT_EQ(acc.spans(), Spans({{-INF, 0, -INF, -1}, {0, 5, 20, 0}, {5, 30, 25, 1}, {30, INF, -INF, -1}}));
}

// Gathering spans and entering them in one sweep gives exactly what inserting them one by one gives,
// over random boxes, slanted and straight lines (also those left out under a covering piece),
// zero-length spans and spans at the axis ends, and contours of other profiles moved along and
// across.
TEST(ProfileFill, MatchesInsertingSpanBySpan)
{
    Draw draw(5);
    const auto pick = [&](int lo, int hi) { return draw.pick(lo, hi); };
    const auto coord = [&]() { return draw.coord(20); };
    int compared = 0;
    for (int round = 0; round < 4000; ++round) {
        const ProfileSide side = round % 2 ? ProfileSide::Max : ProfileSide::Min;
        const ProfileAxis axis = round % 4 < 2 ? ProfileAxis::Rows : ProfileAxis::Columns;
        Profile slow(side, axis);
        Profile fast(side, axis);
        const int owner = pick(0, 3);
        const int offset = pick(-4, 4);
        slow.reset(owner, offset);
        fast.reset(owner, offset);
        SpanBatch batch;
        // Every tenth batch is large enough to be sorted by merging runs.
        for (int k = round % 10 == 0 ? pick(20, 40) : pick(0, 8); k > 0; --k) {
            switch (pick(0, 2)) {
            case 0: {
                const int s = coord();
                const int e = pick(0, 2) ? coord() : s;
                const int v = pick(-10, 10);
                slow.insertSpan(s, e, v);
                fast.gather(batch, s, e, v);
                break;
            }
            case 1: {
                const WRect r{pick(-12, 12), pick(-12, 12), pick(-12, 12), pick(-12, 12)};
                slow.addBox(r);
                fast.gatherBox(batch, r);
                break;
            }
            default: {
                const int width = pick(0, 5);
                slow.setLineWidth(width);
                fast.setLineWidth(width);
                // Now and then a line from beyond one axis end to beyond the other.
                const auto end = [&]() { return pick(0, 5) ? pick(-12, 12) : coord(); };
                const WPoint a{end(), end()};
                const WPoint b{pick(0, 1) ? a.x : end(), pick(0, 1) ? a.y : end()};
                slow.addLine(a, b);
                // Half the lines may be left out under a piece gathered before them.
                if (pick(0, 1))
                    fast.gatherLine(batch, a, b,
                                    static_cast<std::size_t>(pick(0, static_cast<int>(batch.size()))));
                else
                    fast.gatherLine(batch, a, b);
                break;
            }
            }
        }
        fast.fill(batch);
        EXPECT_TRUE(batch.empty());
        ASSERT_EQ(fast.spans(), slow.spans()) << "round " << round;
        ++compared;
    }
    EXPECT_EQ(compared, 4000);
}

// Filling both sides of an axis together gives each side what entering the same boxes and lines
// into it gives: slanted and straight lines, lines left out under a piece gathered before them on
// one side or both, boxes and lines reaching past the axis ends, large batches sorted by merging.
TEST(ProfilePairFill, MatchesEnteringIntoEachSide)
{
    Draw draw(7);
    const auto pick = [&](int lo, int hi) { return draw.pick(lo, hi); };
    const auto coord = [&]() { return draw.coord(20); };
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const ProfileAxis axis = round % 2 ? ProfileAxis::Rows : ProfileAxis::Columns;
        Profile least(ProfileSide::Min, axis);
        Profile most(ProfileSide::Max, axis);
        Profile slowLeast(ProfileSide::Min, axis);
        Profile slowMost(ProfileSide::Max, axis);
        const int owner = pick(0, 3);
        const int offset = pick(-4, 4);
        for (Profile* p : {&least, &most, &slowLeast, &slowMost})
            p->reset(owner, offset);
        ProfilePair both(least, most);
        SpanPairBatch batch;
        for (int k = round % 10 == 0 ? pick(20, 40) : pick(0, 8); k > 0; --k) {
            if (pick(0, 1)) {
                const WRect r{pick(0, 9) ? pick(-12, 12) : coord(), pick(-12, 12), pick(-12, 12),
                              pick(0, 9) ? pick(-12, 12) : coord()};
                both.gatherBox(batch, r);
                slowLeast.addBox(r);
                slowMost.addBox(r);
                continue;
            }
            const int width = pick(0, 5);
            both.setLineWidth(width);
            slowLeast.setLineWidth(width);
            slowMost.setLineWidth(width);
            const auto end = [&]() { return pick(0, 5) ? pick(-12, 12) : coord(); };
            const WPoint a{end(), end()};
            const WPoint b{pick(0, 1) ? a.x : end(), pick(0, 1) ? a.y : end()};
            if (pick(0, 1))
                both.gatherLine(batch, a, b,
                                static_cast<std::size_t>(pick(0, static_cast<int>(batch.size()))));
            else
                both.gatherLine(batch, a, b);
            slowLeast.addLine(a, b);
            slowMost.addLine(a, b);
        }
        both.fill(batch);
        EXPECT_TRUE(batch.empty());
        ASSERT_EQ(least.spans(), slowLeast.spans());
        ASSERT_EQ(most.spans(), slowMost.spans());
    }
}

// Taking over a contour with a box gives what emptying the spans and inserting both gives: for
// contours of one owner as a fill leaves them (walked), for mixed owners, simplified ones, moves and
// boxes onto the axis ends (entered span by span).
TEST(ProfileAssignWithBox, MatchesInsertingIntoAnEmptyProfile)
{
    Draw draw(11);
    const auto pick = [&](int lo, int hi) { return draw.pick(lo, hi); };
    const auto coord = [&]() { return draw.coord(20); };
    const auto shift = [&]() { return draw.shift(10); };
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const ProfileSide side = round % 2 ? ProfileSide::Max : ProfileSide::Min;
        const ProfileAxis axis = round % 4 < 2 ? ProfileAxis::Rows : ProfileAxis::Columns;
        Profile other(side, axis);
        other.reset(pick(0, 1), 0);
        SpanBatch batch;
        for (int k = pick(0, 8); k > 0; --k) {
            if (pick(0, 2) == 0) {
                const WRect r{pick(-12, 12), pick(-12, 12), pick(-12, 12), pick(-12, 12)};
                other.gatherBox(batch, r);
            } else {
                const int s = coord();
                other.gather(batch, s, pick(0, 3) ? coord() : s, pick(-10, 10));
            }
        }
        other.fill(batch);
        switch (pick(0, 5)) {
        case 0:
            other.simplify();
            break;
        case 1:
            other.setOwner(other.owner() + 1);
            other.insertSpan(coord(), coord(), pick(-10, 10));
            break;
        default:
            break;
        }
        const int owner = pick(0, 3);
        const int offset = pick(-4, 4);
        const int along = shift();
        const int across = shift();
        const WRect box{coord(), coord(), coord(), coord()};
        Profile slow(side, axis);
        slow.reset(owner, offset);
        slow.insertProfile(other, along, across);
        slow.addBox(box);
        Profile fast(side, axis);
        fast.reset(owner, offset);
        fast.insertSpan(coord(), coord(), pick(-10, 10)); // emptied first
        fast.assignWithBox(other, along, across, box);
        ASSERT_EQ(fast.spans(), slow.spans());
        EXPECT_EQ(fast.offset(), offset);
    }
}

// Merging filled contours gives what inserting every one of them span by span gives: moved inside
// the axis (walked) and onto its ends or beyond the values (entered span by span), with spans of
// length 0 anywhere, the storage kept from merge to merge.
TEST(ProfileMergeContours, MatchesInsertingSpanBySpan)
{
    Draw draw(23);
    const auto pick = [&](int lo, int hi) { return draw.pick(lo, hi); };
    const auto coord = [&]() { return draw.coord(30); };
    const auto shift = [&]() { return draw.shift(20); };
    const auto filled = [&](Profile& p) {
        p.reset(pick(0, 3), 0);
        SpanBatch batch;
        for (int k = pick(0, 7); k > 0; --k) {
            const int s = coord();
            p.gather(batch, s, pick(0, 3) ? coord() : s, pick(-10, 10));
        }
        p.fill(batch);
    };
    ContourRoom room;
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const ProfileSide side = round % 2 ? ProfileSide::Max : ProfileSide::Min;
        const ProfileAxis axis = round % 4 < 2 ? ProfileAxis::Rows : ProfileAxis::Columns;
        std::vector<Profile> contours(static_cast<std::size_t>(pick(0, 6)), Profile(side, axis));
        std::vector<MovedContour> parts;
        for (Profile& c : contours) {
            filled(c);
            parts.push_back({&c, shift(), shift()});
        }
        Profile fast(side, axis);
        filled(fast);
        Profile slow = fast;
        for (const MovedContour& part : parts)
            slow.insertProfile(*part.contour, part.alongShift, part.valueShift);
        fast.mergeContours(parts, room);
        ASSERT_EQ(fast.spans(), slow.spans());
    }
}

// Merging gives what inserting the fresh spans one by one with the fresh owner and then simplifying
// gives: over accumulated contours of several owners (simplified, so neighbours may share value and
// owner), with and without spans of length 0 on either side.
TEST(MergeProfile, MatchesInsertingSpanBySpan)
{
    Draw draw(17);
    const auto pick = [&](int lo, int hi) { return draw.pick(lo, hi); };
    const auto coord = [&]() { return pick(0, 29) == 0 ? INF + pick(0, 3) : pick(-12, 12); };
    const auto span = [&](Profile& p, bool points) {
        const int s = coord();
        int e = coord();
        if (s == e && !points)
            ++e;
        p.insertSpan(s, e, pick(-10, 10));
    };
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const ProfileSide side = round % 2 ? ProfileSide::Max : ProfileSide::Min;
        const bool points = round % 5 == 0;
        Profile acc(side, ProfileAxis::Rows);
        acc.reset(0, 0);
        for (int unit = pick(0, 3); unit > 0; --unit) {
            acc.setOwner(pick(0, 3));
            for (int k = pick(1, 4); k > 0; --k)
                span(acc, points);
            if (pick(0, 1))
                acc.simplify();
        }
        Profile fresh(side, ProfileAxis::Rows);
        fresh.reset(pick(4, 5), 0);
        for (int k = pick(0, 5); k > 0; --k)
            span(fresh, points);
        if (pick(0, 1))
            fresh.simplify();
        const int shift = pick(-8, 8);
        Profile slow = acc;
        slow.setOwner(fresh.owner());
        slow.insertProfile(fresh, 0, shift);
        slow.simplify();
        mergeProfile(acc, shift, fresh);
        ASSERT_EQ(acc.spans(), slow.spans());
    }
}

// A kept contour read in place, moved and with a span in front, hands out the spans that entering
// both into a profile and simplifying it leaves, wherever that form stands; and the required shift
// read through it is the one over those spans.
TEST(ContourView, FrontFormReadsWhatEnteringAndSimplifyingGives)
{
    Draw draw(29);
    const auto pick = [&](int lo, int hi) { return draw.pick(lo, hi); };
    int stood = 0;
    std::vector<std::size_t> window;
    for (int round = 0; round < 4000; ++round) {
        SCOPED_TRACE(round);
        const ProfileSide side = round % 2 ? ProfileSide::Max : ProfileSide::Min;
        const ProfileAxis axis = round % 4 < 2 ? ProfileAxis::Rows : ProfileAxis::Columns;
        Profile kept(side, axis);
        kept.reset(0, 0);
        SpanBatch batch;
        for (int k = pick(0, 6); k > 0; --k) {
            const int s = pick(-4, 24);
            kept.gather(batch, s, pick(0, 4) ? s + pick(0, 8) : s, pick(-10, 10));
        }
        kept.fill(batch);
        const bool none = pick(0, 7) == 0;
        const int along = pick(-6, 6);
        const int across = pick(-6, 6);
        const int s = pick(-8, 8);
        const Span front{s, s + pick(0, 10), side == ProfileSide::Max ? pick(0, 16) : pick(-16, 0), 0};
        const int owner = pick(1, 3);
        const std::optional<ContourView> view =
            ContourView::make(side, none ? nullptr : &kept, along, across, front, owner);
        if (!view)
            continue;
        ++stood;
        const Profile slow = EnteredView(side, axis, none ? nullptr : &kept, along, across, front, owner);
        ASSERT_EQ(ReadSpans(*view), ShownSpans(slow));
        Profile materialized(side, axis);
        view->materialize(materialized);
        ASSERT_EQ(materialized.spans(), slow.spans());

        Profile acc(ProfileSide::Max, axis);
        acc.reset(pick(0, 2), 0);
        for (int k = pick(1, 4); k > 0; --k) {
            acc.setOwner(pick(0, 2));
            const int a = pick(-8, 30);
            acc.insertSpan(a, a + pick(0, 6), pick(-12, 12));
        }
        const int clearance = pick(0, 3);
        int wanted = pick(-1, 2);
        int ownerSlow = wanted;
        const int shiftSlow = requiredShift(acc, ownerSlow, clearance, slow);
        int ownerFast = wanted;
        EXPECT_EQ(requiredShift(acc, ownerFast, clearance, *view, window), shiftSlow);
        EXPECT_EQ(ownerFast, ownerSlow);
    }
    // The draw must reach the form often enough for the comparison to mean something.
    EXPECT_GT(stood, 800);
}

// Merging in place over the stretch a view reaches gives what mergeProfile gives over a simplified
// accumulated contour of several owners, or declines and leaves it untouched; the views are whole
// profiles (with and without spans of length 0) and kept contours with a span in front.
TEST(MergeInPlace, MatchesMergeProfileOrDeclines)
{
    Draw draw(31);
    const auto pick = [&](int lo, int hi) { return draw.pick(lo, hi); };
    std::vector<Span> scratch;
    int merged = 0;
    for (int round = 0; round < 6000; ++round) {
        SCOPED_TRACE(round);
        const ProfileSide side = round % 2 ? ProfileSide::Max : ProfileSide::Min;
        const bool points = round % 5 == 0;
        const auto span = [&](Profile& p) {
            const int s = pick(-12, 24);
            p.insertSpan(s, s + (points ? pick(0, 8) : pick(1, 8)), pick(-10, 10));
        };
        Profile acc(side, ProfileAxis::Rows);
        acc.reset(0, 0);
        for (int unit = pick(0, 3); unit > 0; --unit) {
            acc.setOwner(pick(0, 3));
            for (int k = pick(1, 4); k > 0; --k)
                span(acc);
        }
        acc.simplify();
        Profile fresh(side, ProfileAxis::Rows);
        fresh.reset(pick(4, 5), 0);
        for (int k = pick(0, 5); k > 0; --k)
            span(fresh);
        std::optional<ContourView> view;
        if (pick(0, 1)) {
            fresh.simplify();
            view.emplace(fresh);
        } else {
            const int s = pick(-14, 10);
            const Span front{s, s + pick(1, 10), side == ProfileSide::Max ? pick(0, 14) : pick(-14, 0), 0};
            view = ContourView::make(side, &fresh, pick(-4, 4), pick(-4, 4), front, fresh.owner());
            if (!view)
                continue;
        }
        Profile entered(side, ProfileAxis::Rows);
        view->materialize(entered);
        const int shift = pick(-8, 8);
        Profile slow = acc;
        mergeProfile(slow, shift, entered);
        const Profile before = acc;
        if (mergeInPlace(acc, shift, *view, scratch)) {
            ++merged;
            ASSERT_EQ(acc.spans(), slow.spans());
        } else {
            ASSERT_EQ(acc.spans(), before.spans());
        }
    }
    EXPECT_GT(merged, 1500);
}

// Merging in place where fresh lies in acc's first or last span, or acc holds nothing: the stretch
// starts or ends at the list's ends and a gap opens between the two contours.
TEST(MergeInPlace, StretchAtTheEndsOfTheList)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> acc; // spans (start, end) holding value 5
        int freshStart;
        int freshEnd;
    };
    const Case cases[] = {
        {"intoNothing", {}, 0, 10},
        {"beforeAll", {{20, 30}}, 0, 10},
        {"afterAll", {{0, 10}}, 20, 30},
        {"touchingTheStart", {{10, 30}}, 0, 10},
        {"overBoth", {{5, 12}, {12, 20}}, 0, 30},
    };
    std::vector<Span> scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Profile acc(ProfileSide::Max, ProfileAxis::Rows);
        acc.reset(0, 0);
        for (const auto& [s, e] : c.acc) {
            acc.setOwner(acc.owner() + 1);
            acc.insertSpan(s, e, 5);
        }
        acc.simplify();
        Profile fresh(ProfileSide::Max, ProfileAxis::Rows);
        fresh.reset(7, 0);
        fresh.insertSpan(c.freshStart, c.freshEnd, 3);
        Profile slow = acc;
        mergeProfile(slow, 1, fresh);
        ASSERT_TRUE(mergeInPlace(acc, 1, ContourView(fresh), scratch));
        EXPECT_EQ(acc.spans(), slow.spans());
    }
}
