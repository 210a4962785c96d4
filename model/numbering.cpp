#include "numbering.h"

#include "wdiagelement.h"
#include "wlayout.h"
#include "wobntree.h"

#include <vector>

std::string BijectiveLetters(std::uint32_t n, bool upperCase)
{
    const char first = upperCase ? 'A' : 'a';
    std::string text;
    while (n > 0) {
        --n; // bijective: digits 1..26 rather than 0..25
        text.insert(text.begin(), static_cast<char>(first + n % 26));
        n /= 26;
    }
    return text;
}

std::string FormatCounter(std::uint32_t n, int style)
{
    switch (style) {
    case COUNTER_FROM_ZERO:
        return std::to_string(static_cast<long long>(n) - 1);
    case COUNTER_LOWER_ALPHA:
        return BijectiveLetters(n, false);
    case COUNTER_UPPER_ALPHA:
        return BijectiveLetters(n, true);
    default:
        return std::to_string(n);
    }
}

namespace {

// The style of automatic field `code` in `layout`, or `fallback` when it is 0 or not there.
int styleOf(const WLayout* layout, int code, int fallback)
{
    const WTextLayout* field = layout ? layout->fieldLayout(code) : nullptr;
    return field && field->m_formatCode != 0 ? field->m_formatCode : fallback;
}

} // namespace

void Renumber(WObNTree& tree, NumberingStyles styles)
{
    WObNTree::WholeListAccess whole(tree);
    // counters[L] is the counter of level L; index 0 is unused. Grows with the deepest level seen.
    std::vector<std::uint32_t> counters(2, 0);
    std::uint32_t number = 0;
    std::uint16_t previousLevel = 0;
    for (WTreeNode* node = tree.head(); node; node = node->next) {
        if (!WObNTree::isLive(node))
            continue;
        const std::uint16_t level = node->level;
        if (counters.size() <= level)
            counters.resize(std::size_t{level} + 1, 0);
        counters[level] = previousLevel < level ? 1 : counters[level] + 1;
        previousLevel = level;
        ++number;

        WDiagElement* box = node->object;
        if (!box)
            continue;
        const WLayout* layout = box->layout();
        const int outlineStyle = styleOf(layout, -1, styles.outline);
        std::string outline;
        for (std::uint16_t l = 1; l <= level; ++l) {
            if (l > 1)
                outline += '.';
            outline += FormatCounter(counters[l], outlineStyle);
        }
        box->m_autoTexts[0] = std::move(outline);
        box->m_autoTexts[1] = FormatCounter(level, styleOf(layout, -2, styles.counter));
        box->m_autoTexts[2] = FormatCounter(counters[level], styleOf(layout, -3, styles.counter));
        box->m_autoTexts[3] = FormatCounter(number, styleOf(layout, -4, styles.counter));
    }
}
