#pragma once
// The company-like chart the model benchmarks work on: one head, 12 divisions, 10 departments each,
// 10 teams each and 49 staff per team (1 + 12 + 120 + 1,200 + 58,800 = 60,133 boxes), committed.
#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <array>
#include <cstddef>
#include <memory>

// Adds the subordinates of node as an editor would: the first with add-first-child, each further
// one to the right of the previous sibling (which walks that sibling's sub-tree).
inline void AddCompanySubordinates(WObNTree& tree, WTreeNode* node, std::size_t depth)
{
    static constexpr std::array<int, 4> fanOut = {12, 10, 10, 49};
    if (depth == fanOut.size())
        return;
    WTreeNode* previous = nullptr;
    for (int i = 0; i < fanOut[depth]; ++i) {
        WTreeNode* child = previous ? tree.insertRight(previous, new WDiagElement)
                                    : tree.addFirstChild(node, new WDiagElement);
        AddCompanySubordinates(tree, child, depth + 1);
        previous = child;
    }
}

inline std::unique_ptr<WObNTree> MakeCompanyChart()
{
    auto tree = std::make_unique<WObNTree>(10);
    AddCompanySubordinates(*tree, tree->append(new WDiagElement, 1), 0);
    tree->commitNew();
    return tree;
}
