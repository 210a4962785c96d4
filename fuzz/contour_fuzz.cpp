// The contour engine's fast paths against entering span by span, on contours drawn from the bytes:
// filling gathered boxes, lines and spans, merging filled contours moved anywhere (onto the axis
// ends and past the value limits too), reading a contour in place with a span in front and merging
// it in place, and filling both sides of an axis together. Any difference aborts.
#include "positioning/profile.h"
#include "tests/positioning/literal_profiles.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

// Mostly small numbers, so that spans meet, share end points and repeat values; sometimes one near
// or beyond an axis end.
int Coordinate(FuzzedDataProvider& in)
{
    switch (in.ConsumeIntegralInRange(0, 15)) {
    case 0:
        return PROFILE_LIMIT - in.ConsumeIntegralInRange(-3, 14);
    case 1:
        return -PROFILE_LIMIT + in.ConsumeIntegralInRange(-3, 14);
    default:
        return in.ConsumeIntegralInRange(-24, 24);
    }
}

// Fills fast from gathered pieces and slow by entering the same ones, both with owner and offset.
void Draw(FuzzedDataProvider& in, Profile& fast, Profile& slow, int owner)
{
    const int offset = in.ConsumeIntegralInRange(-4, 4);
    fast.reset(owner, offset);
    slow.reset(owner, offset);
    SpanBatch batch;
    for (int k = in.ConsumeIntegralInRange(0, 12); k > 0 && in.remaining_bytes() > 0; --k) {
        switch (in.ConsumeIntegralInRange(0, 2)) {
        case 0: {
            const WRect r{Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in)};
            fast.gatherBox(batch, r);
            slow.addBox(r);
            break;
        }
        case 1: {
            const int width = in.ConsumeIntegralInRange(0, 5);
            fast.setLineWidth(width);
            slow.setLineWidth(width);
            const WPoint a{Coordinate(in), Coordinate(in)};
            const WPoint b{in.ConsumeBool() ? a.x : Coordinate(in), in.ConsumeBool() ? a.y : Coordinate(in)};
            fast.gatherLine(batch, a, b);
            slow.addLine(a, b);
            break;
        }
        default: {
            const int s = Coordinate(in);
            const int e = in.ConsumeBool() ? s : Coordinate(in);
            const int v = in.ConsumeIntegralInRange(-20, 20);
            fast.gather(batch, s, e, v);
            slow.insertSpan(s, e, v);
            break;
        }
        }
    }
    fast.fill(batch);
}

// Fills both sides of one axis together from gathered boxes and lines (some of them left out under
// a piece gathered before) and each side slow by entering them; any difference aborts.
void DrawPair(FuzzedDataProvider& in, ProfileAxis axis, int owner)
{
    Profile least(ProfileSide::Min, axis);
    Profile most(ProfileSide::Max, axis);
    Profile slowLeast(ProfileSide::Min, axis);
    Profile slowMost(ProfileSide::Max, axis);
    const int offset = in.ConsumeIntegralInRange(-4, 4);
    for (Profile* p : {&least, &most, &slowLeast, &slowMost})
        p->reset(owner, offset);
    ProfilePair both(least, most);
    SpanPairBatch batch;
    for (int k = in.ConsumeIntegralInRange(0, 16); k > 0 && in.remaining_bytes() > 0; --k) {
        if (in.ConsumeBool()) {
            const WRect r{Coordinate(in), Coordinate(in), Coordinate(in), Coordinate(in)};
            both.gatherBox(batch, r);
            slowLeast.addBox(r);
            slowMost.addBox(r);
            continue;
        }
        const int width = in.ConsumeIntegralInRange(0, 5);
        both.setLineWidth(width);
        slowLeast.setLineWidth(width);
        slowMost.setLineWidth(width);
        const WPoint a{Coordinate(in), Coordinate(in)};
        const WPoint b{in.ConsumeBool() ? a.x : Coordinate(in), in.ConsumeBool() ? a.y : Coordinate(in)};
        if (in.ConsumeBool())
            both.gatherLine(batch, a, b, in.ConsumeIntegralInRange<std::size_t>(0, batch.size()));
        else
            both.gatherLine(batch, a, b);
        slowLeast.addLine(a, b);
        slowMost.addLine(a, b);
    }
    both.fill(batch);
    if (!batch.empty() || least.spans() != slowLeast.spans() || most.spans() != slowMost.spans())
        std::abort();
}

// Reads kept (a contour of one owner) in place, moved and with a front span, against entering both
// and simplifying; then merges that view in place into a simplified contour against mergeProfile.
void ReadInPlace(FuzzedDataProvider& in, const Profile& kept)
{
    const ProfileSide side = kept.side();
    const int s = Coordinate(in);
    const Span front{s, in.ConsumeBool() ? s + in.ConsumeIntegralInRange(1, 16) : Coordinate(in),
                     in.ConsumeIntegralInRange(-20, 20), 0};
    const int owner = in.ConsumeIntegralInRange(4, 5);
    const bool alone = in.ConsumeIntegralInRange(0, 7) == 0;
    const int along = in.ConsumeBool() ? Coordinate(in) : in.ConsumeIntegralInRange(-6, 6);
    const int across = in.ConsumeBool() ? Coordinate(in) : in.ConsumeIntegralInRange(-6, 6);
    const std::optional<ContourView> view =
        ContourView::make(side, alone ? nullptr : &kept, along, across, front, owner);
    if (!view)
        return;
    const Profile slow = EnteredView(side, kept.axis(), alone ? nullptr : &kept, along, across, front, owner);
    if (ReadSpans(*view) != ShownSpans(slow))
        std::abort();

    Profile acc(side, kept.axis());
    Profile entered(side, kept.axis());
    Draw(in, acc, entered, in.ConsumeIntegralInRange(0, 3));
    acc.simplify();
    Profile merged = acc;
    const int shift = in.ConsumeIntegralInRange(-8, 8);
    mergeProfile(merged, shift, slow);
    std::vector<Span> scratch;
    const std::vector<Span> before = acc.spans();
    if (mergeInPlace(acc, shift, *view, scratch) ? acc.spans() != merged.spans() : acc.spans() != before)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider in(data, size);
    const ProfileSide side = in.ConsumeBool() ? ProfileSide::Max : ProfileSide::Min;
    const ProfileAxis axis = in.ConsumeBool() ? ProfileAxis::Rows : ProfileAxis::Columns;
    const int owner = in.ConsumeIntegralInRange(0, 3);
    Profile fast(side, axis);
    Profile slow(side, axis);
    Draw(in, fast, slow, owner);
    if (fast.spans() != slow.spans())
        std::abort();

    // Contours of one owner each, as subordinates' contours are, merged into the first moved.
    std::vector<Profile> parts(static_cast<std::size_t>(in.ConsumeIntegralInRange(0, 6)),
                               Profile(side, axis));
    std::vector<MovedContour> moved;
    for (Profile& part : parts) {
        Profile entered(side, axis);
        Draw(in, part, entered, in.ConsumeIntegralInRange(0, 3));
        if (part.spans() != entered.spans())
            std::abort();
        moved.push_back({&part, Coordinate(in), Coordinate(in)});
    }
    for (const MovedContour& m : moved)
        slow.insertProfile(*m.contour, m.alongShift, m.valueShift);
    ContourRoom room;
    fast.mergeContours(moved, room);
    if (fast.spans() != slow.spans())
        std::abort();
    ReadInPlace(in, fast);
    DrawPair(in, axis, owner);
    return 0;
}
