#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// A staff list as a personnel system exports it, in UTF-8 with CR LF line ends: a header line
// "Employee ID,Name,Job Title,Department,Location,Manager ID,Hire Date", then one line per person
// sorted by id. The organisation is one chief executive, a director per department, heads of
// department, managers, team leaders and their staff, in the spans such organisations have (3 to 8
// reports each, and more heads of department per 5,000 people; the last team leaders filled may
// have fewer when the list is full); ids are random, so a
// person's manager may come before or after them. Every manager id names someone in the list, and nobody is
// their own superior: importing it reports no problems. The same seed gives the same bytes.
std::string MakeStaffList(std::size_t people, std::uint32_t seed);
