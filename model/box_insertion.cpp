/*
 * Creates one box beside, above or below the current one. The undo record is settled first, the
 * box is linked into the tree, and only then are layout, texts and marks filled in, since the
 * default layout depends on the level the tree gave the node. The new node becomes doc.m_current,
 * so successive calls build on each other.
 */
#include "model/box_insertion.h"

#include "model/corvanelledoc.h"
#include "model/default_layout.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <memory>

namespace {

WTreeNode* insertInTree(WObNTree& tree, WTreeNode* current, InsertDirection direction, WDiagElement* box)
{
    switch (direction) {
    case InsertDirection::FirstChild:
        return tree.addFirstChild(current, box);
    case InsertDirection::Left:
        return tree.insertLeft(current, box);
    case InsertDirection::Right:
        return tree.insertRight(current, box);
    case InsertDirection::Above:
        return tree.insertAbove(current, box);
    case InsertDirection::Below:
        return tree.insertBelow(current, box);
    case InsertDirection::LastChild:
        return tree.addLastChild(current, box);
    }
    // Reached only by a value outside the enum; the caller treats it like a refusal by the tree.
    return nullptr;
}

} // namespace

WTreeNode* InsertNewBox(COrvanelleDoc& doc, InsertDirection direction, NewBoxLayout layout)
{
    WObNTree& tree = *doc.m_tree;
    tree.purge();
    tree.commitNew();

    WTreeNode* current = doc.m_current;
    if (!current)
        direction = InsertDirection::FirstChild;
    // Only siblings and superiors take over the assistant's side; a subordinate is ordinary.
    const bool sideways = direction == InsertDirection::Left || direction == InsertDirection::Right ||
                          direction == InsertDirection::Above;
    const std::uint16_t inherited =
        current && sideways && (current->object->m_marks & MK_ASSISTANT)
            ? static_cast<std::uint16_t>(current->object->m_marks & (MK_ASSISTANT | MK_PLACE_LEFT))
            : 0;

    auto box = std::make_unique<WDiagElement>();
    WTreeNode* node = insertInTree(tree, current, direction, box.get());
    if (!node)
        return nullptr;
    // Ownership is given up only once the tree has accepted the box, so a refusal above frees it
    // on return.
    WDiagElement& added = *box.release();

    if (layout == NewBoxLayout::SameAsCurrent && current && current->object->layout())
        added.setLayout(current->object->layout());
    else
        AssignDefaultLayout(*doc.m_template, added, node->level);
    added.m_texts.emplace();
    // Adds the inherited side marks to those the box already has and drops bits outside MK_ALL.
    added.m_marks = static_cast<std::uint16_t>((added.m_marks | inherited) & MK_ALL);
    doc.m_current = node;
    return node;
}
