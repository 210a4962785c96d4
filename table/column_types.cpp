/*
 * Converts between the raw fields of a record and the text shown or typed in a cell. TColData2Str
 * reads a field by its column's type and formats it, TStr2ColData parses text back into the field,
 * and both pass custom fields to the host through TNotify. Date and time fields are formatted with
 * one settings object shared by the whole process, so TSetIntlSettings changes how they read from
 * then on. They have no way back from text: TStr2ColData leaves such fields as they are.
 */
#include "table/column_types.h"

#include "table/notification.h"
#include "table/table_block.h"
#include "table/table_host.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace kstable {
namespace {

TIntlSettings& intlSettings()
{
    static TIntlSettings s_settings;
    return s_settings;
}

bool isLetter(char c, char lower)
{
    return c == lower || c == char(lower - 'a' + 'A');
}

std::int64_t parseNumber(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    // Saturates far beyond every column range; clamping to the type happens afterwards.
    constexpr std::int64_t kCeiling = std::int64_t(1) << 40;
    std::int64_t value = 0;
    // Capping after each digit keeps value × 10 + 9 below 2^44, so a digit string of any length
    // cannot overflow 64 bits.
    for (; *text >= '0' && *text <= '9'; ++text)
        value = std::min(value * 10 + (*text - '0'), kCeiling);
    return negative ? -value : value;
}

template <class T>
void storeClamped(std::byte* field, std::size_t size, std::int64_t value)
{
    const T clamped =
        T(std::clamp<std::int64_t>(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    // A byte copy works at any field offset, aligned or not, and the smaller of the two sizes
    // keeps it inside the field. Bytes of the field beyond sizeof(T) keep their old contents.
    std::memcpy(field, &clamped, std::min(size, sizeof clamped));
}

template <class T>
T loadField(const std::byte* field, std::size_t size)
{
    // Starts at zero, so the bytes that a field shorter than T does not supply are defined.
    T value{};
    std::memcpy(&value, field, std::min(size, sizeof value));
    return value;
}

bool localTime(const std::byte* field, std::size_t size, std::tm* out)
{
    const auto seconds = std::time_t(loadField<std::int32_t>(field, size));
    // Fails when the time cannot be expressed as a calendar date; TColData2Str then returns empty
    // text.
    return localtime_r(&seconds, out) != nullptr;
}

} // namespace

void TSetIntlSettings(const TIntlSettings& settings)
{
    TIntlSettings& s = intlSettings();
    // The settings are copied first and cut afterwards, so the caller's object keeps its full
    // strings.
    s = settings;
    s.s1159.resize(std::min<std::size_t>(s.s1159.size(), 9));
    s.s2359.resize(std::min<std::size_t>(s.s2359.size(), 9));
    s.sTime.resize(std::min<std::size_t>(s.sTime.size(), 1));
    s.sShortDate.resize(std::min<std::size_t>(s.sShortDate.size(), 16));
}

const TIntlSettings& TGetIntlSetting()
{
    return intlSettings();
}

std::string TFormatDate(const std::tm& time, const TIntlSettings& settings)
{
    const std::string& picture = settings.sShortDate;
    const int day = time.tm_mday, month = time.tm_mon + 1, year = time.tm_year + 1900;
    const char first = picture.empty() ? '\0' : picture[0];
    const bool dayFirst = isLetter(first, 'd');
    const bool yearFirst = isLetter(first, 'y');
    // The values are in output order, and each numeric field of the picture takes the next one
    // whatever its own letter is. For 5 March 2024, "M/d/yy" gives {3, 5, 2024} and "3/5/24",
    // while "dd.MM.yyyy" gives {5, 3, 2024} and "05.03.2024".
    const int values[3] = {dayFirst    ? day
                           : yearFirst ? year
                                       : month,
                           dayFirst || yearFirst ? month : day, yearFirst ? day : year};
    std::string out;
    int next = 0;
    char number[16];
    const auto field = [&](const char* format, int modulo) {
        // A picture with more than three fields shows 0 for the extra ones instead of reading past
        // the array.
        const int value = next < 3 ? values[next++] : 0;
        std::snprintf(number, sizeof number, format, modulo != 0 ? value % modulo : value);
        out += number;
    };
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        // The pair must match in case as well: "dD" counts as two separate fields.
        const bool doubled = i + 1 < picture.size() && picture[i + 1] == c;
        if (isLetter(c, 'd') || isLetter(c, 'm')) {
            field(doubled ? "%02d" : "%d", 0);
            i += doubled ? 1 : 0;
        } else if (isLetter(c, 'y')) {
            // compare() clips at the end of the picture, so a tail of fewer than four letters is
            // simply unequal.
            const bool fourDigits = picture.compare(i, 4, std::string(4, c)) == 0;
            if (fourDigits) {
                field("%04d", 0);
                i += 3;
            } else {
                field("%02d", 100);
                // Together with the loop's own increment this passes two characters, the "yy"
                // pair.
                i += 1;
            }
        } else {
            out += c;
        }
    }
    return out;
}

std::string TFormatTime(const std::tm& time, const TIntlSettings& settings)
{
    int hour = time.tm_hour;
    const std::string* suffix = &settings.s2359;
    if (settings.iTime == 0) {
        // The suffix is chosen from the hour before it is reduced: 13:05:09 picks s2359 and then
        // becomes hour 1, which gives "1:05:09 PM" with the default settings.
        if (hour <= 11)
            suffix = &settings.s1159;
        if (hour > 12)
            hour -= 12;
    }
    char text[64];
    std::snprintf(text, sizeof text, settings.iTLZero != 0 ? "%02d%s%02d%s%02d " : "%d%s%02d%s%02d ", hour,
                  settings.sTime.c_str(), time.tm_min, settings.sTime.c_str(), time.tm_sec);
    // The suffix is joined as a string, outside the fixed buffer.
    return text + *suffix;
}

bool TIsTextType(std::uint16_t type)
{
    // Defined by exclusion, so a type value that is not listed anywhere also counts as text.
    return type != TCT_BITMAP && !TIsButtonType(type);
}

bool TIsButtonType(std::uint16_t type)
{
    return type == TCT_RADIO || type == TCT_RADIOTOGGLE || type == TCT_CHECK || type == TCT_CHECKTOGGLE;
}

const char* TColData2Str(TableBlock& t, TableHost& host, const TABLECOLUMN& column, int columnNumber,
                         const std::byte* record, char* buffer, std::size_t size)
{
    // Set first, so that the early returns for an unusable time or a type without text hand back
    // an empty string.
    buffer[0] = '\0';
    const std::byte* field = record + column.offset;
    std::tm time{};
    std::string text;
    switch (column.type) {
    case TCT_TEXT:
    case TCT_COMBOTEXT:
    case TCT_LISTTEXT: {
        // Field text that fills its column has no terminator in the record, so the copy is bounded
        // by the column size and terminated here. The size - 1 is why the buffer must hold at
        // least one byte.
        const std::size_t n = std::min<std::size_t>(column.size, size - 1);
        std::memcpy(buffer, field, n);
        buffer[n] = '\0';
        return buffer;
    }
    case TCT_DATE:
    case TCT_TIME:
    case TCT_DATETIME:
        if (!localTime(field, column.size, &time))
            return buffer;
        // TCT_DATETIME passes both conditions and joins the parts with two spaces, as in "03/05/24
        // 1:05:09 PM".
        if (column.type != TCT_TIME)
            text = TFormatDate(time, TGetIntlSetting());
        if (column.type == TCT_DATETIME)
            text += "  ";
        if (column.type != TCT_DATE)
            text += TFormatTime(time, TGetIntlSetting());
        break;
    case TCT_CUSTOM: {
        // The column number goes into the low 16 bits and the buffer size into the high 16 bits;
        // the cast to 16 bits keeps the column number out of the size.
        const std::uintptr_t a =
            std::uintptr_t(std::uint16_t(columnNumber)) | (std::uintptr_t(std::uint16_t(size)) << 16);
        TNotify(t, host.window(), TN_FORMATCELL, a, std::uintptr_t(field), std::uintptr_t(buffer));
        buffer[size - 1] = '\0'; // whatever the host wrote stays inside the buffer
        return buffer;
    }
    case TCT_INT:
        text = std::to_string(loadField<std::int16_t>(field, column.size));
        break;
    case TCT_LONG:
        text = std::to_string(loadField<std::int32_t>(field, column.size));
        break;
    case TCT_UINT:
        text = std::to_string(loadField<std::uint16_t>(field, column.size));
        break;
    case TCT_ULONG:
        text = std::to_string(loadField<std::uint32_t>(field, column.size));
        break;
    default:
        return buffer;
    }
    // Text that is too long for the buffer is cut without any sign of it: "12345" in a buffer of 4
    // becomes "123".
    const std::size_t n = std::min(text.size(), size - 1);
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return buffer;
}

void TStr2ColData(TableBlock& t, TableHost& host, int column, std::byte* record, const char* text)
{
    // The column number is used as an index unchecked, so the caller must pass an existing column.
    const TABLECOLUMN& c = t.columns[std::size_t(column)];
    std::byte* field = record + c.offset;
    switch (c.type) {
    case TCT_TEXT:
    case TCT_COMBOTEXT:
    case TCT_LISTTEXT: {
        const std::size_t n = std::min<std::size_t>(std::strlen(text), c.size);
        std::memcpy(field, text, n);
        // Text of exactly the field size is stored without a terminator, which TColData2Str allows
        // for. After shorter text, the bytes behind the terminator keep their old values.
        if (n < c.size)
            field[n] = std::byte{0};
        return;
    }
    case TCT_CUSTOM:
        TNotify(t, host.window(), TN_PARSECELL, std::uintptr_t(std::uint16_t(column)), std::uintptr_t(field),
                std::uintptr_t(text));
        return;
    case TCT_INT:
        storeClamped<std::int16_t>(field, c.size, parseNumber(text));
        return;
    case TCT_LONG:
        storeClamped<std::int32_t>(field, c.size, parseNumber(text));
        return;
    case TCT_UINT:
        // A negative entry in an unsigned column is clamped to 0: "-5" is stored as 0.
        storeClamped<std::uint16_t>(field, c.size, parseNumber(text));
        return;
    case TCT_ULONG:
        storeClamped<std::uint32_t>(field, c.size, parseNumber(text));
        return;
    default:
        return;
    }
}

} // namespace kstable
