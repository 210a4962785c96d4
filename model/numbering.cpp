#include "numbering.h"

#include "wdiagelement.h"
#include "wlayout.h"
#include "wobntree.h"

#include <array>
#include <atomic>
#include <cassert>
#include <charconv>

namespace {

// Style indices: what a counter style code comes to (any code other than 1..4 is decimal).
enum StyleIndex : unsigned { DECIMAL, FROM_ZERO, LOWER_ALPHA, UPPER_ALPHA };

unsigned styleIndex(int style)
{
    return style >= COUNTER_DECIMAL && style <= COUNTER_UPPER_ALPHA ? static_cast<unsigned>(style - 1)
                                                                    : DECIMAL;
}

void appendLetters(std::string& text, std::uint32_t n, bool upperCase)
{
    const char first = upperCase ? 'A' : 'a';
    std::array<char, 8> digits; // 2^32 - 1 takes 7 letters
    auto at = digits.end();
    while (n > 0) {
        --n; // bijective: digits 1..26 rather than 0..25
        *--at = static_cast<char>(first + n % 26);
        n /= 26;
    }
    text.append(at, digits.end());
}

void appendDecimal(std::string& text, long long n)
{
    std::array<char, 24> digits;
    const auto [end, error] = std::to_chars(digits.begin(), digits.end(), n);
    text.append(digits.begin(), end);
}

void appendCounter(std::string& text, std::uint32_t n, unsigned style)
{
    switch (style) {
    case FROM_ZERO:
        appendDecimal(text, static_cast<long long>(n) - 1);
        return;
    case LOWER_ALPHA:
    case UPPER_ALPHA:
        appendLetters(text, n, style == UPPER_ALPHA);
        return;
    default:
        appendDecimal(text, n);
        return;
    }
}

constexpr int FIELDS = AUTO_FIELD_COUNT; // text k is that of field code -(k + 1)

// The style index of field k out of packed styles (two bits per field).
unsigned styleOf(std::uint8_t styles, int k)
{
    return (styles >> (2 * k)) & 3u;
}

// What numbering needs of a layout: the styles of its four fields and which of them it shows.
struct LayoutFacts {
    const WLayout* layout = nullptr;
    bool known = false;
    std::uint8_t styles = 0;
    std::uint8_t shown = 0; // bit k: field k is in the arrangement and not hidden
};

// The facts of the layouts met in one numbering, in a small table by address: a chart has few
// layouts, and boxes near each other mostly share them.
class LayoutFactsTable {
public:
    explicit LayoutFactsTable(NumberingStyles defaults) : m_defaults(defaults) {}

    const LayoutFacts& of(const WLayout* layout)
    {
        LayoutFacts& slot = m_slots[(reinterpret_cast<std::uintptr_t>(layout) >> 4) % m_slots.size()];
        if (!slot.known || slot.layout != layout)
            slot = facts(layout);
        return slot;
    }

private:
    LayoutFacts facts(const WLayout* layout) const
    {
        LayoutFacts f{layout, true, 0, 0};
        for (int k = 0; k < FIELDS; ++k) {
            const WTextLayout* field = layout ? layout->fieldLayout(-(k + 1)) : nullptr;
            const int fallback = k == 0 ? m_defaults.outline : m_defaults.counter;
            const int style = field && field->m_formatCode != 0 ? field->m_formatCode : fallback;
            f.styles = static_cast<std::uint8_t>(f.styles | styleIndex(style) << (2 * k));
        }
        if (layout && layout->m_arrangement) {
            const std::vector<std::int16_t>& words = *layout->m_arrangement;
            for (std::size_t i = 0; i < words.size(); ++i) {
                if (words[i] == AR_HIDDEN)
                    ++i; // the field after it is placed but hidden
                else if (words[i] < 0 && words[i] >= -FIELDS)
                    f.shown = static_cast<std::uint8_t>(f.shown | 1u << (-words[i] - 1));
            }
        }
        return f;
    }

