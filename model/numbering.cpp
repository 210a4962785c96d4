#include "numbering.h"

#include "layout_slots.h"
#include "wdiagelement.h"
#include "wlayout.h"
#include "wobntree.h"

#include <array>
#include <atomic>
#include <cassert>
#include <cstring>
#include <string_view>

namespace {

// Style indices: what a counter style code comes to (any code other than 1..4 is decimal).
enum StyleIndex : unsigned { DECIMAL, FROM_ZERO, LOWER_ALPHA, UPPER_ALPHA };

unsigned styleIndex(int style)
{
    return style >= COUNTER_DECIMAL && style <= COUNTER_UPPER_ALPHA ? static_cast<unsigned>(style - 1)
                                                                    : DECIMAL;
}

// Texts are written backwards, last character first, ending at `end`; each writer returns where
// its text begins. A counter takes at most COUNTER_CHARS characters: "-1", 10 digits or 7 letters.
constexpr std::size_t COUNTER_CHARS = 10;

char* writeLetters(char* end, std::uint32_t n, bool upperCase)
{
    const char first = upperCase ? 'A' : 'a';
    while (n > 0) {
        --n; // bijective: digits 1..26 rather than 0..25
        *--end = static_cast<char>(first + n % 26);
        n /= 26;
    }
    return end;
}

char* writeDecimal(char* end, std::uint32_t n)
{
    do {
        *--end = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    return end;
}

char* writeCounter(char* end, std::uint32_t n, unsigned style)
{
    switch (style) {
    case FROM_ZERO:
        if (n == 0) {
            *--end = '1';
            *--end = '-';
            return end;
        }
        return writeDecimal(end, n - 1);
    case LOWER_ALPHA:
    case UPPER_ALPHA:
        return writeLetters(end, n, style == UPPER_ALPHA);
    default:
        return writeDecimal(end, n);
    }
}

constexpr int FIELDS = AUTO_FIELD_COUNT; // text k is that of field code -(k + 1)
constexpr int NUMBER = 3;                // the running number's text

// The style index of field k out of packed styles (two bits per field).
unsigned styleOf(std::uint8_t styles, int k)
{
    return (styles >> (2 * k)) & 3u;
}

// What numbering needs of a layout: the styles of its four fields and which of them it shows.
struct LayoutFacts {
    std::uint8_t styles = 0;
    std::uint8_t shown = 0; // bit k: field k is in the arrangement and not hidden
};

// The facts of the layouts met in one numbering, by layout: a chart has few layouts, and boxes near
// each other mostly share them. A box without a layout takes the defaults.
class LayoutFactsTable {
public:
    explicit LayoutFactsTable(NumberingStyles defaults) : m_defaults(defaults), m_none(facts(nullptr)) {}

    const LayoutFacts& of(const WLayout* layout)
    {
        if (!layout)
            return m_none;
        return m_slots.of(layout, [&] { return facts(layout); });
    }

private:
    LayoutFacts facts(const WLayout* layout) const
    {
        LayoutFacts f;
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
    LayoutFacts m_none;
    LayoutSlots<LayoutFacts, 6> m_slots;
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

// The outline number of a box of `level` in style `style`, written backwards into `chars` (grown
// as needed); returns where it begins, its end being chars.end().
const char* writeOutline(std::vector<char>& chars, const std::vector<Level>& levels, std::uint16_t level,
                         unsigned style)
{
    const std::size_t most = std::size_t{level} * (COUNTER_CHARS + 1);
    if (chars.size() < most)
        chars.resize(most);
    char* at = chars.data() + chars.size();
    for (std::uint16_t l = level; l >= 1; --l) {
        at = writeCounter(at, levels[l].counter, style);
        if (l > 1)
            *--at = '.';
    }
    return at;
}

void putCounter(std::string& text, std::uint32_t n, unsigned style)
{
    std::array<char, COUNTER_CHARS> chars;
    char* const end = chars.data() + chars.size();
    const char* begin = writeCounter(end, n, style);
    const auto size = static_cast<std::size_t>(end - begin);
    // A counter mostly keeps its length from one numbering to the next: overwrite it in place.
    if (text.size() == size)
        std::memcpy(text.data(), begin, size);
    else
        text.assign(begin, size);
}

// Adds one to a decimal counter's text in place, or takes one away (`up` false), as every running
// number after an insertion or a deletion changes; false, the text untouched, where the carry would
// change its length or the text is not all digits.
bool stepDecimal(std::string& text, bool up)
{
    const char stop = up ? '9' : '0';
    for (std::size_t i = text.size(); i-- > 0;) {
        char& c = text[i];
        if (c < '0' || c > '9' || (!up && i == 0 && c == '1' && text.size() > 1))
            break;
        if (c != stop) {
            c = static_cast<char>(up ? c + 1 : c - 1);
            for (std::size_t k = i + 1; k < text.size(); ++k)
                text[k] = up ? '0' : '9';
            return true;
        }
    }
    return false;
}

// Makes again the texts of `box` whose inputs differ from its record and returns the fields whose
// text changed (bit k: field k). Each style is one-to-one on the numbers from 1, so a text whose
// number or style changed has changed; only an outline number made under a path of another name
// but the same counters (another superior numbered alike) may come out as it was, and only that
// one is compared.
unsigned updateTexts(WDiagElement& box, const std::vector<Level>& levels, std::uint16_t level,
                     std::uint32_t number, std::uint8_t styles, bool pathKept, std::vector<char>& chars)
{
    WNumberingRecord& last = box.m_numbered;
    const bool numbered = last.level != 0;
    const unsigned restyled = last.styles ^ styles;
    const std::uint32_t counter = levels[level].counter;
    const bool ownChanged = !numbered || last.level != level || last.counter != counter;
    unsigned changed = 0;
    if (ownChanged || !pathKept || (restyled & 0x03u)) {
        const char* begin = writeOutline(chars, levels, level, styleOf(styles, 0));
        const std::string_view outline(begin, static_cast<std::size_t>(chars.data() + chars.size() - begin));
        if (ownChanged || (restyled & 0x03u) || outline != box.m_autoTexts[0]) {
            box.m_autoTexts[0].assign(outline);
            changed |= 1u;
        }
    }
    const bool stale[] = {false, !numbered || last.level != level, !numbered || last.counter != counter,
                          !numbered || last.number != number};
    const std::uint32_t values[] = {0, level, counter, number};
    for (int k = 1; k < FIELDS; ++k) {
        if (stale[k] || ((restyled >> (2 * k)) & 3u) != 0) {
            putCounter(box.m_autoTexts[static_cast<std::size_t>(k)], values[k], styleOf(styles, k));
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
    putCounter(text, n, upperCase ? UPPER_ALPHA : LOWER_ALPHA);
    return text;
}

std::string FormatCounter(std::uint32_t n, int style)
{
    std::string text;
    putCounter(text, n, styleIndex(style));
    return text;
}

std::vector<WDiagElement*> Renumber(WObNTree& tree, NumberingStyles styles)
{
    WObNTree::WholeListAccess whole(tree);
    LayoutFactsTable layouts(styles);
    PathNames names;
    std::vector<WDiagElement*> reshown;
    std::vector<char> chars; // for outline numbers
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
        if (pathKept && last.styles == facts.styles) {
            // At most the running number changed, as it does for every box after an insertion.
            if (last.number != number) {
                std::string& text = box->m_autoTexts[NUMBER];
                const bool byOne = last.number + 1 == number || last.number == number + 1;
                if (!byOne || styleOf(facts.styles, NUMBER) != DECIMAL ||
                    !stepDecimal(text, number > last.number))
                    putCounter(text, number, styleOf(facts.styles, NUMBER));
                last.number = number;
                if (facts.shown & (1u << NUMBER))
                    reshown.push_back(box);
            }
            continue;
        }
        if (updateTexts(*box, levels, level, number, facts.styles, pathKept, chars) & facts.shown)
            reshown.push_back(box);
    }
    return reshown;
}
