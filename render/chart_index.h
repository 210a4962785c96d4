#pragma once
#include "model/geometry.h"

#include <span>
#include <unordered_map>
#include <vector>

class WDiagElement;
class WObNTree;
struct WTreeNode;

// The visible boxes of a positioned chart in list order, with their tree relations and a grid over
// the area each one draws in, so that drawing an area visits only the boxes that meet it. Built from
// the computed geometry: rebuild it after every recalculation (it keeps pointers to the nodes and
// reads their rectangles as they were when it was built).
class ChartIndex {
public:
    struct Entry {
        WTreeNode* node = nullptr;
        WDiagElement* box = nullptr;
        int parent = -1;    // index of the visible superior, -1 for a top-level box of the view
        int firstChild = 0; // into the child list (children())
        int childCount = 0; // visible subordinates, assistants included
        WRect bounds;       // everything the box draws: box, shadow, lines, co-manager links
        int coLeft = -1;    // index of m_coLeft / m_coRight, -1 when none (or not visible)
        int coRight = -1;
    };

    // Indexes the visible nodes of the tree's view.
    explicit ChartIndex(const WObNTree& tree);

    int size() const { return int(m_entries.size()); }
    const Entry& entry(int i) const { return m_entries[std::size_t(i)]; }
    std::span<WTreeNode* const> children(int i) const;
    // The largest m_layer, and whether any box has a co-manager link.
    int layerCount() const { return m_layerCount; }
    bool hasCoManagerLinks() const { return m_coManagerLinks; }

    // Indices, ascending (list order), of the entries whose bounds meet area; out is replaced.
    void meeting(const WRect& area, std::vector<int>& out) const;

private:
    void buildGrid();
    int cellX(int x) const;
    int cellY(int y) const;

    std::vector<Entry> m_entries;
    std::vector<WTreeNode*> m_childNodes;
    int m_layerCount = 0;
    bool m_coManagerLinks = false;

    // Grid: m_cellsX × m_cellsY cells of m_cellW × m_cellH units from m_origin; cell c lists the
    // entries m_cellItems[m_cellStart[c] .. m_cellStart[c + 1]). Entries covering many cells (the
    // link areas of large sub-trees) are kept apart in m_large and tested one by one.
    WRect m_extent;
    int m_cellsX = 1, m_cellsY = 1;
    long long m_cellW = 1, m_cellH = 1;
    std::vector<int> m_cellStart;
    std::vector<int> m_cellItems;
    std::vector<int> m_large;
};
