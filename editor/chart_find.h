#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class WObNTree;
struct WTreeNode;

// A Windows-1252 character as Find compares it: letters in lower case and without accents ("É",
// "è" and "E" all become "e"; "Š" becomes "s", "Ÿ" and "ý" become "y"); every other byte as it is.
// Letters without a plain base ("Æ", "Œ", "Þ") only lose their case.
unsigned char FoldForFind(unsigned char c);

// Finds boxes whose texts contain a typed text, ignoring case and accents. Every field of every box
// of the chart counts, also boxes hidden under a collapsed superior or outside the focused sub-tree;
// deleted boxes do not. Texts are compared as stored (a date field by its stored digits).
class ChartFind {
public:
    // The text to look for, Windows-1252; an empty text finds nothing.
    void setQuery(std::string_view query);
    bool isEmpty() const { return m_folded.empty(); }
    // True when one of the box's texts contains the query.
    bool matches(const WTreeNode& node) const;

    // Every matching box of the whole chart in chart order, and where `from` stands among them.
    struct Matches {
        std::vector<WTreeNode*> nodes;
        std::size_t before = 0;   // matches before `from` in chart order (all of them without from)
        bool fromMatches = false; // `from` is itself a match, nodes[before]
    };
    Matches search(WObNTree& tree, const WTreeNode* from) const;

private:
    std::string m_folded;
};

enum class FindDirection { Next, Previous };

// The match Enter (Next) or Shift+Enter (Previous) goes to from the box the matches were searched
// from: the first match after it / the last before it in chart order, wrapping round at the ends.
// Without `from` Next is the first match and Previous the last. Nullopt when nothing matches.
struct FindStep {
    WTreeNode* node;
    std::size_t index; // 0-based position among the matches, for "n of m"
};
std::optional<FindStep> StepToMatch(const ChartFind::Matches& matches, FindDirection direction);

// What it takes to show a match: nothing, expanding collapsed superiors, or leaving the focused
// sub-tree first (the user is asked; expanding may be needed too).
enum class RevealNeed { None, Expand, LeaveFocus };
RevealNeed RevealNeeded(const WObNTree& tree, const WTreeNode* node);

// Makes a box shown: ends the focus when the box lies outside the focused sub-tree and expands each
// collapsed superior. False when nothing had to change. The caller recalculates.
bool RevealBox(WObNTree& tree, WTreeNode* node);

// The find bar's count text: "n of m", "No match", or "m matches" while no match has been gone to.
std::string FindCountText(std::optional<std::size_t> index, std::size_t count);
