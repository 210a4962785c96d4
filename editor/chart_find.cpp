/*
 * Searches the box texts through a 256-entry fold table built at compile time, with the query
 * folded once and the texts folded byte by byte during comparison. A search yields the matches in
 * chart order plus the position of the starting box, from which the step to the next or previous
 * match is pure index arithmetic. Showing a match is a separate job that may end the focus and
 * expand superiors, so it changes the tree.
 */
#include "editor/chart_find.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// Windows-1252 letters folded: lower case first, then the accented lower-case letters to their base.
constexpr std::array<unsigned char, 256> makeFoldTable()
{
    std::array<unsigned char, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c)
        table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 32);
    // Upper case of the upper half: 0xC0..0xDE (not the multiplication sign 0xD7) and three below.
    for (int c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7)
            table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c + 0x20);
    }
    table[0x8A] = 0x9A; // S caron
    table[0x8C] = 0x9C; // OE
    table[0x8E] = 0x9E; // Z caron
    table[0x9F] = 0xFF; // Y diaeresis
    // Accented lower-case letters to their base letter.
    const auto base = [&](int from, int to, char letter) {
        // Rewrites every entry that currently folds to c, not just entry c, so the case step above
        // must come first: 0xC9 already folds to 0xE9 and therefore becomes 'e' together with 0xE9
        // itself.
        for (int c = from; c <= to; ++c) {
            for (int u = 0; u < 256; ++u) {
                if (table[static_cast<std::size_t>(u)] == c)
                    table[static_cast<std::size_t>(u)] = static_cast<unsigned char>(letter);
            }
        }
    };
    base(0xE0, 0xE5, 'a');
    base(0xE7, 0xE7, 'c');
    base(0xE8, 0xEB, 'e');
    base(0xEC, 0xEF, 'i');
    base(0xF0, 0xF0, 'd');
    base(0xF1, 0xF1, 'n');
    base(0xF2, 0xF6, 'o');
    // The division sign 0xF7 lies between this range and the one before, so it stays as it is.
    base(0xF8, 0xF8, 'o');
    base(0xF9, 0xFC, 'u');
    base(0xFD, 0xFD, 'y');
    base(0xFF, 0xFF, 'y');
    base(0x9A, 0x9A, 's');
    base(0x9E, 0x9E, 'z');
    base(0x83, 0x83, 'f'); // f with hook
    return table;
}

constexpr std::array<unsigned char, 256> FOLD = makeFoldTable();

// The second argument must be folded already and must not be empty, since its first character is
// read; matches() rules out the empty query.
bool containsFolded(std::string_view text, std::string_view folded)
{
    if (folded.size() > text.size())
        return false;
    const auto first = static_cast<unsigned char>(folded.front());
    // The last start that still leaves room: 5 characters searched for 3 gives 2, so starts 0 to 2
    // are tried. The length check above keeps this unsigned subtraction from wrapping.
    const std::size_t last = text.size() - folded.size();
    for (std::size_t at = 0; at <= last; ++at) {
        if (FOLD[static_cast<unsigned char>(text[at])] != first)
            continue;
        std::size_t k = 1;
        while (k < folded.size() &&
               FOLD[static_cast<unsigned char>(text[at + k])] == static_cast<unsigned char>(folded[k]))
            ++k;
        if (k == folded.size())
            return true;
    }
    return false;
}

} // namespace

unsigned char FoldForFind(unsigned char c)
{
    return FOLD[c];
}

void ChartFind::setQuery(std::string_view query)
{
    m_folded.clear();
    for (const char c : query)
        m_folded += static_cast<char>(FOLD[static_cast<unsigned char>(c)]);
}

bool ChartFind::matches(const WTreeNode& node) const
{
    if (m_folded.empty() || !node.object || !node.object->m_texts)
        return false;
    const std::vector<std::string>& texts = *node.object->m_texts;
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return containsFolded(text, m_folded); });
}

ChartFind::Matches ChartFind::search(WObNTree& tree, const WTreeNode* from) const
{
    Matches found;
    if (m_folded.empty())
        return found;
    // Under focus only the focused range is linked, so this has to stay alive for the whole walk
    // to reach the other boxes.
    const WObNTree::WholeListAccess whole(tree);
    bool passed = false;
    for (WTreeNode* node = tree.head(); node; node = node->next) {
        // Tested before deleted and non-matching boxes are skipped, so the starting box marks its
        // place even when it is not a match.
        if (node == from) {
            passed = true;
            found.before = found.nodes.size();
        }
        if (!WObNTree::isLive(node) || !matches(*node))
            continue;
        if (node == from)
            found.fromMatches = true;
        found.nodes.push_back(node);
    }
    if (!passed)
        found.before = found.nodes.size();
    return found;
}

std::optional<FindStep> StepToMatch(const ChartFind::Matches& matches, FindDirection direction)
{
    const std::size_t count = matches.nodes.size();
    if (count == 0)
        return std::nullopt;
    std::size_t index = 0;
    switch (direction) {
    case FindDirection::Next:
        // With 5 matches and 2 before the starting box, this gives 3 if that box matches itself,
        // else 2. Without a starting box, before is 5 and wraps to 0.
        index = (matches.before + (matches.fromMatches ? 1 : 0)) % count;
        break;
    case FindDirection::Previous:
        // Adding count before taking 1 away keeps the unsigned value from wrapping: 0 before out
        // of 5 gives 4, the last match.
        index = (matches.before + count - 1) % count;
        break;
    }
    return FindStep{matches.nodes[index], index};
}

RevealNeed RevealNeeded(const WObNTree& tree, const WTreeNode* node)
{
    if (tree.isFocused()) {
        // The focused range is the run from the focus root to its last node, and only it is linked.
        bool inside = false;
        for (const WTreeNode* n = tree.focusFirst(); n; n = n->next) {
            if (n == node) {
                inside = true;
                break;
            }
            // Checked after the comparison, so the last node of the range still counts as inside.
            if (n == tree.focusLast())
                break;
        }
        if (!inside)
            return RevealNeed::LeaveFocus;
    }
    return WObNTree::isVisible(node) ? RevealNeed::None : RevealNeed::Expand;
}

bool RevealBox(WObNTree& tree, WTreeNode* node)
{
    bool changed = false;
    if (RevealNeeded(tree, node) == RevealNeed::LeaveFocus) {
        tree.unfocus();
        changed = true;
    }
    // Ending the focus may be enough to show the box, so visibility is tested only now.
    if (WObNTree::isVisible(node))
        return changed;
    // Expanding from the outermost collapsed superior inwards shows each inner one in turn.
    // The superiors are walked over the raw list: parent() looks at shown boxes only.
    std::vector<WTreeNode*> collapsed;
    std::uint16_t level = node->level;
    // The nearest earlier live box with a lower level is the superior. Going back from level 4
    // over levels 3, 3, 2, 1 takes the first 3, skips the second, then takes 2 and 1, where the
    // walk ends.
    for (WTreeNode* up = node->prev; up && level > 1; up = up->prev) {
        if (!WObNTree::isLive(up) || up->level >= level)
            continue;
        level = up->level;
        if (up->flags & NF_COLLAPSED)
            collapsed.push_back(up);
    }
    for (auto it = collapsed.rbegin(); it != collapsed.rend(); ++it)
        tree.expand(*it);
    return true;
}

std::string FindCountText(std::optional<std::size_t> index, std::size_t count)
{
    if (count == 0)
        return "No match";
    if (!index)
        return std::to_string(count) + (count == 1 ? " match" : " matches");
    return std::to_string(*index + 1) + " of " + std::to_string(count);
}
