#pragma once
// The contour operations of compaction in their plain form, for comparison with the engine's: every
// sub-tree filled by walking all of its boxes and computing their lines, every required shift by
// comparing every span with every span, every merge by inserting span after span.
#include "positioning/compaction.h"
#include "positioning/connection_segments.h"
#include "positioning/placement_run.h"

#include "model/wdiagelement.h"

#include <vector>

class LiteralProfiles : public ProfileSource {
public:
    void begin(const PlacementRun&) override {}
    void arranged(const PlacementRun&, int) override {}

    void subtreeProfile(const PlacementRun& run, int sideCode, int offset, int owner, int index, Profile* far,
                        Profile* near) override
    {
        run.settleSubtree(index);
        for (Profile* p : {far, near}) {
            if (!p)
                continue;
            p->reset(owner, offset);
            for (int k = index; k < run.at(index).end; ++k) {
                const WDiagElement& b = run.box(k);
                p->addBox(k == index ? extendedTopBox(b.m_boxRect, sideCode, offset) : b.m_boxRect);
                if (run.at(k).childCount == 0)
                    continue;
                ConnectionLines lines;
                connectionSegments(*run.at(k).node, run.childNodes(k), run.lpi(), lines);
                if (lines.pen.style == PenStyle::None)
                    continue;
                p->setLineWidth(lines.pen.width);
                for (const LineSegment& s : lines.segments)
                    p->addLine(s.from, s.to);
            }
            p->simplify();
        }
    }

    int requiredShift(const Profile& acc, int& owner, int clearance, const ContourView& view) override
    {
        Profile fresh(view.side(), acc.axis());
        view.materialize(fresh);
        int best = -PROFILE_LIMIT;
        const int wanted = owner;
        for (const Span& f : fresh.spans()) {
            if (fresh.isEmptyValue(f.value))
                continue;
            const long long ws = static_cast<long long>(f.start) - clearance;
            const long long we = static_cast<long long>(f.end) + clearance;
            for (const Span& a : acc.spans()) {
                if (acc.isEmptyValue(a.value) || (wanted >= 0 && a.owner != wanted))
                    continue;
                if (a.start <= we && a.end >= ws && a.value - f.value > best) {
                    best = a.value - f.value;
                    owner = a.owner;
                }
            }
        }
        return best;
    }

    void mergeProfile(Profile& acc, int shift, const ContourView& view) override
    {
        Profile fresh(view.side(), acc.axis());
        view.materialize(fresh);
        acc.setOffset(0);
        acc.setOwner(fresh.owner());
        for (const Span& s : fresh.spans())
            if (!fresh.isEmptyValue(s.value))
                acc.insertSpan(s.start, s.end, s.value + shift);
        acc.simplify();
    }
};

// What a contour view stands for, made by entering: `kept` (null: nothing) moved by along and across,
// then the front span, for `owner`, simplified.
inline Profile EnteredView(ProfileSide side, ProfileAxis axis, const Profile* kept, int along, int across,
                           const Span& front, int owner)
{
    Profile entered(side, axis);
    entered.reset(owner, 0);
    if (kept)
        entered.insertProfile(*kept, along, across);
    entered.insertSpan(front.start, front.end, front.value);
    entered.simplify();
    return entered;
}

// The spans of `entered` that a reader of the view gives (its empty stretches left out), and the
// spans the view's reader gives.
inline std::vector<Span> ShownSpans(const Profile& entered)
{
    std::vector<Span> shown;
    for (const Span& x : entered.spans())
        if (!entered.isEmptyValue(x.value))
            shown.push_back(x);
    return shown;
}

inline std::vector<Span> ReadSpans(const ContourView& view)
{
    std::vector<Span> read;
    ContourView::Reader reader = view.reader();
    for (Span x; reader.next(x);)
        read.push_back(x);
    return read;
}
