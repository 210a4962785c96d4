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
// Fails with BadIndex when the chart needs more than 0x7FFE class records and objects, the most the
// format can number, and with Generic when a value does not fit its stored width (a text longer
// than 65535 bytes, a box without layout). The sink may then hold part of a file.
[[nodiscard]] std::optional<ArchiveFailure> writeChart(ByteSink& sink, const WTemplate& settings,
                                                       WObNTree& tree, const WTreeNode* remembered);
