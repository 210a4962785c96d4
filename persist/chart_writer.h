#pragma once
#include "archive_failure.h"

#include <optional>

class ByteSink;
class WObNTree;
class WTemplate;
struct WTreeNode;

// Writes a chart or template file in the current schemas: the chart settings, then every live box
// of the whole tree (also while a sub-tree is focused), in list order. Deleted boxes are purged
// from the tree first. `remembered` (a template's current box, or null) is written with its level
// negated.
//
// A chart of any size can be written: past 0x7FFE class records and objects, or 0xFFFE boxes or
// layouts, the archive escapes its indices and counts (such a file needs a reader that knows the
// escapes). Fails with Generic when a value does not fit its stored width (a text longer than 65535
// bytes, a level deeper than 32767, a box without layout). The sink may then hold part of a file.
[[nodiscard]] std::optional<ArchiveFailure> writeChart(ByteSink& sink, const WTemplate& settings,
                                                       WObNTree& tree, const WTreeNode* remembered);
