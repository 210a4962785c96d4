#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>

namespace kstable {

struct TableBlock;
class TableHost;

// The international settings that date and time columns follow, with the defaults used when the
// host sets none. Text is 8-bit, as in the records.
struct TIntlSettings {
    int iTime = 0;   // 0: 12-hour clock, else 24-hour
    int iTLZero = 0; // nonzero: hours with two digits
    std::string s1159 = "AM";
    std::string s2359 = "PM"; // also the suffix of the 24-hour clock
    std::string sTime = ":";
    std::string sShortDate = "MM/dd/yy";
};

// The settings every table of the library uses; a host that reads the user's settings passes them
// once (suffixes are cut to 9 bytes, the separator to 1, the picture to 16).
KSTABLE_EXPORT void TSetIntlSettings(const TIntlSettings& settings);
KSTABLE_EXPORT const TIntlSettings& TGetIntlSetting();

// A calendar date through the short-date picture: "dd"/"d" day, "MM"/"M" month (letters without
// case), "yyyy" four-digit year, any other "y" a two-digit year that swallows the character after
// it; other characters stay. The values fill the fields in the order the picture's first letter
// names: "d" day, month, year; "y" year, month, day; else month, day, year.
KSTABLE_EXPORT std::string TFormatDate(const std::tm& time, const TIntlSettings& settings);
// hour, separator, minute, separator, second, a space and the suffix. The 12-hour clock reduces
// hours above 12 by 12 (hour 0 stays 0).
KSTABLE_EXPORT std::string TFormatTime(const std::tm& time, const TIntlSettings& settings);

// Whether a column type shows text (not bitmaps, radio or check marks).
KSTABLE_EXPORT bool TIsTextType(std::uint16_t type);
KSTABLE_EXPORT bool TIsButtonType(std::uint16_t type); // radio and check types

// The text of a column's field in `record` (record size + 12 bytes), written into buffer (size
// bytes, at least 1) and returned. Custom fields ask the host with TN_FORMATCELL (sent even while
// busy); bitmaps, radio and check fields give "". Times are shown in local time.
KSTABLE_EXPORT const char* TColData2Str(TableBlock& t, TableHost& host, const TABLECOLUMN& column,
                                        int columnNumber, const std::byte* record, char* buffer,
                                        std::size_t size);

// Stores text into the column's field of `record`. Text types copy at most the field size and
// terminate when shorter; custom fields go to the host with TN_PARSECELL. Number types skip blanks,
// take a sign and the digits up to the first other character (none gives 0), and store the value
// clamped to the type's range, so 40000 in an int16 column is 32767. Other types are left alone.
KSTABLE_EXPORT void TStr2ColData(TableBlock& t, TableHost& host, int column, std::byte* record,
                                 const char* text);

} // namespace kstable
