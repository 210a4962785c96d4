/*
 * Turns profile texts into settings and settings back into profile entries. Preferences::read
 * fetches each text through the caller's lookup and mostly passes it through ProfileInt, putting a
 * default in place of a missing or unacceptable value, so one bad entry does not spoil the rest.
 * WindowState::parse is stricter and refuses the whole text at the first mistake. The writing side
 * stores nothing itself: entriesToWrite and windowEntries return lists for the caller.
 */
#include "preferences.h"

#include <climits>

// The fallback serves only an absent entry. A text that is present but does not start with a
// number gives 0, and reading stops at the first character that is not a digit: "12abc" gives 12.
int ProfileInt(ProfileText text, int fallback)
{
    if (!text)
        return fallback;
    std::string_view s = *text;
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
        ++i;
    const bool negative = i < s.size() && s[i] == '-';
    if (negative)
        ++i;
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        value = value * 10 + (s[i] - '0');
        // Holding the value on each round also keeps the long long from overflowing, however many
        // digits follow.
        if (value > INT_MAX)
            value = INT_MAX + 1LL; // held there: a negative INT_MIN stays representable
    }
    if (negative)
        value = -value;
    // The held value is one too large when positive: "2147483648" comes out as 2147483647.
    if (value > INT_MAX)
        value = INT_MAX;
    return static_cast<int>(value);
}

// Accepts exactly ten whole numbers separated by commas, with blanks allowed around each; anything
// else gives nullopt, never a partly filled state.
std::optional<WindowState> WindowState::parse(ProfileText text)
{
    if (!text)
        return std::nullopt;
    std::array<int, 10> numbers{};
    std::string_view s = *text;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    for (std::size_t n = 0; n < numbers.size(); ++n) {
        if (n > 0) {
            skipBlanks();
            if (i >= s.size() || s[i] != ',')
                return std::nullopt;
            ++i;
        }
        skipBlanks();
        const std::size_t start = i;
        if (i < s.size() && s[i] == '-')
            ++i;
        // Digits are counted from after the sign, so a negative number may have ten digits as
        // well.
        const std::size_t digits = i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - digits < 10)
            ++i;
        // An eleventh digit is refused, but ten digits can still exceed an int: 9999999999 passes
        // here and ProfileInt then limits it to 2147483647.
        if (i == digits || (i < s.size() && s[i] >= '0' && s[i] <= '9'))
            return std::nullopt; // no digits, or more than fit
        numbers[n] = ProfileInt(s.substr(start, i - start), 0);
    }
    skipBlanks();
    // An eleventh number or a trailing comma ends up here and refuses the text.
    if (i != s.size())
        return std::nullopt;
    return WindowState{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4],
                       numbers[5], numbers[6], numbers[7], numbers[8], numbers[9]};
}

std::string WindowState::toText() const
{
    std::string text;
    // The order of this list is the stored format, since parse tells the numbers apart by position
    // alone.
    for (int v : {flags, showCommand, minX, minY, maxX, maxY, left, top, right, bottom}) {
        if (!text.empty())
            text += ',';
        text += std::to_string(v);
    }
    return text;
}

namespace {

// A value outside the range becomes the fallback, not the nearest limit: 24 for DefaultHours gives
// 8, not 23.
int inRange(int value, int low, int high, int fallback)
{
    return value >= low && value <= high ? value : fallback;
}

std::string flag(bool on)
{
    return on ? "1" : "0";
}

} // namespace

