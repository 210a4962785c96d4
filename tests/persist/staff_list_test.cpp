// Staff lists (one person per line with a manager column): reading the table, guessing the key
// columns, building the tree with its problems, and adding the people to a chart.
#include "persist/staff_import.h"
#include "persist/staff_table.h"
#include "persist/staff_tree.h"

#include "text_test_support.h"

#include "model/tree_builders.h"

#include "model/corvanelledoc.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <string>
#include <string_view>

namespace {

// The text is taken as Windows-1252, one byte for each character, so no case here depends on
// detecting an encoding.
StaffTable Read(std::string_view text)
{
    MemorySource source(Bytes(text));
    TextReader reader(source, TextEncoding::Windows1252);
    return ReadStaffTable(reader);
}

// "line:cell|cell ..." of every row.
std::string Rows(const StaffTable& table)
{
    std::string text;
    for (const StaffRow& row : table.rows) {
        text += text.empty() ? "" : " ";
        text += std::to_string(row.line) + ":";
        for (std::size_t i = 0; i < row.cells.size(); ++i)
            text += (i ? "|" : "") + row.cells[i];
    }
    return text;
}

// "id+level" of each person in chart order, from column 0 (ids) of the table.
std::string Places(const StaffTable& table, const StaffTree& tree)
{
    std::string text;
    // A place holds a row index and not the person, so the id is looked up in the table. A person
    // without an id shows as the level alone, such as "2".
    for (const StaffPlace& place : tree.places)
        text += (text.empty() ? "" : " ") + table.rows[place.row].cells[0] + std::to_string(place.level);
    return text;
}

// "kind:id:lines" of each problem.
std::string Problems(const StaffTree& tree)
{
    std::string text;
    for (const StaffProblem& problem : tree.problems) {
        // Indexed by the numeric value of the problem's kind, so the order must match the enum's.
        static const char* const kinds[] = {"duplicate", "unknown", "cycle", "missing"};
        text += (text.empty() ? "" : " ") + std::string(kinds[static_cast<int>(problem.kind)]) + ":" +
                problem.id + ":";
        for (std::size_t i = 0; i < problem.lines.size(); ++i)
            text += (i ? "," : "") + std::to_string(problem.lines[i]);
    }
    return text;
}

} // namespace

