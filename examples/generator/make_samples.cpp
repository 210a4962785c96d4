// Writes the sample charts: a company chart of 40 boxes with assistants and several layouts, a
// template of the same company remembering one box as current, and a chart of 15,000 boxes for
// benchmarks. On request it writes a large chart of any size (the benchmarks make one of 100,000
// boxes rather than keep it in the repository) or the smallest kind of chart whose file needs the
// archive's escaped indices, the reader fuzzer's seed; and staff.csv, a staff list of 5,000 people
// (or of any size on request) for Import Staff List. Everything is fixed, so the files come out
// byte for byte the same on every run.
#include "staff_list_sample.h"

#include "persist/chart_file.h"

#include "model/corvanelledoc.h"
#include "model/wdiagelement.h"
#include "model/wlayout.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Chart {
    std::unique_ptr<WTemplate> settings = WTemplate::makeBuiltIn();
    std::unique_ptr<WObNTree> tree = std::make_unique<WObNTree>(COrvanelleDoc::TREE_BLOCK_SIZE);

    // A copy of "Normal" under another name and look, appended to the chart's layouts.
    WLayout* addLayout(const char* name, WColor fill, std::uint16_t shape, std::uint8_t shadow)
    {
        auto layout = std::make_unique<WLayout>(*settings->layouts().at(0));
        layout->m_name = name;
        layout->m_useCount = 0;
        layout->m_fillColor = fill;
        layout->m_shape = shape;
        layout->m_shadow = shadow;
        return settings->layouts().append(std::move(layout));
    }

    WTreeNode* add(std::uint16_t level, const std::string& name, const std::string& position, WLayout* layout,
                   std::uint16_t marks = 0)
    {
        auto* box = new WDiagElement;
        box->setText(0, name);
        box->setText(1, position);
        box->m_marks = marks;
        box->setLayout(layout);
        return tree->append(box, level);
    }
};

const char* const FIRST_NAMES[] = {"Ada",  "Ben",   "Cleo",  "Dara", "Emil", "Fay",   "Gus",  "Hana",
                                   "Ivo",  "Jun",   "Kira",  "Lev",  "Mara", "Nils",  "Olga", "Piet",
                                   "Quin", "Rosa",  "Sven",  "Tara", "Umar", "Vera",  "Wim",  "Xena",
                                   "Yves", "Zelda", "Anouk", "Bram", "Cas",  "Dieke", "Eef",  "Fenna"};
const char* const LAST_NAMES[] = {"Aalders", "Brink",    "Claes", "Dekker", "Evers",  "Folkers",
                                  "Gerrits", "Hoekstra", "Ijzer", "Jansen", "Kramer", "Lammers",
                                  "Mulder",  "Nauta",    "Otten", "Prins",  "Quak",   "Roos"};

std::string personName(std::size_t i)
{
    return std::string(FIRST_NAMES[i % std::size(FIRST_NAMES)]) + " " +
           LAST_NAMES[(i * 7 + i / std::size(FIRST_NAMES)) % std::size(LAST_NAMES)];
}

