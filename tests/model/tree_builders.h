#pragma once
// Small chart trees for tests: MakeTree({1, 2, 2, 3}) gives boxes named "a", "b", "c", "d" (field 0)
// at those levels, committed (no node flags), and Outline() prints a tree back in the same terms.
#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

inline std::string BoxName(std::size_t index)
{
    return index < 26 ? std::string(1, static_cast<char>('a' + index)) : "n" + std::to_string(index);
}

inline WDiagElement* NewBox(const std::string& name)
{
    auto* box = new WDiagElement;
    box->setText(0, name);
    return box;
}

inline std::unique_ptr<WObNTree> MakeTree(const std::vector<std::uint16_t>& levels, int blockSize = 10)
{
    auto tree = std::make_unique<WObNTree>(blockSize);
    for (std::size_t i = 0; i < levels.size(); ++i)
        tree->append(NewBox(BoxName(i)), levels[i]);
    tree->commitNew();
    return tree;
}

inline const std::string& NameOf(const WTreeNode* node)
{
    return node->object->text(0);
}

// Every node of the whole list in order, also while a sub-tree is focused.
inline std::vector<WTreeNode*> AllNodes(WObNTree& tree)
{
    WObNTree::WholeListAccess whole(tree);
    std::vector<WTreeNode*> nodes;
    for (WTreeNode* p = tree.head(); p; p = p->next)
        nodes.push_back(p);
    return nodes;
}

// The node whose box is named name, searched over the whole list; null when there is none.
inline WTreeNode* Find(WObNTree& tree, const std::string& name)
{
    for (WTreeNode* p : AllNodes(tree)) {
        if (NameOf(p) == name)
            return p;
    }
    return nullptr;
}

// "a1 b2x c2*": name and level per node of the whole list, then the flags as letters:
// n new, x deleted, + collapsed, h hidden, * selected.
inline std::string Outline(WObNTree& tree)
{
    static constexpr struct {
        std::uint16_t flag;
        char letter;
    } s_letters[] = {
        {NF_NEW, 'n'}, {NF_DELETED, 'x'}, {NF_COLLAPSED, '+'}, {NF_HIDDEN, 'h'}, {NF_SELECTED, '*'}};
    std::string text;
    for (const WTreeNode* p : AllNodes(tree)) {
        if (!text.empty())
            text += ' ';
        text += NameOf(p) + std::to_string(p->level);
        for (const auto& l : s_letters) {
            if (p->flags & l.flag)
                text += l.letter;
        }
    }
    return text;
}

// Names of the nodes reached by following `next` from first: what a raw walk of the view sees.
inline std::string RawWalk(const WTreeNode* first)
{
    std::string text;
    for (const WTreeNode* p = first; p; p = p->next)
        text += (text.empty() ? "" : " ") + NameOf(p);
    return text;
}