TEST(ReadStaffTable, SeparatorsQuotesAndLines)
{
    struct Case {
        const char* name;
        const char* text;
        const char* columns; // joined with "|"
        const char* rows;
    };
    const Case cases[] = {
        {"commas", "id,name,manager\n1,Ann,\n2,Bob,1\n", "id|name|manager", "2:1|Ann| 3:2|Bob|1"},
        {"tabsWinOverCommas", "id\tname, full\n1\tLee, Ann\n", "id|name, full", "2:1|Lee, Ann"},
        {"semicolons", "id;name;manager,id\n1;Ann;\n", "id|name|manager,id", "2:1|Ann|"},
        {"quotedSeparatorAndQuote", "id,name\n1,\"Lee, \"\"Ann\"\"\"\n", "id|name", "2:1|Lee, \"Ann\""},
        {"quotedLineEndBecomesASpace", "id,name\n1,\"Ann\r\nLee\"\n2,Bob\n", "id|name",
         "2:1|Ann Lee 4:2|Bob"},
        {"crlfBlankLinesAndSpaces", "id , name\r\n\r\n 1 , Ann \r\n,\r\n2,Bob\r\n", "id|name",
         "3:1|Ann 5:2|Bob"},
        {"shortLinesPadded", "id,name,manager\n1\n", "id|name|manager", "2:1||"},
        {"noFinalLineEnd", "id,name\n1,Ann", "id|name", "2:1|Ann"},
        {"empty", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StaffTable table = Read(c.text);
        std::string columns;
        for (std::size_t i = 0; i < table.columns.size(); ++i)
            columns += (i ? "|" : "") + table.columns[i];
        EXPECT_EQ(columns, c.columns);
        EXPECT_EQ(Rows(table), c.rows);
    }
}

TEST(GuessStaffColumns, ByTheUsualNames)
{
    struct Case {
        const char* name;
        std::vector<std::string> columns;
        int id; // -1: none
        int manager;
    };
    // Case, spaces, hyphens and underscores in the headings vary on purpose. With both "Manager"
    // and "Manager-Id" present, the id column at index 2 is expected, although the other comes
    // first.
    const Case cases[] = {
        {"employeeAndManagerId", {"Employee ID", "Name", "Manager ID"}, 0, 2},
        {"reportsTo", {"id", "name", "reports_to"}, 0, 2},
        {"managerIdBeatsAManagerNameColumn", {"ID", "Manager", "Manager-Id"}, 0, 2},
        {"parentWithoutId", {"Name", "Parent"}, -1, 1},
        {"managerFirst", {"Supervisor", "Staff No"}, 1, 0},
        {"nothingFits", {"Name", "Title"}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StaffColumns found = GuessStaffColumns(c.columns);
        EXPECT_EQ(found.id ? static_cast<int>(*found.id) : -1, c.id);
        EXPECT_EQ(found.manager ? static_cast<int>(*found.manager) : -1, c.manager);
    }
}

// Columns: id, manager. Line numbers count the header as line 1.
TEST(BuildStaffTree, RootsProblemsAndFileOrder)
{
    struct Case {
        const char* name;
        const char* text;
        const char* places;
        std::size_t roots;
        const char* problems;
    };
    const Case cases[] = {
        {"subordinatesInFileOrder", "id,m\nb,a\na,\nc,a\nd,b\n", "a1 b2 d3 c2", 1, ""},
        {"severalRoots", "id,m\na,\nb,\nc,b\n", "a1 b1 c2", 2, ""},
        {"unknownManagersAtTheTop", "id,m\na,\nb,zz\nc,zz\nd,a\n", "a1 d2 b1 c1", 3, "unknown:zz:3,4"},
        {"cycleOfThreeBrokenAtTheFirstMetTwice", "id,m\na,c\nb,a\nc,b\nd,b\n", "a1 b2 c3 d3", 1,
         "cycle:a:2,4,3"},
        {"selfManager", "id,m\na,a\nb,a\n", "a1 b2", 1, "cycle:a:2"},
        {"duplicateIdsTheFirstManages", "id,m\na,\nb,a\na,\nc,a\n", "a1 b2 c2 a1", 2, "duplicate:a:2,4"},
        {"missingIdStillAPerson", "id,m\na,\n,a\n", "a1 2", 1, "missing::3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StaffTable table = Read(c.text);
        const StaffTree tree = BuildStaffTree(table, 0, 1);
        EXPECT_EQ(Places(table, tree), c.places);
        EXPECT_EQ(tree.roots, c.roots);
        EXPECT_EQ(Problems(tree), c.problems);
    }
}

TEST(StaffProblemText, SaysWhatWasDone)
{
    const StaffTable table = Read("id,m\na,c\nb,a\nc,b\nd,zz\nd,\n");
    const StaffTree tree = BuildStaffTree(table, 0, 1);
    std::vector<std::string> texts;
    for (const StaffProblem& problem : tree.problems)
        texts.push_back(StaffProblemText(problem));
    // Must stop the test on a mismatch, since the lines below index three texts.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Lines 5 and 6 give the same id d; the first is used as the manager.");
    EXPECT_EQ(texts[1],
              "Line 5 names the manager zz, who is not in the list; this person is put at the top.");
    EXPECT_EQ(texts[2], "The managers of a > c > b > a lead round in a ring; a is put at the top.");
}

// A generated organisation: person i (in hiring order) reports to someone hired before, and the
// lines are shuffled. Checked against invariants: everyone once, each below their manager, one
// level deeper, siblings in file order.
TEST(BuildStaffTree, SixtyFiveThousandRowsInRandomOrder)
{
    constexpr std::size_t PEOPLE = 65000;
    // The fixed seed lets a failure be repeated with the same data.
    std::mt19937 random(65);
    // PEOPLE is one past the last valid index and stands for no manager. Person 0 keeps it, so
    // there is at least one root.
    std::vector<std::size_t> managerOf(PEOPLE, PEOPLE);
    // About one person in 50 becomes a root. The others get one of the up to 40 people just before
    // them: for i = 100 the manager is 60 to 99, for i = 1 it can only be 0. The manager's number
    // is always the smaller one, so no ring can arise.
    for (std::size_t i = 1; i < PEOPLE; ++i)
        managerOf[i] = random() % 50 == 0 ? PEOPLE : (i - 1 - random() % std::min<std::size_t>(i, 40));
    // After the shuffle order[row] is the person on that row, so a manager's line may come after
    // those of the subordinates.
    std::vector<std::size_t> order(PEOPLE);
    std::iota(order.begin(), order.end(), 0);
    std::shuffle(order.begin(), order.end(), random);
    std::string text = "id,manager\n";
    for (const std::size_t person : order)
        text += "p" + std::to_string(person) + "," +
                (managerOf[person] == PEOPLE ? "" : "p" + std::to_string(managerOf[person])) + "\n";
    const StaffTable table = Read(text);
    ASSERT_EQ(table.rows.size(), PEOPLE);
    const StaffTree tree = BuildStaffTree(table, 0, 1);
    EXPECT_TRUE(tree.problems.empty());
    ASSERT_EQ(tree.places.size(), PEOPLE);
    EXPECT_EQ(tree.roots, static_cast<std::size_t>(std::count(managerOf.begin(), managerOf.end(), PEOPLE)));

    // Turns the tree's list round: position[row] is where that row ended up in chart order.
    std::vector<std::size_t> position(PEOPLE);
    std::vector<bool> seen(PEOPLE, false);
    for (std::size_t at = 0; at < PEOPLE; ++at) {
        const std::size_t row = tree.places[at].row;
        // No row twice, together with as many places as people, means that everyone is there once.
        ASSERT_FALSE(seen[row]);
        seen[row] = true;
        position[row] = at;
    }
    // The inverse of order, needed to get from a manager's number to the manager's row.
    std::vector<std::size_t> rowOf(PEOPLE);
    for (std::size_t row = 0; row < PEOPLE; ++row)
        rowOf[order[row]] = row;
    // The row of the latest subordinate seen for each manager row; PEOPLE again means none yet.
    std::vector<std::size_t> lastChildRow(PEOPLE, PEOPLE);
    for (std::size_t at = 0; at < PEOPLE; ++at) {
        const std::size_t row = tree.places[at].row;
        const std::size_t person = order[row];
        if (managerOf[person] == PEOPLE) {
            EXPECT_EQ(tree.places[at].level, 1u);
            continue;
        }
        const std::size_t managerRow = rowOf[managerOf[person]];
        // Checked before the levels, because a subordinate has to follow the manager in chart
        // order.
        ASSERT_LT(position[managerRow], at);
        ASSERT_EQ(tree.places[at].level, tree.places[position[managerRow]].level + 1);
        // Subordinates of one manager are met in chart order, so their rows must keep rising to
        // match the file.
        if (lastChildRow[managerRow] != PEOPLE) {
            ASSERT_LT(lastChildRow[managerRow], row) << "siblings in file order";
        }
        lastChildRow[managerRow] = row;
    }
}

TEST(ImportStaffList, FillsFieldsAndAddsNewOnesHidden)
{
    COrvanelleDoc doc;
    doc.newDocument();
    const StaffTable table = Read("Employee ID,Full Name,Job Title,Department,Manager ID\n"
                                  "1,Ann Lee,Director,Board,\n2,Bob Marsh,Clerk,Finance,1\n");
    const StaffColumns keys = GuessStaffColumns(table.columns);
    // Asserted rather than expected, because both values are dereferenced below. An empty optional
    // never equals a number, so this also proves that a column was found.
    ASSERT_EQ(keys.id, 0u);
    ASSERT_EQ(keys.manager, 4u);
    const std::vector<std::size_t> fields =
        GuessStaffFields(table.columns, doc.m_template->m_fieldNames, keys);
    // One entry for each column of the table. The two key columns are skipped, Full Name and Job
    // Title go to the existing fields 0 and 1, and Department needs a new field.
    EXPECT_EQ(fields, (std::vector<std::size_t>{STAFF_SKIP, 0, 1, STAFF_NEW_FIELD, STAFF_SKIP}))
        << "the built-in chart has Name and Position";
    const StaffTree tree = BuildStaffTree(table, *keys.id, *keys.manager);
    EXPECT_EQ(ImportStaffList(doc, table, tree, fields), 2u);
    EXPECT_EQ(Outline(*doc.m_tree), "Ann Lee1 Bob Marsh2");
    ASSERT_EQ(doc.m_template->m_fieldNames.size(), 3u);
    // The new field comes after the two built-in ones, which is why Bob's department is text 2
    // below.
    EXPECT_EQ(doc.m_template->m_fieldNames[2], "Department");
    const WTreeNode* bob = WObNTree::nextVisible(doc.m_tree->firstVisible());
    EXPECT_EQ(bob->object->text(1), "Clerk");
    EXPECT_EQ(bob->object->text(2), "Finance");
    EXPECT_EQ(doc.m_current, doc.m_tree->firstVisible());
    EXPECT_TRUE(doc.m_tree->checkInvariants());
}

// The 5,000-person sample of examples/ (UTF-8, random ids) reads without a problem into one tree.
TEST(StaffListSample, FiveThousandPeopleUnderOneChief)
{
    const StaffFileRead read = ReadStaffFile(OV_SOURCE_DIR "/examples/staff.csv");
    ASSERT_FALSE(read.error);
    const StaffTable& table = read.table;
    ASSERT_EQ(table.rows.size(), 5000u);
    const StaffColumns keys = GuessStaffColumns(table.columns);
    ASSERT_EQ(keys.id, 0u);
    ASSERT_EQ(keys.manager, 5u);
    const StaffTree tree = BuildStaffTree(table, *keys.id, *keys.manager);
    EXPECT_TRUE(tree.problems.empty());
    EXPECT_EQ(tree.roots, 1u);
    ASSERT_EQ(tree.places.size(), 5000u);
    // The first place is the single root, and its row index leads back to the table, where column
    // 2 holds the job title.
    EXPECT_EQ(table.rows[tree.places.front().row].cells[2], "Chief Executive");
    const auto deepest =
        std::max_element(tree.places.begin(), tree.places.end(),
                         [](const StaffPlace& a, const StaffPlace& b) { return a.level < b.level; });
    // Roots are at level 1, so this means six levels in all, the chief's included.
    EXPECT_EQ(deepest->level, 6u);
    // In UTF-8 é is the two bytes C3 A9 and in Windows-1252 the single byte E9, so finding E9 in a
    // name shows that the text was converted.
    const bool accented = std::any_of(table.rows.begin(), table.rows.end(), [](const StaffRow& row) {
        return row.cells[1].find('\xE9') != std::string::npos; // é, read from UTF-8 into Windows-1252
    });
    EXPECT_TRUE(accented);
}

TEST(StaffListFile, AMissingFileIsAnError)
{
    const StaffFileRead read = ReadStaffFile(OV_SOURCE_DIR "/examples/no-such-list.csv");
    EXPECT_TRUE(read.error);
    // The table can still be looked at after an error; it has no rows.
    EXPECT_TRUE(read.table.rows.empty());
}