// The company: a director with an assistant, four divisions (two with assistants of their own),
// managers and staff; 40 boxes.
void buildCompany(Chart& c)
{
    WLayout* normal = c.settings->layouts().at(0);
    WLayout* executive = c.addLayout("Executive", RGBColor(255, 236, 179), SH_ROUNDED, 0x83);
    WLayout* division = c.addLayout("Division", RGBColor(200, 230, 255), SH_RECTANGLE, 0x83);
    WLayout* staff = c.addLayout("Staff", RGBColor(235, 235, 235), SH_ELLIPSE, 0);
    // Managers stack their officers in a leaf column, as most organisation charts do.
    normal->m_connectStyle = CONNECT_STYLES[1];
    c.settings->setDefaultLayout(1, executive);
    c.settings->setDefaultLayout(2, division);
    c.settings->m_templateName = "Company";
    c.settings->border().setText(0, "Orvanelle Sample Company");
    c.settings->border().setText(1, "Organisation chart");

    std::size_t person = 0;
    c.add(1, personName(person++), "Director", executive);
    c.add(2, personName(person++), "Assistant to the Director", staff, MK_ASSISTANT);
    const struct {
        const char* name;
        bool assistant;
        int managers;
        int staffEach;
    } divisions[] = {{"Sales", true, 3, 2},
                     {"Research", false, 3, 2},
                     {"Production", true, 2, 3},
                     {"Finance", false, 2, 2}};
    for (const auto& d : divisions) {
        c.add(2, personName(person++), std::string("Head of ") + d.name, division);
        if (d.assistant)
            c.add(3, personName(person++), std::string("Assistant, ") + d.name, staff,
                  MK_ASSISTANT | MK_PLACE_LEFT);
        for (int m = 0; m < d.managers; ++m) {
            // The first two managers of Research share the management of their teams.
            const std::uint16_t marks =
                std::string_view(d.name) == "Research" && m == 0 ? MK_COMANAGE_RIGHT : 0;
            c.add(3, personName(person++), std::string(d.name) + " Manager " + std::to_string(m + 1), normal,
                  marks);
            for (int s = 0; s < d.staffEach; ++s)
                c.add(4, personName(person++), std::string(d.name) + " Officer", normal);
        }
    }
    c.tree->commitNew();
}

// The company's template: its layouts with the director and the division heads; text import
// inserts below the head of Research.
WTreeNode* buildCompanyTemplate(Chart& c)
{
    buildCompany(c);
    c.settings->m_templateName = "Company Template";
    c.settings->m_insertDirection = INSERT_BELOW;
    for (WTreeNode* node = c.tree->head(); node; node = node->next) {
        if (node->level > 2 || (node->object->m_marks & MK_ASSISTANT))
            c.tree->deleteNode(node);
    }
    c.tree->purge();
    WTreeNode* research = c.tree->head()->next->next;
    return research;
}

// The boxes above the team members in buildLarge: a director, 10 divisions, 100 departments and
// 1,000 teams.
constexpr std::size_t LARGE_MANAGERS = 1 + 10 + 100 + 1000;
// Each copy of "Normal" takes 44 indices: the last 55 layouts are numbered past 0x7FFE, and so are
// the classes of the boxes, which first appear in the tree.
constexpr int ESCAPED_SEED_LAYOUTS = 800;
// The staff list sample's seed: examples/staff.csv is MakeStaffList(5000, STAFF_SEED).
constexpr std::uint32_t STAFF_SEED = 5000;

// A large chart of `boxes` boxes (at least LARGE_MANAGERS): a director, 10 divisions of 10
// departments of 10 teams, and the rest as team members, spread as evenly as they go (the first
// teams get one more). Departments list their teams in a column and teams stack their members in
// a leaf column, so the chart keeps the proportions of a real one instead of becoming one row
// thousands of boxes long. The sample of 15,000 boxes has 13 or 14 members per team.
void buildLarge(Chart& c, std::size_t boxes)
{
    const std::size_t members = boxes - LARGE_MANAGERS;
    const std::size_t perTeam = members / 1000;
    const std::size_t teamsWithOneMore = members % 1000;
    WLayout* normal = c.settings->layouts().at(0);
    WLayout* executive = c.addLayout("Executive", RGBColor(255, 236, 179), SH_ROUNDED, 0x83);
    WLayout* team = c.addLayout("Team", RGBColor(220, 245, 220), SH_RECTANGLE, 0);
    normal->m_connectStyle = CONNECT_STYLES[32]; // a department: its teams in a column below
    team->m_connectStyle = CONNECT_STYLES[1];    // a team: its members in a leaf column
    c.settings->setDefaultLayout(1, executive);
    c.settings->setDefaultLayout(4, team);
    c.settings->m_templateName = "Large";
    std::size_t person = 0;
    int teamNumber = 0;
    c.add(1, personName(person++), "Director", executive);
    for (int d = 1; d <= 10; ++d) {
        c.add(2, personName(person++), "Division " + std::to_string(d), executive);
        for (int p = 1; p <= 10; ++p) {
            c.add(3, personName(person++), "Department " + std::to_string(d) + "." + std::to_string(p),
                  normal);
            for (int t = 1; t <= 10; ++t, ++teamNumber) {
                c.add(4, personName(person++), "Team " + std::to_string(teamNumber + 1), team);
                const std::size_t teamMembers =
                    perTeam + (static_cast<std::size_t>(teamNumber) < teamsWithOneMore ? 1 : 0);
                for (std::size_t m = 0; m < teamMembers; ++m)
                    c.add(5, personName(person++), "Member", normal);
            }
        }
    }
    c.tree->commitNew();
}

