#pragma once
// Company-like charts for placement tests and benchmarks: a root, branching 0-8, depth up to 12,
// two text fields per box, layouts mixing rows, leaf columns, columns below and beside, enclosing
// containers, with assistants, invisible boxes and co-managers sprinkled in. Deterministic per seed.
#include "positioning/connect_style.h"

#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wlayoutlist.h"
#include "model/wobntree.h"

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

struct GeneratedChart {
    WObNTree tree{10};
    WLayoutList layouts;
    ~GeneratedChart() { tree.clear(); }
};

struct ChartShape {
    std::size_t boxes = 1000;
    unsigned seed = 1;
    bool compaction = true; // false: every layout prevents overlapping
    bool rowsOnly = false;  // only row layouts (no assistants, containers or co-managers)
    int roots = 1;          // top-level boxes
    int maxDepth = 12;      // boxes at this depth get no subordinates
    int recentOdds = 3;     // one pick in recentOdds goes to one of the 8 most recently opened boxes
    bool chain = false;     // every box the only subordinate of the one before (roots 1)
};

inline std::uint32_t StyleWord(unsigned family, unsigned arrange, unsigned align, unsigned stemSide = 1,
                               unsigned lineKind = 1, unsigned stemKind = 1)
{
    std::uint32_t w = 0;
    w = csSet(w, CS_LINE_KIND, lineKind);
    w = csSet(w, CS_STEM_KIND, stemKind);
    w = csSet(w, CS_STEM_SIDE, stemSide);
    w = csSet(w, CS_CHILD_ANCHOR, 4);
    w = csSet(w, CS_PARENT_ANCHOR, 6);
    w = csSet(w, CS_ARRANGE, arrange);
    w = csSet(w, CS_CHILD_ALIGN, align);
    w = csSet(w, CS_FAMILY, family);
    return w;
}

// Appends the generated layouts to `layoutList` and the generated boxes to `tree`, committed.
inline void GenerateChartInto(WObNTree& tree, WLayoutList& layoutList, const ChartShape& shape)
{
    std::mt19937 rng(shape.seed);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };

    struct Style {
        std::uint32_t word;
        std::int16_t lineWidth;
    };
    std::vector<Style> styles = {
        {StyleWord(0, 0, 0), 0},          {StyleWord(0, 1, 1), 2},       {StyleWord(2, 0, 0, 1, 4, 1), 0},
        {StyleWord(0, 0, 3, 1, 1, 1), 4}, {StyleWord(2, 2, 4, 1, 4), 1},
    };
    if (!shape.rowsOnly) {
        styles.push_back({StyleWord(1, 0, 0, 2, 2, 2), 0});
        styles.push_back({StyleWord(1, 3, 1, 2, 2, 2), 2});
        styles.push_back({StyleWord(3, 0, 0, 3, 2, 2), 0});
        styles.push_back({StyleWord(4, 4, 2, 2, 2, 2), -1});
        styles.push_back({StyleWord(0, 7, 0), 0});
        styles.push_back({StyleWord(0, 5, 5), 0});
    }
    std::vector<WLayout*> layouts;
    for (const Style& s : styles) {
        auto layout = std::make_unique<WLayout>();
        layout->m_name = {'L', static_cast<char>('a' + layouts.size())};
        layout->m_connectStyle = s.word;
        layout->m_lineWidth = s.lineWidth;
        layout->m_shadow = layouts.size() % 3 == 0 ? 0x83 : 0;
        if (!shape.compaction)
            layout->m_sizeFlags |= SZ_NO_OVERLAP;
        layout->m_fieldLayouts.emplace(2);
        layout->m_autoLayouts.emplace(AUTO_FIELD_COUNT);
        layout->m_arrangement = std::vector<std::int16_t>{AR_ZONE_END, AR_ZONE_END, 0,           AR_LINE_END,
                                                          1,           AR_LINE_END, AR_ZONE_END, AR_ZONE_END};
        layouts.push_back(layoutList.append(std::move(layout)));
    }

    // The tree as parent links: each new box goes under a random open box (fewer than 8
    // subordinates, above the depth limit), preferring recent ones so that some branches grow deep.
    std::vector<int> parent(static_cast<std::size_t>(shape.roots), -1);
    std::vector<int> depth(parent.size(), 1);
    std::vector<int> kids(parent.size(), 0);
    std::vector<int> open;
    for (int r = 0; r < shape.roots; ++r)
        open.push_back(r);
    while (shape.chain && parent.size() < shape.boxes) {
        parent.push_back(static_cast<int>(parent.size()) - 1);
        depth.push_back(depth.back() + 1);
    }
    while (parent.size() < shape.boxes && !open.empty()) {
        const std::size_t slot =
            pick(shape.recentOdds) == 0
                ? open.size() - 1 -
                      static_cast<std::size_t>(pick(std::min<int>(8, static_cast<int>(open.size()))))
                : static_cast<std::size_t>(pick(static_cast<int>(open.size())));
        const int p = open[slot];
        const int id = static_cast<int>(parent.size());
        parent.push_back(p);
        depth.push_back(depth[static_cast<std::size_t>(p)] + 1);
        kids.push_back(0);
        if (++kids[static_cast<std::size_t>(p)] >= 8) {
            open[slot] = open.back();
            open.pop_back();
        }
        if (depth.back() < shape.maxDepth)
            open.push_back(id);
    }
    std::vector<std::vector<int>> children(parent.size());
    for (std::size_t i = 0; i < parent.size(); ++i)
        if (parent[i] >= 0)
            children[static_cast<std::size_t>(parent[i])].push_back(static_cast<int>(i));

    static const char* const names[] = {"Ann",         "Bo Lindqvist", "Cy",
                                        "Dana Okafor", "Eve",          "Farid Haddad-Ruiz"};
    static const char* const titles[] = {"CEO", "Head of Sales", "Engineer", "Assistant", "Controller"};
    std::vector<std::pair<int, int>> stack;
    for (int r = shape.roots - 1; r >= 0; --r)
        stack.push_back({r, 1});
    while (!stack.empty()) {
        const auto [id, level] = stack.back();
        stack.pop_back();
        auto* box = new WDiagElement;
        box->setText(0, names[pick(6)]);
        box->setText(1, titles[pick(5)]);
        box->setLayout(layouts[static_cast<std::size_t>(pick(static_cast<int>(layouts.size())))]);
        const bool leaf = children[static_cast<std::size_t>(id)].empty();
        if (!shape.rowsOnly && level > 1) {
            const int roll = pick(100);
            if (leaf && roll < 6)
                box->m_marks |= MK_ASSISTANT | (roll < 3 ? MK_PLACE_LEFT : 0);
            else if (roll < 8)
                box->m_marks |= MK_COMANAGE_LEFT;
            else if (roll < 10)
                box->m_marks |= MK_COMANAGE_BOTH;
            else if (roll < 11)
                box->m_marks |= MK_INVISIBLE;
            else if (roll < 12)
                box->m_marks |= MK_DISCONNECT;
        }
        tree.append(box, static_cast<std::uint16_t>(level));
        const std::vector<int>& c = children[static_cast<std::size_t>(id)];
        for (auto it = c.rbegin(); it != c.rend(); ++it)
            stack.push_back({*it, level + 1});
    }
    tree.commitNew();
}

inline std::unique_ptr<GeneratedChart> GenerateChart(const ChartShape& shape)
{
    auto chart = std::make_unique<GeneratedChart>();
    GenerateChartInto(chart->tree, chart->layouts, shape);
    return chart;
}