Preferences Preferences::read(const Lookup& lookup, int intlMeasure)
{
    auto get = [&](const char* key) { return lookup(SECTION, key); };
    auto number = [&](const char* key, int fallback) { return ProfileInt(get(key), fallback); };
    // Any number other than 0 counts as true. A word such as "yes" reads as 0 and so gives false,
    // even where the default is true.
    auto boolean = [&](const char* key, bool fallback) { return number(key, fallback ? 1 : 0) != 0; };

    Preferences p;
    p.saveOnExit = boolean("SaveOnExit", true);
    p.autoEdit = boolean("AutoEdit", false);
    // Only values above 2 are refused (a negative value is a huge unsigned one to the profile).
    p.initialLayout = inRange(number("InitialLayout", 0), 0, 2, 0);
    p.copyText = boolean("CopyText", false);
    p.copyMetaFile = boolean("CopyMetaFile", true);
    p.centerDialogs = boolean("CenterDialogs", true);
    // An entry that is present but empty still replaces the member's initial value; only an absent
    // one leaves it.
    if (ProfileText t = get("TemplateFile"))
        p.templateFile = std::string(*t);
    // A threshold below one pixel would start a drag at every click.
    p.dragInsertThreshold = number("DragInsertThreshold", 10);
    // Text without a number reads as 0 and so ends at 10 too; there is no upper limit.
    if (p.dragInsertThreshold < 1)
        p.dragInsertThreshold = 10;
    p.trueShadow = boolean("TrueShadow", true);
    p.dialogs3D = boolean("Dialogs3D", true);
    p.posterOverlap = boolean("PosterOverlap", false);
    p.deleteAbsentFields = boolean("DeleteAbsentFields", false);
    p.printerBadClip = boolean("PrinterBadClip", false);
    p.printerBadPreview = boolean("PrinterBadPreview", false);
    p.dateFormat = inRange(number("DateFormat", 1), 1, 26, 1);
    p.outlineFormat = inRange(number("OutlineFormat", 1), 1, 4, 1);
    p.counterFormat = inRange(number("CounterFormat", 1), 1, 4, 1);
    p.defaultHours = inRange(number("DefaultHours", 8), 0, 23, 8);
    p.defaultMinutes = inRange(number("DefaultMinutes", 0), 0, 59, 0);
    // Without a Units entry the caller's intlMeasure decides, by the same rule that 0 means
    // centimetres. Once entriesToWrite has stored Units, intlMeasure no longer counts.
    p.centimetres = number("Units", intlMeasure) == 0;

    // A missing or malformed text leaves no state at all, and windowEntries then writes no State
    // entry.
    p.windowState = WindowState::parse(lookup(WINDOW_SECTION, "State"));
    p.showToolbar = ProfileInt(lookup(WINDOW_SECTION, "ShowToolbar"), 1) != 0;
    p.showStatusbar = ProfileInt(lookup(WINDOW_SECTION, "ShowStatusbar"), 1) != 0;
    p.childFrame = ProfileInt(lookup(WINDOW_SECTION, "ChildFrame"), 3);
    if (p.childFrame != 1 && p.childFrame != 3)
        p.childFrame = 3; // any other show command could hide or minimise new chart windows
    return p;
}

std::vector<ProfileEntry> Preferences::entriesToWrite(bool forced) const
{
    // Written even when saving is off; otherwise a stored 1 would survive and switch it on again
    // at the next read.
    std::vector<ProfileEntry> entries{{SECTION, "SaveOnExit", flag(saveOnExit)}};
    if (!forced && !saveOnExit)
        return entries;
    // Fewer keys are written than read: DragInsertThreshold, PosterOverlap, DeleteAbsentFields,
    // the two Printer keys and the default hours and minutes are only read, so changes to those
    // members are not stored from here.
    auto add = [&](const char* key, std::string value) {
        entries.push_back({SECTION, key, std::move(value)});
    };
    add("AutoEdit", flag(autoEdit));
    add("InitialLayout", std::to_string(initialLayout));
    add("CopyText", flag(copyText));
    add("CopyMetaFile", flag(copyMetaFile));
    add("CenterDialogs", flag(centerDialogs));
    add("TrueShadow", flag(trueShadow));
    add("Dialogs3D", flag(dialogs3D));
    add("DateFormat", std::to_string(dateFormat));
    add("OutlineFormat", std::to_string(outlineFormat));
    add("CounterFormat", std::to_string(counterFormat));
    add("TemplateFile", templateFile);
    add("Units", centimetres ? "0" : "1");
    return entries;
}

std::vector<ProfileEntry> Preferences::windowEntries(bool childFrameChanged) const
{
    std::vector<ProfileEntry> entries;
    if (windowState)
        entries.push_back({WINDOW_SECTION, "State", windowState->toText()});
    entries.push_back({WINDOW_SECTION, "ShowToolbar", flag(showToolbar)});
    entries.push_back({WINDOW_SECTION, "ShowStatusbar", flag(showStatusbar)});
    // When unchanged the entry is left out, so an absent or replaced value is not overwritten with
    // the 3 that read put in its place.
    if (childFrameChanged)
        entries.push_back({WINDOW_SECTION, "ChildFrame", std::to_string(childFrame)});
    return entries;
}