    NumberingStyles m_defaults;
    std::array<LayoutFacts, 64> m_slots{};
};

// Names for the counters of the levels down to a box (its outline path), never given twice while
// the program runs, so that a box whose path keeps its name keeps its outline number, whatever
// tree it was numbered in. Taken from one shared count in blocks. 0 names the empty path above
// the top level.
class PathNames {
public:
    std::uint64_t next()
    {
        if (m_next == m_end) {
            m_next = s_taken.fetch_add(BLOCK, std::memory_order_relaxed);
            m_end = m_next + BLOCK;
        }
        return m_next++;
    }

private:
    static constexpr std::uint64_t BLOCK = 4096;
    static inline std::atomic<std::uint64_t> s_taken{1};
    std::uint64_t m_next = 0;
    std::uint64_t m_end = 0;
};

// One level of the walk: its counter and the name of the counters of levels 1..this one.
struct Level {
    std::uint32_t counter = 0;
    std::uint64_t path = 0;
};

// The outline number of a box of `level` in style `style`.
void appendOutline(std::string& text, const std::vector<Level>& levels, std::uint16_t level, unsigned style)
{
    for (std::uint16_t l = 1; l <= level; ++l) {
        if (l > 1)
            text += '.';
        appendCounter(text, levels[l].counter, style);
    }
}

// Makes again the texts of `box` whose inputs differ from its record and returns the fields whose
// text changed (bit k: field k). Each style is one-to-one on the numbers from 1, so a text whose
// number or style changed has changed; only an outline number made under a path of another name
// but the same counters (another superior numbered alike) may come out as it was, and only that
// one is compared (in `scratch`).
unsigned updateTexts(WDiagElement& box, const std::vector<Level>& levels, std::uint16_t level,
                     std::uint32_t number, std::uint8_t styles, bool pathKept, std::string& scratch)
{
    WNumberingRecord& last = box.m_numbered;
    const bool numbered = last.level != 0;
    const unsigned restyled = last.styles ^ styles;
    const std::uint32_t counter = levels[level].counter;
    const bool ownChanged = !numbered || last.level != level || last.counter != counter;
    unsigned changed = 0;
    if (ownChanged || (restyled & 0x03u)) {
        std::string& outline = box.m_autoTexts[0];
        outline.clear();
        appendOutline(outline, levels, level, styleOf(styles, 0));
        changed |= 1u;
    } else if (!pathKept) {
        scratch.clear();
        appendOutline(scratch, levels, level, styleOf(styles, 0));
        if (scratch != box.m_autoTexts[0]) {
            box.m_autoTexts[0].assign(scratch);
            changed |= 1u;
        }
    }
    const bool stale[] = {false, !numbered || last.level != level, !numbered || last.counter != counter,
                          !numbered || last.number != number};
    const std::uint32_t values[] = {0, level, counter, number};
    for (int k = 1; k < FIELDS; ++k) {
        if (stale[k] || ((restyled >> (2 * k)) & 3u) != 0) {
            std::string& text = box.m_autoTexts[static_cast<std::size_t>(k)];
            text.clear();
            appendCounter(text, values[k], styleOf(styles, k));
            changed |= 1u << k;
        }
    }
    last.level = level;
    last.counter = counter;
    last.number = number;
    last.styles = styles;
    return changed;
}

} // namespace

std::string BijectiveLetters(std::uint32_t n, bool upperCase)
{
    std::string text;
    appendLetters(text, n, upperCase);
    return text;
}

std::string FormatCounter(std::uint32_t n, int style)
{
    std::string text;
    appendCounter(text, n, styleIndex(style));
    return text;
}

std::vector<WDiagElement*> Renumber(WObNTree& tree, NumberingStyles styles)
{
    WObNTree::WholeListAccess whole(tree);
    LayoutFactsTable layouts(styles);
    PathNames names;
    std::vector<WDiagElement*> reshown;
    std::string scratch;
    // levels[L] is level L's; levels[0] the empty path above the top level. Grows with the deepest
    // level seen.
    std::vector<Level> levels(2);
    std::uint32_t number = 0;
    std::uint16_t previousLevel = 0;
    for (WTreeNode* node = tree.head(); node; node = node->next) {
        if (!WObNTree::isLive(node))
            continue;
        const std::uint16_t level = node->level;
        assert(level > 0 && "top-level boxes have level 1");
        if (levels.size() <= level)
            levels.resize(std::size_t{level} + 1);
        // Levels skipped over keep their counters, now under another path: a new name each time.
        for (std::size_t l = std::size_t{previousLevel} + 1; l < level; ++l)
            levels[l].path = names.next();
        Level& here = levels[level];
        here.counter = previousLevel < level ? 1 : here.counter + 1;
        previousLevel = level;
        ++number;

        WDiagElement* box = node->object;
        if (!box) {
            here.path = names.next();
            continue;
        }
        // The path keeps its name while the box stays on a path of that name (equal counters
        // above it) with its own counter: then its outline number is made of the same counters.
        WNumberingRecord& last = box->m_numbered;
        const std::uint64_t parentPath = levels[level - 1u].path;
        const bool pathKept = last.path != 0 && last.parentPath == parentPath && last.level == level &&
                              last.counter == here.counter;
        if (!pathKept) {
            last.path = names.next();
            last.parentPath = parentPath;
        }
        here.path = last.path;
        const LayoutFacts& facts = layouts.of(box->layout());
        if (updateTexts(*box, levels, level, number, facts.styles, pathKept, scratch) & facts.shown)
            reshown.push_back(box);
    }
    return reshown;
}
