// Typed date text: ParseDateText on any bytes, then every display style of what it read. The first
// byte picks the international settings, so all date orders, clocks and marks are explored.
#include "model/date_text.h"
#include "model/intl_settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

WIntlSettings SettingsFromByte(std::uint8_t bits)
{
    static constexpr const char* s_separators[] = {"/", ".", "-", " "};
    WIntlSettings intl;
    intl.dateOrder = static_cast<DateOrder>((bits & 0x03) % 3);
    intl.dateSeparator = s_separators[(bits >> 2) & 0x03];
    intl.fourDigitYears = (bits & 0x10) != 0;
    intl.dayLeadingZero = intl.monthLeadingZero = (bits & 0x20) != 0;
    intl.twentyFourHour = (bits & 0x40) != 0;
    intl.hourLeadingZero = (bits & 0x80) != 0;
    if ((bits & 0x03) == 3) {
        intl.amMark.clear();
        intl.pmMark.clear();
    }
    return intl;
}

bool IsTwelveDigits(std::string_view text)
{
    if (text.size() != 12)
        return false;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const WIntlSettings intl = SettingsFromByte(data[0]);
    const std::string_view typed(reinterpret_cast<const char*>(data + 1), size - 1);

    // Any bytes may reach the display as a stored text, from a damaged file.
    const std::string shownRaw = FormatDateText(typed, 12, intl, 1);
    if (!IsValidDateText(typed) && shownRaw != typed)
        std::abort();

    const std::optional<std::string> stored = ParseDateText(typed, intl, 8, 0);
    if (!stored)
        return 0;
    if (!IsTwelveDigits(*stored))
        std::abort();
    for (int style = -1; style <= DATE_STYLE_COUNT + 1; ++style)
        (void)FormatDateText(*stored, style, intl, 3);

    // The editing form reads back as the same moment wherever it can: four-digit years (two-digit
    // ones mean 1900 plus the number) and a clock that tells morning from afternoon.
    const bool clockIsPlain = intl.twentyFourHour || !intl.pmMark.empty();
    if (IsValidDateText(*stored) && intl.fourDigitYears && clockIsPlain) {
        const std::string editing = FormatDateText(*stored, 2, intl, 1);
        if (ParseDateText(editing, intl, 8, 0) != stored)
            std::abort();
    }
    return 0;
}
