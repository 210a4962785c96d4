#pragma once
#include "positioning/coordinate_bound.h"
#include "positioning/run_mapping.h"

#include "model/geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class PlacementRun;
class SubtreeProfiles;
class WLayout;
class WObNTree;
struct SizingContext;

// The placement of the last run, kept so that the next one sizes and arranges again only what an
// edit reached. Within a sub-tree's own frame nothing outside it matters: a sub-tree none of whose
// boxes changed keeps the frame-relative placement and the contours the last run gave it, and its
// parent, if it is arranged again, reads it where it stands once moved back to its frame. Final
// positions come from the run's lazy moves and one settling pass.
//
// A box must be arranged again ("dirty") when sizing measured it (it was noted, is new, took another
// layout or enclosing state), its applied size, its placement flags or the layout of its connection
// lines changed, the contour sides its parent reads grew, its sub-tree is not the last run's box for
// box, it was top-level and took a superior, or any box below it is dirty. The run index is kept
// when the view holds the same boxes at the same levels in the same order; otherwise the view is
// indexed again and the boxes mapped to the last run's (MapRun). Whatever a chart-wide rule reaches
// (size matching, a layout definition, the measuring conditions) makes the run a full one: the caller
// says whether it may resume.
//
// The kept state is the run's index with its lazy moves, what sizing gave every box (applied size,
// layer, the layout its lines may take from above) and every sub-tree's contours; it lives as long as
// its owner (the document) and is used by one placement at a time.
class KeptPlacement {
public:
    KeptPlacement();
    ~KeptPlacement();
    KeptPlacement(const KeptPlacement&) = delete;
    KeptPlacement& operator=(const KeptPlacement&) = delete;

    // Starts a placement of the tree's view: resumes the last run when `resumable` and the last run
    // left a state to resume (over a new index when the view changed); otherwise indexes the view
    // afresh, every box dirty. The run's profiles keep their contours.
    PlacementRun& start(WObNTree& tree, const SizingContext& sizing, bool resumable);
    bool resumed() const { return m_resumed; }
    PlacementRun& run();
    SubtreeProfiles& profiles();

    // What sizing gives run box i: its applied size (before any enclosing), the layout the
    // connection lines of an invisible box there take from above (null: its own) and its drawing
    // layer (before co-manager links lift it). Records them and says whether sizing must apply the
    // size: always unless resumed; resumed, when `changed`, the box is dirty already, or the size or
    // the layout of its own connection lines is not the last run's, and then the box is dirty.
    bool sized(int i, WSize size, const WLayout* linesAbove, std::uint16_t layer, bool changed);
    // Resumed, before sizing only some boxes: every box takes again the flags and layer sizing gave
    // it in the last run, without co-manager links.
    void keepSizing();
    // What sizing gave run box i in the last run (or in this one, once sized).
    std::uint16_t layer(int i) const { return m_layers[static_cast<std::size_t>(i)]; }
    const WLayout* linesAbove(int i) const { return m_sized[static_cast<std::size_t>(i)].linesAbove; }
    // Resumed over a new index: where each box stood in the last run; null when the view is the same.
    const RunMapping* mapping() const { return m_remapped ? &m_mapping : nullptr; }
    // The number of boxes the last run placed.
    std::size_t lastCount() const { return m_lastCount; }

    // Resumed: dirties the given boxes (those whose contour needs grew) and the ancestors of every
    // dirty box, and orders the dirty boxes (dirty()).
    void spread(std::span<const int> grown);
    bool isDirty(int i) const { return m_dirty[static_cast<std::size_t>(i)] != 0; }
    // Resumed, after spread: the dirty boxes in pre-order.
    std::span<const int> dirty() const { return m_order; }
    const std::vector<std::uint8_t>& dirtyFlags() const { return m_dirty; }
    // Resumed, before dirty box i is arranged: i and its childless subordinates take their applied
    // sizes again, its other clean subordinates' sub-trees go back to their frames (the sub-tree
    // extent's top-left at (0, 0)).
    void restore(int i);
    // Resumed, before the top-level boxes are laid side by side: each in its own frame, where laying
    // them out expects them (a box that was a subordinate may have become top-level).
    void restoreRoots();
    // Ends the placement: a later one may resume it.
    void end();
    // Drops the kept state, for a placement that could not keep its own (the next one starts afresh).
    void forget();

    // The coordinate bound's sums as the last run left them (see FlatSums).
    FlatSums& boundSums() { return m_boundSums; }

    // Boxes whose subordinates the last run arranged (for tests and the benchmark).
    std::size_t arranged() const { return m_arranged; }

private:
    // What sizing gave one run box besides its layer (see sized).
    struct Sized {
        WSize size; // applied
        const WLayout* linesAbove = nullptr;
    };

    // Box i as its parent's arrangement (or the top level) expects it: in its own frame.
    void toFrame(int i);
    void markDirty(int i);

    std::unique_ptr<SubtreeProfiles> m_profiles;
    std::unique_ptr<PlacementRun> m_run;
    const WObNTree* m_tree = nullptr;    // the tree m_run indexes
    std::vector<Sized> m_sized;          // [i]: what sizing gave run box i
    std::vector<std::uint16_t> m_layers; // [i]: run box i's layer as sizing gave it (apart, so that
                                         // remapping moves no padding)
    RunMapping m_mapping;                // resumed over a new index: the mapping, until end
    bool m_remapped = false;
    std::vector<std::uint8_t> m_dirty; // [i]: box i is arranged again
    std::vector<int> m_order;          // resumed: the dirty boxes (in pre-order after spread)
    std::size_t m_lastCount = 0;
    bool m_resumed = false;
    bool m_sameView = false;
    bool m_keepable = false;
    std::size_t m_arranged = 0;
    FlatSums m_boundSums;
};
