// Find on a chart of 100,000 boxes, each with a name and a title of the usual lengths (about 14 and
// 20 bytes, some accented): one keystroke is setting the typed text and searching the whole chart
// from the current box, as the find bar does on every change of its text.
#include "editor/chart_find.h"

#include "model/wdiagelement.h"
#include "model/wobntree.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <random>
#include <string>

namespace {

constexpr int BOXES = 100000;

std::unique_ptr<WObNTree> MakeStaff()
{
    static const char* const first[] = {"Ann",  "Bob",     "Chlo\xE9", "Dmitri",  "Eva",   "Fran\xE7ois",
                                        "Gro",  "Hiroshi", "Ines",     "Jos\xE9", "Kari",  "Lu\xEDs",
                                        "Mara", "Nils",    "Oona",     "Pedro",   "Quinn", "Ren\xE9"};
    static const char* const last[] = {"Adams",
                                       "Berg",
                                       "Costa",
                                       "Dubois",
                                       "Eriksen",
                                       "Fischer",
                                       "Garc\xED"
                                       "a",
                                       "Hansen",
                                       "Ivanova",
                                       "Jensen",
                                       "Kowalski",
                                       "Larsen",
                                       "M\xFCller",
                                       "N\xFA\xF1"
                                       "ez",
                                       "Olsen",
                                       "Petrov",
                                       "Quist",
                                       "Rossi"};
    static const char* const titles[] = {"Sales Representative", "Software Engineer",  "Accountant",
                                         "Team Leader",          "Head of Department", "Assistant",
                                         "Warehouse Operative",  "Customer Adviser",   "Analyst"};
    std::mt19937 random(25);
    auto tree = std::make_unique<WObNTree>(1024);
    std::uint16_t level = 1;
    for (int i = 0; i < BOXES; ++i) {
        auto* box = new WDiagElement;
        box->setText(0, std::string(first[random() % std::size(first)]) + " " +
                            last[random() % std::size(last)]);
        box->setText(1, titles[random() % std::size(titles)]);
        tree->append(box, level);
        level = static_cast<std::uint16_t>(std::clamp<int>(level + static_cast<int>(random() % 3) - 1, 1, 8));
    }
    tree->commitNew();
    return tree;
}

// The typed text grows one letter per iteration, as a user types "mara m"; a rare text last.
void BM_FindPerKeystroke(benchmark::State& state)
{
    const std::unique_ptr<WObNTree> tree = MakeStaff();
    const WTreeNode* current = tree->head();
    static const char* const typed[] = {"m", "ma", "mar", "mara", "mara ", "mara m", "zzz"};
    ChartFind find;
    std::size_t step = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        find.setQuery(typed[step++ % std::size(typed)]);
        const ChartFind::Matches matches = find.search(*tree, current);
        found = matches.nodes.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["boxes"] = BOXES;
}
BENCHMARK(BM_FindPerKeystroke)->Unit(benchmark::kMillisecond);

} // namespace
