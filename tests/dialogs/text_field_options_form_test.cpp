// Text Field Options' decisions: the Format list per field kind, what Automatic and Manual enable,
// the Spaces and Max Chars checks, and the spin steps of the whole-number edits.
#include "dialogs/text_field_options_form.h"
#include "dialogs/number_edit_rules.h"

#include "model/intl_settings.h"

#include <gtest/gtest.h>

// A new form is built for each field kind from a layout of that kind, so the list depends on the
// kind alone. Every list starts with "(default)", and the Format control is enabled only when
// there is something else to choose: 5 entries enable it, the 1 entry of a text field does not.
TEST(TextFieldOptionsForm, FormatListFollowsTheFieldKind)
{
    const WIntlSettings intl;
    struct Case {
        std::uint8_t kind;
        std::size_t entries;
        const char* second; // null: only "(default)"
    };
    const Case cases[] = {
        {FK_OUTLINE, 5, "1.2.3"}, {FK_COUNTER, 5, "1..N"}, {FK_DATE, 27, nullptr}, {FK_TEXT, 1, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        const TextFieldOptionsForm form(WTextLayout(c.kind), intl);
        ASSERT_EQ(form.formatEntries().size(), c.entries);
        EXPECT_EQ(form.formatEntries()[0], "(default)");
        // A null second entry only skips this comparison. The date row is also null although it
        // has 27 entries; its styles are checked after the loop.
        if (c.second) {
            EXPECT_EQ(form.formatEntries()[1], c.second);
        }
        EXPECT_EQ(form.enabling().format, c.entries > 1);
    }
    // Date styles show 31 January 1994, 23:45 in each style.
    const TextFieldOptionsForm date(WTextLayout(FK_DATE), intl);
    // Searching for "94" matches a style that writes 94 as well as one that writes 1994.
    EXPECT_NE(date.formatEntries()[1].find("94"), std::string::npos);
}

TEST(TextFieldOptionsForm, AutomaticAndManualEnableTheirControls)
{
    const WIntlSettings intl;
    TextFieldOptionsForm form(WTextLayout(FK_TEXT), intl);
    using E = TextFieldOptionsForm::Enabling;
    struct Case {
        const char* maxChars;
        bool automatic;
        E expected;
    };
    // The second value follows Automatic and the fourth is its opposite. The third needs Automatic
    // and a Max Chars other than 0, so "" and "0" leave it off and "12" turns it on.
    const Case cases[] = {
        {"", true, E{false, true, false, false}},
        {"0", true, E{false, true, false, false}},
        {"12", true, E{false, true, true, false}},
        {"12", false, E{false, false, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.maxChars) + (c.automatic ? " automatic" : " manual"));
        // One form serves all cases, so both the text and the option are set on every pass;
        // nothing may carry over from the case before.
        form.setMaxCharsText(c.maxChars);
        form.setOption(TL_AUTO_WIDTH, c.automatic);
        EXPECT_EQ(form.enabling(), c.expected);
    }
}

TEST(TextFieldOptionsForm, OkRefusesUnreadableNumbersOnlyWhileTheyAreEnabled)
{
    const WIntlSettings intl;
    WTextLayout field;
    // 3 and 7 appear in no text of the table, so finding them after applyTo shows that the old
    // values were kept.
    field.m_spaces = 3;
    field.m_maxChars = 7;
    using R = TextFieldOptionsForm::Refusal;
    struct Case {
        const char* name;
        const char* spaces;
        const char* maxChars;
        bool automatic;
        R refusal;
        int storedSpaces, storedMaxChars;
    };
    // Spaces take at most two digits and Max Chars three: 999 is stored, 1000 is refused. An empty
    // text counts as 0 for Max Chars but does not read for Spaces. The stored numbers of the
    // refused rows are not looked at.
    const Case cases[] = {
        {"both read", "12", "999", true, R::None, 12, 999},
        {"empty max chars is 0", "0", "", true, R::None, 0, 0},
        {"empty spaces", "", "5", true, R::Spaces, 0, 0},
        {"three digits of spaces", "100", "5", true, R::Spaces, 0, 0},
        {"four digits of max chars", "1", "1000", true, R::MaxChars, 0, 0},
        {"manual keeps unreadable values", "", "x", false, R::None, 3, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextFieldOptionsForm form(field, intl);
        form.setSpacesText(c.spaces);
        form.setMaxCharsText(c.maxChars);
        form.setOption(TL_AUTO_WIDTH, c.automatic);
        EXPECT_EQ(form.refusal(), c.refusal);
        if (c.refusal != R::None)
            continue;
        // The form is applied to a copy, so the next case starts again from 3 and 7.
        WTextLayout stored = field;
        form.applyTo(stored);
        EXPECT_EQ(stored.m_spaces, c.storedSpaces);
        EXPECT_EQ(stored.m_maxChars, c.storedMaxChars);
    }
}

TEST(TextFieldOptionsForm, StoresEveryControl)
{
    const WIntlSettings intl;
    WTextLayout field(FK_COUNTER);
    TextFieldOptionsForm form(field, intl);
    EXPECT_EQ(form.spacesText(), "1");
    EXPECT_EQ(form.maxCharsText(), ""); // 0 shows as an empty text
    form.setPrefix("No. ");
    form.setSuffix(")");
    // The counter list has 5 entries, so 4 is the last valid index. The 5 on the next line must
    // leave the format code at 4.
    form.setFormatIndex(4);
    form.setFormatIndex(5); // past the list: ignored
    form.setOption(TL_AUTO_WIDTH, false);
    form.setOption(TL_TRUNCATE_START, true);
    form.setAlignment(2);
    form.setWidth(TW_TEXT, WMeasurement(2540));
    form.applyTo(field);
    EXPECT_EQ(field.m_prefix, "No. ");
    EXPECT_EQ(field.m_suffix, ")");
    EXPECT_EQ(field.m_formatCode, 4);
    // The alignment is a number inside the option word, so 2 is compared shifted by
    // TL_ALIGN_SHIFT. The other default bits must come through unchanged.
    EXPECT_EQ(field.m_options,
              (TL_DEFAULT_OPTIONS & ~TL_AUTO_WIDTH) | TL_TRUNCATE_START | (2u << TL_ALIGN_SHIFT));
    EXPECT_EQ(field.m_widths[TW_TEXT], WMeasurement(2540));
    // Setting one width must not touch its neighbours; this one still has its initial value.
    EXPECT_EQ(field.m_widths[TW_BEFORE], WMeasurement(127));
}

TEST(NumberEdit, SpinStepsWithinTheLimits)
{
    struct Case {
        const char* name;
        const char* text;
        int delta;
        const NumberEditRule* rule;
        const char* expected; // null: beep, text unchanged
    };
    // With emptyIsZero, 0 is written as an empty text: "1" down gives "" and "" up gives "1". For
    // Spaces an empty text is no number, and "0" down would be -1, below the range.
    const Case cases[] = {
        {"maxCharsOneDownIsEmpty", "1", -1, &MAX_CHARS_RULE, ""},
        {"maxCharsEmptyUpIsOne", "", +1, &MAX_CHARS_RULE, "1"},
        {"maxCharsAtTop", "999", +1, &MAX_CHARS_RULE, nullptr},
        {"spacesZeroDown", "0", -1, &SPACES_RULE, nullptr},
        {"spacesEmptyDoesNotRead", "", +1, &SPACES_RULE, nullptr},
        {"spacesUp", "9", +1, &SPACES_RULE, "10"},
        {"spacesAtTop", "99", +1, &SPACES_RULE, nullptr},
        {"notANumber", "1a", +1, &SPACES_RULE, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rules the form's edits are configured with.
        NumberEditRules rules;
        rules.setCharacterClasses(CHARS_DIGITS);
        rules.setRange(c.rule->minimum, c.rule->maximum, c.rule->emptyIsZero);
        const std::optional<std::string> next = rules.step(c.text, c.delta);
        // An empty string is a valid result and differs from no result, so the presence of a value
        // is checked before its text.
        ASSERT_EQ(next.has_value(), c.expected != nullptr);
        if (next) {
            EXPECT_EQ(*next, c.expected);
        }
    }
}