// A small chart whose file needs the archive's escapes: every box has a layout of its own (as
// charts that copy the layout per box do), and since the layout list comes before the tree, the
// boxes of the later layouts, numbered past the 0x7FFE indices that tag words can carry, refer to
// them by escaped index.
void buildEscapedSeed(Chart& c)
{
    for (int i = 0; i < ESCAPED_SEED_LAYOUTS; ++i) {
        WLayout* layout =
            c.addLayout(("L" + std::to_string(i)).c_str(), RGBColor(255, 255, 255), SH_RECTANGLE, 0);
        c.add(i == 0 ? 1 : 2, "", "", layout);
    }
    c.settings->m_copyLayoutPerBox = 1;
    c.tree->commitNew();
}

bool write(const std::string& path, Chart& c, const WTreeNode* remembered)
{
    if (const std::optional<ChartFileError> error = writeChartFile(path, *c.settings, *c.tree, remembered)) {
        std::cerr << chartFileMessage(*error, FileAccess::Write, path) << '\n';
        return false;
    }
    std::cout << path << ": " << c.tree->count() << " boxes\n";
    return true;
}

} // namespace

int usage()
{
    std::cerr << "usage: ov_make_samples EXAMPLES_FOLDER\n"
                 "       ov_make_samples --large BOXES FILE   (BOXES from "
              << LARGE_MANAGERS
              << ")\n"
                 "       ov_make_samples --escaped-seed FILE\n"
                 "       ov_make_samples --staff PEOPLE FILE.csv\n";
    return 1;
}

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 3 && args[0] == "--large") {
        std::size_t boxes = 0;
        const auto [end, error] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), boxes);
        if (error != std::errc() || end != args[1].data() + args[1].size() || boxes < LARGE_MANAGERS)
            return usage();
        Chart large;
        buildLarge(large, boxes);
        return write(args[2], large, nullptr) ? 0 : 3;
    }
    if (args.size() == 3 && args[0] == "--staff") {
        std::size_t people = 0;
        const auto [end, error] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), people);
        if (error != std::errc() || end != args[1].data() + args[1].size() || people == 0)
            return usage();
        std::ofstream file(args[2], std::ios::binary);
        file << MakeStaffList(people, STAFF_SEED);
        return file.flush() ? 0 : 3;
    }
    if (args.size() == 2 && args[0] == "--escaped-seed") {
        Chart seed;
        buildEscapedSeed(seed);
        return write(args[1], seed, nullptr) ? 0 : 3;
    }
    if (args.size() != 1 || args[0].starts_with("--"))
        return usage();
    const std::string& folder = args[0];
    Chart company;
    buildCompany(company);
    Chart companyTemplate;
    const WTreeNode* current = buildCompanyTemplate(companyTemplate);
    Chart large;
    buildLarge(large, 15000);
    std::ofstream staff(folder + "/staff.csv", std::ios::binary);
    staff << MakeStaffList(5000, STAFF_SEED);
    const bool ok = write(folder + "/company.ovc", company, nullptr) &&
                    write(folder + "/company.ovt", companyTemplate, current) &&
                    write(folder + "/large.ovc", large, nullptr) && staff.flush();
    return ok ? 0 : 3;
}
