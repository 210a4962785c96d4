#pragma once
#include "chart_metrics.h"
#include "geometry.h"

#include <memory>

class WObNTree;
class WTemplate;
struct WTreeNode;

// The chart document's data: the box tree and the chart settings, plus the computed chart
// background and extent. Opening and saving, the recalculation driver and the edit commands live
// in the layers above and work on these fields.
class COrvanelleDoc {
public:
    static constexpr int TREE_BLOCK_SIZE = 10;

    COrvanelleDoc();
    COrvanelleDoc(const COrvanelleDoc&) = delete;
    COrvanelleDoc& operator=(const COrvanelleDoc&) = delete;
    ~COrvanelleDoc();

    // Destroys every box, the tree and the settings; m_current becomes null. The boxes go first
    // (without releasing their layouts) so that no box outlives the layouts it points to.
    void deleteContents();
    // Replaces the contents with an empty tree and the built-in new-chart settings. The caller
    // recalculates.
    void newDocument();

    WTreeNode* m_current = nullptr; // null in an empty chart
    bool m_converted = false;       // read from a file of an older schema
    WColor m_chartBackground = COLOR_WHITE;
    WRect m_chartRect;
    ChartMetrics m_metrics; // written by every recalculation with the extent
    std::unique_ptr<WObNTree> m_tree;
    std::unique_ptr<WTemplate> m_template;
};
