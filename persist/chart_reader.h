#pragma once
#include "archive_failure.h"

#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <memory>
#include <optional>

class ByteSource;

// A chart as read from a chart or template file.
struct ChartContents {
    std::unique_ptr<WTemplate> settings;
    std::unique_ptr<WObNTree> tree;  // committed: no node is marked new
    WTreeNode* remembered = nullptr; // the box a template remembers as current, or null
    bool converted = false;          // a layout or text layout was converted from schema 0
};

struct ChartReadOptions {
    bool posterOverlap = false; // the PosterOverlap preference
};

struct [[nodiscard]] ChartReadResult {
    std::optional<ArchiveFailure> failure; // set: nothing was read (contents empty)
    ChartContents contents;
};

// Reads a chart or template file: the chart settings, then the box tree, in schemas 0 and current.
//
// Nothing in the file is trusted. Besides the archive's own checks, a chart is refused (BadClass)
// when its structure is one the program could not work with: a back-reference anywhere but where
// a layout is expected (default slots, list entries, box layouts), a layout named by a slot or a
// box that is not in the layout list exactly once, a border layout that is in it, an arrangement
// without exactly five zone ends, a chart without any layout. What can be repaired is repaired: an
// empty Default slot takes the first listed layout, use counts are recomputed from
// the references, levels are clamped (first box level 1, every level at least 1 and at most one
// deeper than the box before it), marks keep their defined bits, every layout gets hidden text
// layouts up to the number of fields and its automatic fields when missing, and arrangement words
// that name no field of the layout (or repeat one, or open a fourth group) are dropped. Bytes after
// the tree are ignored.
ChartReadResult readChart(ByteSource& source, const ChartReadOptions& options);
