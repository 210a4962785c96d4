/*
 * Builds a made-up organisation from a seed and writes it out as CSV text. The tree is grown
 * first, in one vector where people refer to their managers by index. Ids are then shuffled onto
 * those indexes, and the lines are written in id order through a separate index list, so the
 * people never move and the manager indexes stay valid. One random generator runs through all of
 * these stages, so an added, dropped or moved draw changes what follows it for the same seed.
 */
#include "staff_list_sample.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <random>
#include <string_view>
#include <vector>

namespace {

// UTF-8 names of several countries, as a multinational's list holds them.
constexpr std::array<std::string_view, 40> FIRST = {
    "Ann",  "Björn",  "Carmen", "David",  "Eva",   "François", "Grace",     "Hiroshi", "Inés",   "Jonas",
    "Kari", "Luís",   "María",  "Nils",   "Olga",  "Pedro",    "Quentin",   "Rania",   "Søren",  "Tomás",
    "Ulla", "Victor", "Wei",    "Ximena", "Yusuf", "Zoë",      "Amélie",    "Bruno",   "Chloé",  "Dmitri",
    "Elif", "Fatima", "Gunnar", "Hélène", "Igor",  "Jürgen",   "Katarzyna", "Lars",    "Mónica", "Noah"};
constexpr std::array<std::string_view, 40> LAST = {
    "Adams",   "Berg",     "Costa",    "Dubois",  "Eriksen", "Fischer",   "García", "Hansen",
    "Ivanova", "Jensen",   "Kowalski", "Larsen",  "Müller",  "Núñez",     "Olsen",  "Petrov",
    "Quist",   "Rossi",    "Schmidt",  "Tanaka",  "Umarov",  "Virtanen",  "Wong",   "Xu",
    "Yilmaz",  "Sørensen", "Andersen", "Bianchi", "Mäkinen", "Dahl",      "Evans",  "Ferreira",
    "Gómez",   "Horvath",  "Ito",      "Janssen", "Kim",     "Lindqvist", "Martin", "Novák"};
constexpr std::array<std::string_view, 9> DEPARTMENTS = {
    "Finance",   "Sales", "Engineering", "Operations",      "Human Resources",
    "Marketing", "Legal", "IT",          "Customer Service"};
// Parallel to DEPARTMENTS: the same index gives the department and its staff title, so both lists
// must change together.
constexpr std::array<std::string_view, 9> STAFF_TITLES = {
    "Accountant",           "Account Executive", "Software Engineer",     "Operations Analyst", "HR Adviser",
    "Marketing Specialist", "Paralegal",         "Systems Administrator", "Customer Adviser"};
constexpr std::array<std::string_view, 6> LOCATIONS = {"London", "Oslo",  "Madrid",
                                                       "Warsaw", "Osaka", "Toronto"};

struct Person {
    std::size_t manager; // index into the people, or the person's own index for the chief
    std::size_t department;
    int rank; // 0 chief, 1 director, 2 head of department, 3 manager, 4 team leader, 5 staff
};

std::string title(const Person& person)
{
    // Only ranks 0 and 5 leave this name unused.
    const std::string department(DEPARTMENTS[person.department]);
    switch (person.rank) {
    case 0:
        return "Chief Executive";
    case 1:
        return "Director of " + department;
    case 2:
        return "Head of " + department;
    case 3:
        return department + " Manager";
    case 4:
        return "Team Leader, " + department;
    default:
        return std::string(STAFF_TITLES[person.department]);
    }
}

// A cell in quotes when it holds a comma (no name here holds a quote).
std::string cell(const std::string& text)
{
    // "Team Leader, Legal" holds a comma and gets quotes, so it stays one column; "Legal Manager"
    // is returned as it is.
    return text.find(',') == std::string::npos ? text : "\"" + text + "\"";
}

} // namespace

std::string MakeStaffList(std::size_t people, std::uint32_t seed)
{
    std::mt19937 random(seed);
    const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::vector<Person> staff;
    staff.reserve(people);
    // Breadth first: every manager's reports are added before the next rank is filled, so each
    // rank's spans come out as intended until the list is full.
    if (people > 0)
        staff.push_back({0, 0, 0});
    // A larger organisation has more heads of department, so the list is always full.
    const std::size_t scale = std::max<std::size_t>(1, (people + 4999) / 5000);
    // The vector is its own queue: at walks over people already added while new ones go on the
    // end. Rank 5 adds nobody, so the loop also ends once at passes the last person. With 12
    // people, the chief is index 0, the directors are 1 to 9, and the first director gets just two
    // heads, 10 and 11.
    for (std::size_t at = 0; at < staff.size() && staff.size() < people; ++at) {
        // A copy, because the inner loop appends to the vector this comes from.
        const Person boss = staff[at];
        // Only the branch taken draws a number. For 12,000 people scale is 3, so a director gets
        // 9, 12, 15 or 18 heads.
        const std::size_t reports = boss.rank == 0   ? DEPARTMENTS.size()
                                    : boss.rank == 1 ? (3 + pick(4)) * scale
                                    : boss.rank == 2 ? 4 + pick(5)
                                    : boss.rank == 3 ? 3 + pick(3)
                                    : boss.rank == 4 ? 3 + pick(3)
                                                     : 0;
        // The chief's reports take their position as department, which needs exactly one report
        // per department; everyone below inherits the boss's.
        for (std::size_t r = 0; r < reports && staff.size() < people; ++r)
            staff.push_back({at, boss.rank == 0 ? r : boss.department, boss.rank + 1});
    }
    // Random distinct ids, the list sorted by them.
    std::vector<std::uint32_t> ids(staff.size());
    // Consecutive numbers before the shuffle make the ids distinct without a check: 3 people share
    // out 10000, 10001 and 10002.
    std::iota(ids.begin(), ids.end(), 10000u);
    std::shuffle(ids.begin(), ids.end(), random);
    std::vector<std::size_t> order(staff.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Sorts indexes, not people: ids 10002, 10000, 10001 give the order 1, 2, 0.
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ids[a] < ids[b]; });

    std::string text = "Employee ID,Name,Job Title,Department,Location,Manager ID,Hire Date\r\n";
    for (const std::size_t index : order) {
        const Person& person = staff[index];
        const int year = 1995 + static_cast<int>(pick(29));
        const int month = 1 + static_cast<int>(pick(12));
        // Stopping at 28 keeps the date valid in every month, February included.
        const int day = 1 + static_cast<int>(pick(28));
        char date[40];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", year, month, day);
        // The chief is stored with department 0 and as their own manager; the line shows
        // "Executive" and an empty manager cell instead.
        text += "E" + std::to_string(ids[index]) + "," + std::string(FIRST[pick(FIRST.size())]) + " " +
                std::string(LAST[pick(LAST.size())]) + "," + cell(title(person)) + "," +
                std::string(person.rank == 0 ? "Executive" : DEPARTMENTS[person.department]) + "," +
                std::string(LOCATIONS[pick(LOCATIONS.size())]) + "," +
                (person.rank == 0 ? std::string() : "E" + std::to_string(ids[person.manager])) + "," + date +
                "\r\n";
    }
    return text;
}
