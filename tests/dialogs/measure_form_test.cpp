// The plain rules of the measurement forms: working values and edit texts, spin presses, unit
// changes, validation and its message; the whole-number edit; what each form stores.
#include "dialogs/chart_setting_forms.h"
#include "dialogs/layout_measures.h"
#include "dialogs/measure_form.h"
#include "dialogs/number_edit_rules.h"

#include "model/wtemplate.h"

#include <gtest/gtest.h>

namespace {
WIntlSettings Intl()
{
    WIntlSettings intl; // two decimals, no leading zero, "."
    return intl;
}

// Values count hundredths of a millimetre: 2540 to the inch, 1000 to the centimetre. Tests that
// name no unit or step kind get inches and fine steps.
MeasureForm Form(std::vector<WMeasurement> values, unsigned unit = UNIT_INCH, StepKind kind = StepKind::Fine)
{
    return MeasureForm(std::move(values), kind, unit, Intl());
}
} // namespace

TEST(MeasureForm, ShowsValuesInItsUnitAndKeepsThemAcrossUnitChanges)
{
    // 1016 / 2540 is .4 and 55880 / 2540 is 22. Zero shows as the bare unit mark, since neither a
    // leading zero nor empty decimals are written.
    MeasureForm form = Form({WMeasurement(1016), WMeasurement(0), WMeasurement(55880)});
    EXPECT_EQ(form.text(0), ".4\"");
    EXPECT_EQ(form.text(1), "\"");
    EXPECT_EQ(form.text(2), "22\"");

    // setUnit returns the index of the edit that stopped the change, so an empty result means the
    // change went through.
    ASSERT_FALSE(form.setUnit(UNIT_CM));
    // 1016 is 1.016 cm, shown with two decimals as 1.02.
    EXPECT_EQ(form.text(0), "1.02 cm");
    EXPECT_EQ(form.text(1), " cm");
    EXPECT_EQ(form.text(2), "55.88 cm");
    // Back and forth many times: only the texts are rounded, never the values.
    for (int i = 0; i < 5; ++i) {
        // Starts and ends in inches. Reading the shown "1.02 cm" back would turn 1016 into 1020,
        // so the value check catches a form that re-reads texts nobody edited.
        ASSERT_FALSE(form.setUnit(i % 2 ? UNIT_CM : UNIT_INCH));
        EXPECT_EQ(form.value(0).value(), 1016);
    }
    ASSERT_FALSE(form.setUnit(UNIT_INCH));
    EXPECT_EQ(form.text(0), ".4\"");
}

TEST(MeasureForm, TypedTextCountsOnlyOnceValidated)
{
    MeasureForm form = Form({WMeasurement(100), WMeasurement(200)});
    // The suffix wins over the form's inches: 2.5 cm is 2500, not 2.5 inches. Until validateAll()
    // runs, the edit is only marked modified and value() still gives 200.
    form.setText(1, "2.5 cm");
    EXPECT_TRUE(form.isModified(1));
    EXPECT_EQ(form.value(1).value(), 200);
    EXPECT_FALSE(form.validateAll());
    EXPECT_EQ(form.value(1).value(), 2500);
    EXPECT_FALSE(form.isModified(1));
    EXPECT_EQ(form.text(1), "2.5 cm") << "validation leaves the typed text as it stands";
}

TEST(MeasureForm, ValidationStopsAtTheFirstEnabledEditThatDoesNotRead)
{
    struct Case {
        const char* name;
        const char* text;
        bool enabled;
        // Empty means the middle edit passes, and the walk then goes on to the last edit.
        std::optional<std::size_t> failing;
        // The middle edit starts at 555, so 555 here means that its text never reached the value.
        std::uint16_t valueAfter;
    };
    // The first row ends at 0 although it is refused: an empty text is stored as zero even when
    // the edit then fails. 23" is 58420, which would fit 16 bits but lies above the limit of
    // 55880. A disabled edit never stops validation, yet a readable text in it still counts.
    const Case cases[] = {
        {"emptyEnabledFails", "", true, 1, 0}, // reads as 0 but an empty edit is refused
        {"emptyDisabledPassesAsZero", "", false, {}, 0},
        {"garbageEnabledFails", "abc", true, 1, 555},
        {"garbageDisabledKeepsTheValue", "abc", false, {}, 555},
        {"tooLargeFails", "23\"", true, 1, 555},
        {"validPasses", "1", true, {}, 2540},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasureForm form = Form({WMeasurement(1), WMeasurement(555), WMeasurement(3)});
        form.setText(0, "1 mm");
        form.setText(1, c.text);
        // The last edit always fails, so validation that passes the middle one must report index
        // 2.
        form.setText(2, "bad");
        form.setEnabled(1, c.enabled);
        const std::optional<std::size_t> failing = form.validateAll();
        EXPECT_EQ(failing, c.failing ? c.failing : std::optional<std::size_t>(2));
        // Edits ahead of the failing one keep their new values: 1 mm has become 100 although
        // validation as a whole failed. Validation does not roll back.
        EXPECT_EQ(form.value(0).value(), 100);
        EXPECT_EQ(form.value(1).value(), c.valueAfter);
    }
}

// Typed text → working value → the text the form shows once it rewrites its edits (a unit change to
// its own unit), or the refusal with its message, in both units.
TEST(MeasureForm, TypedTextReadsAndShowsBack)
{
    struct Case {
        const char* typed;
        unsigned unit;
        std::optional<std::uint16_t> value; // nullopt: refused
        const char* shown;                  // the text shown, or the message of the refusal
    };
    // The lower bound is zero and prints like any zero measurement, as the unit mark alone; hence
    // the lone quote here and the two spaces before "cm" below.
    const char* const inchRefusal = "Invalid measurement.\n\nThe value must be between \" and 22\"";
    const char* const cmRefusal = "Invalid measurement.\n\nThe value must be between  cm and 55.88 cm";
    // The value is rounded to a whole hundredth of a millimetre first, and the text is then made
    // from that value. .005" is 12.7, stored as 13, and 13 / 2540 is .0051, shown as .01. 12 pt is
    // 12/72 inch, or 423.3, stored as 423 and shown as .17. A suffix may be in capitals and
    // overrides the form's unit, but the shown text is in the form's unit. 22.01" would be 55905,
    // just over the limit of 55880.
    const Case cases[] = {
        {"1", UNIT_INCH, 2540, "1\""},
        {".005", UNIT_INCH, 13, ".01\""}, // half a hundredth of an inch rounds up
        {".004", UNIT_INCH, 10, "\""},    // and just under it down
        {"22", UNIT_INCH, 55880, "22\""},
        {"0", UNIT_INCH, 0, "\""},
        {"2.54 CM", UNIT_INCH, 2540, "1\""},
        {"12 pt", UNIT_INCH, 423, ".17\""},
        {"1.005", UNIT_CM, 1005, "1.01 cm"},
        {"55.88", UNIT_CM, 55880, "55.88 cm"},
        {"1\"", UNIT_CM, 2540, "2.54 cm"},
        {"22.01", UNIT_INCH, std::nullopt, inchRefusal},
        {"55.89", UNIT_CM, std::nullopt, cmRefusal},
        {"", UNIT_INCH, std::nullopt, inchRefusal},
        {"", UNIT_CM, std::nullopt, cmRefusal},
        {"1,5", UNIT_CM, std::nullopt, cmRefusal},
        {"-1", UNIT_INCH, std::nullopt, inchRefusal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.typed << "\" unit " << c.unit);
        // No row expects 777, so an accepted row passes only if its text really was read into the
        // value.
        MeasureForm form = Form({WMeasurement(777)}, c.unit);
        form.setText(0, c.typed);
        // Setting the unit already in use still validates the edits and rewrites their texts,
        // which validateAll() alone would not do.
        const std::optional<std::size_t> failing = form.setUnit(c.unit);
        if (!c.value) {
            EXPECT_EQ(failing, std::optional<std::size_t>(0));
            EXPECT_EQ(form.invalidMessage(), c.shown);
            EXPECT_EQ(form.text(0), c.typed) << "a refused text stays as typed";
            continue;
        }
        ASSERT_FALSE(failing);
        EXPECT_EQ(form.value(0).value(), *c.value);
        EXPECT_EQ(form.text(0), c.shown);
    }
}

TEST(MeasureForm, RefusedUnitChangeKeepsUnitAndTexts)
{
    MeasureForm form = Form({WMeasurement(254), WMeasurement(508)}, UNIT_INCH);
    form.setText(1, "1.5 furlong");
    // Edit 0 is valid and comes first, yet its text must stay .1" instead of turning into
    // centimetres: texts are rewritten only once all edits have passed.
    EXPECT_EQ(form.setUnit(UNIT_CM), std::optional<std::size_t>(1));
    EXPECT_EQ(form.unit(), UNIT_INCH);
    EXPECT_EQ(form.text(0), ".1\"");
    EXPECT_EQ(form.text(1), "1.5 furlong");
}

TEST(MeasureForm, SpinStepsTheTextAndRefusesAtTheEnds)
{
    struct Case {
        const char* name;
        std::uint16_t value;
        const char* typed; // nullptr: the shown text
        StepKind kind;
        StepDirection direction;
        MeasureForm::Spin result;
        const char* text;
        std::uint16_t valueAfter;
    };
    // In inches a fine step is .05" (127) and a coarse one .1" (254). 10 mm is about .39", and the
    // step up lands on .4", the next multiple of .05, written in the form's inches. Text typed in
    // centimetres stays in centimetres and moves by .05 cm, from 1000 to 1050. A refused press
    // leaves both text and value alone, even when the text cannot be read.
    const Case cases[] = {
        {"fineUp", 0, nullptr, StepKind::Fine, StepDirection::Up, MeasureForm::Spin::Stepped, ".05\"", 127},
        {"coarseUp", 0, nullptr, StepKind::Coarse, StepDirection::Up, MeasureForm::Spin::Stepped, ".1\"",
         254},
        {"typedMillimetres", 0, "10 mm", StepKind::Fine, StepDirection::Up, MeasureForm::Spin::Stepped,
         ".4\"", 1016},
        {"typedCentimetres", 0, "1 cm", StepKind::Fine, StepDirection::Up, MeasureForm::Spin::Stepped,
         "1.05 cm", 1050},
        {"upAtTheLargest", 55880, nullptr, StepKind::Fine, StepDirection::Up, MeasureForm::Spin::Refused,
         "22\"", 55880},
        {"downAtZero", 0, nullptr, StepKind::Fine, StepDirection::Down, MeasureForm::Spin::Refused, "\"", 0},
        {"unreadable", 9, "1..", StepKind::Fine, StepDirection::Up, MeasureForm::Spin::Refused, "1..", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MeasureForm form = Form({WMeasurement(c.value)}, UNIT_INCH, c.kind);
        if (c.typed)
            form.setText(0, c.typed);
        EXPECT_EQ(form.spin(0, c.direction), c.result);
        EXPECT_EQ(form.text(0), c.text);
        // A successful press stores the value at once, without the validation that typed text
        // waits for.
        EXPECT_EQ(form.value(0).value(), c.valueAfter);
    }
    MeasureForm disabled = Form({WMeasurement(0)});
    disabled.setEnabled(0, false);
    // Ignored is a separate result from Refused: a press on a disabled edit is not the same as one
    // that cannot step any further.
    EXPECT_EQ(disabled.spin(0, StepDirection::Up), MeasureForm::Spin::Ignored);
    EXPECT_EQ(disabled.value(0).value(), 0);
}

TEST(MeasureForm, InvalidMessageNamesTheBoundsInTheFormsUnit)
{
    // The message can be asked for when no edit has failed; it depends on the form's unit and not
    // on the edit's value.
    EXPECT_EQ(Form({WMeasurement(0)}, UNIT_INCH).invalidMessage(),
              "Invalid measurement.\n\nThe value must be between \" and 22\"");
    EXPECT_EQ(Form({WMeasurement(0)}, UNIT_CM).invalidMessage(),
              "Invalid measurement.\n\nThe value must be between  cm and 55.88 cm");
}

TEST(NumberEditRules, FiltersCharactersByClass)
{
    NumberEditRules digits;
    digits.setCharacterClasses(CHARS_DIGITS);
    // No classes are set here, so this shows what the rules accept by default.
    NumberEditRules none;
    NumberEditRules others;
    others.setCharacterClasses(CHARS_LETTERS | CHARS_OTHER);
    struct Case {
        char c;
        bool digits, none, others;
    };
    // Backspace passes under every rule set, even with no class allowed; without that a filtered
    // edit could not be corrected. The third set allows letters and other characters together, so
    // these rows do not tell which of the two classes '\xE9' falls in.
    const Case cases[] = {
        {'7', true, false, false}, {'a', false, false, true}, {'Z', false, false, true},
        {'-', false, false, true}, {'\b', true, true, true},  {'\xE9', false, false, true},
    };
    for (const Case& c : cases) {
        // Through unsigned char the trace shows '\xE9' as 233; where char is signed, a direct cast
        // to int would give -23.
        SCOPED_TRACE(int(static_cast<unsigned char>(c.c)));
        EXPECT_EQ(digits.accepts(c.c), c.digits);
        EXPECT_EQ(none.accepts(c.c), c.none);
        EXPECT_EQ(others.accepts(c.c), c.others);
    }
}

TEST(NumberEditRules, SpinStepsByOneWithinTheRange)
{
    // The last argument of setRange decides whether an empty edit stands for zero.
    NumberEditRules maxChars; // Max Chars: 0..999, empty is zero
    maxChars.setRange(0, 999, true);
    NumberEditRules spaces; // Spaces: 0..99
    spaces.setRange(0, 99, false);
    struct Case {
        const char* name;
        const NumberEditRules& rules;
        const char* text;
        int delta;
        // nullopt means the step is refused, while an empty string is a valid new text that stands
        // for zero.
        std::optional<std::string> expected;
    };
    // With empty as zero, "1" steps down to "" and "" steps up to "1". Without it an empty edit
    // has no number to start from, so even a step up is refused. "+5" down gives "4", as the new
    // text is written afresh without the sign. 99999999999 does not fit a 32-bit int and must be
    // refused, not wrapped round into the range.
    const Case cases[] = {
        {"maxCharsOneDownIsEmpty", maxChars, "1", -1, ""},
        {"maxCharsEmptyUpIsOne", maxChars, "", 1, "1"},
        {"maxCharsEmptyDownRefused", maxChars, "", -1, std::nullopt},
        {"maxCharsTop", maxChars, "999", 1, std::nullopt},
        {"spacesZeroDownRefused", spaces, "0", -1, std::nullopt},
        {"spacesEmptyHasNoValue", spaces, "", 1, std::nullopt},
        {"spacesUp", spaces, "41", 1, "42"},
        {"signedText", spaces, "+5", -1, "4"},
        {"notANumber", spaces, "4x", 1, std::nullopt},
        {"overflow", spaces, "99999999999", -1, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.rules.step(c.text, c.delta), c.expected);
    }
    EXPECT_EQ(maxChars.textOf(0), "");
    EXPECT_EQ(spaces.textOf(0), "0");
}

TEST(BoxSizeRules, MinimumEditsAndFixedRatioFollowTheSizeChoices)
{
    struct Case {
        bool autoWidth, autoHeight, fixedRatio;
        SizeRuleState expected;
    };
    // The expected fields are the width minimum, the height minimum, Fixed Ratio enabled and Fixed
    // Ratio ticked. A minimum applies only while its own dimension is not automatic, and Fixed
    // Ratio needs both dimensions to be manual.
    const Case cases[] = {
        {true, false, true, {false, true, false, false}}, // automatic width: Fixed Ratio unticked, disabled
        {false, true, true, {true, false, false, false}}, {true, true, false, {false, false, false, false}},
        {false, false, false, {true, true, true, false}}, // enabled again, still unticked
        {false, false, true, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.autoWidth << c.autoHeight << c.fixedRatio);
        const SizeRuleState state = SizeRulesFor(c.autoWidth, c.autoHeight, c.fixedRatio);
        EXPECT_EQ(state.widthMinimum, c.expected.widthMinimum);
        EXPECT_EQ(state.heightMinimum, c.expected.heightMinimum);
        EXPECT_EQ(state.fixedRatioEnabled, c.expected.fixedRatioEnabled);
        EXPECT_EQ(state.fixedRatio, c.expected.fixedRatio);
    }
}

TEST(LayoutMeasures, StoreOnlyTheirPartAndTellWhetherItChanged)
{
    WLayout layout;
    layout.m_sizeFlags = SZ_AUTO_WIDTH | SZ_NO_OVERLAP;
    const WLayout before = layout;
    std::vector<WMeasurement> spacing = MeasuresOf(layout, BOX_SPACING_MEASURES);
    ASSERT_EQ(spacing.size(), 6u);
    // The last argument carries the flags of this part. SZ_AUTO_WIDTH is set in the layout but
    // missing here, and that does not count as a change because the bit lies outside the part.
    EXPECT_FALSE(StoreMeasures(layout, BOX_SPACING_MEASURES, spacing, SZ_NO_OVERLAP));

    spacing[5] = WMeasurement(1234);
    // Index 5 of the spacing measures is M_HSTEM. SZ_AUTO_HEIGHT is outside the part, so it must
    // be dropped and not stored.
    EXPECT_TRUE(StoreMeasures(layout, BOX_SPACING_MEASURES, spacing, SZ_NO_OVERLAP | SZ_AUTO_HEIGHT));
    EXPECT_EQ(layout.m_measures[M_HSTEM].value(), 1234);
    EXPECT_EQ(layout.m_sizeFlags, SZ_AUTO_WIDTH | SZ_NO_OVERLAP) << "bits outside the part stay";
    EXPECT_EQ(layout.m_measures[M_MIN_WIDTH], before.m_measures[M_MIN_WIDTH]);

    // A flag alone is a change too.
    EXPECT_TRUE(StoreMeasures(layout, BOX_SPACING_MEASURES, MeasuresOf(layout, BOX_SPACING_MEASURES), 0));
    // Passing 0 cleared SZ_NO_OVERLAP, the part's own flag, and left SZ_AUTO_WIDTH alone.
    EXPECT_EQ(layout.m_sizeFlags, SZ_AUTO_WIDTH);
}

TEST(PageSetupStore, WritesMarginsStyleAndAlignmentKeepingOtherBits)
{
    std::unique_ptr<WTemplate> settings = WTemplate::makeBuiltIn();
    settings->m_pageFlags = 0xC0; // bits the form does not show
    const std::vector<WMeasurement> margins = MeasuresOf(*settings->borderLayout(), PAGE_MARGIN_MEASURES);
    // A default PageSetup stands for zero in the style and alignment bits, which they already are,
    // so nothing changes.
    EXPECT_FALSE(StorePageSetup(*settings, margins, PageSetup{}));

    const PageSetup overlapped{PrintStyle::OverlappedPoster, ChartAlign::End, ChartAlign::End};
    EXPECT_TRUE(StorePageSetup(*settings, margins, overlapped));
    // Style sits in bits 0-1, horizontal alignment in bits 2-3 and vertical in bits 4-5. With 2 in
    // each field the low six bits are 0x2A, and with the kept 0xC0 the whole byte is 0xEA.
    EXPECT_EQ(settings->m_pageFlags & 0x03, 2) << "Overlapped Poster";
    EXPECT_EQ((settings->m_pageFlags >> 2) & 0x03, 2) << "Right";
    EXPECT_EQ((settings->m_pageFlags >> 4) & 0x03, 2) << "Bottom";
    EXPECT_EQ(settings->m_pageFlags & 0xC0, 0xC0);

    std::vector<WMeasurement> wider = margins;
    // Index 3 of the page margins is the bottom one. The setup is the same as before, so the
    // margin alone makes the store report a change.
    wider[3] = WMeasurement(100);
    EXPECT_TRUE(StorePageSetup(*settings, wider, overlapped));
    EXPECT_EQ(settings->borderLayout()->m_measures[M_PAGE_BOTTOM].value(), 100);

    settings->setBorderLayout(nullptr);
    // Without a border layout the store reports no change, although the default setup differs from
    // the overlapped poster stored above.
    EXPECT_FALSE(StorePageSetup(*settings, margins, PageSetup{}));
}

TEST(MatchRules, ShowStoredRulesAndStoreTheChosenOnes)
{
    std::unique_ptr<WTemplate> settings = WTemplate::makeBuiltIn();
    settings->m_heightRule = 9; // unknown: shown as Independent
    settings->m_matchScope = 1;
    const MatchRules shown = MatchRules::of(*settings);
    EXPECT_EQ(shown.heightRule, MATCH_INDEPENDENT);
    EXPECT_EQ(shown.scope, 1);
    EXPECT_TRUE(shown.storeInto(*settings)) << "the unknown rule is replaced";
    EXPECT_EQ(settings->m_heightRule, MATCH_INDEPENDENT);
    // The first store replaced 9, so a second one finds equal rules and reports no change.
    EXPECT_FALSE(shown.storeInto(*settings));
    // The extra parentheses keep the macro from splitting its argument at the commas inside the
    // braces.
    EXPECT_TRUE((MatchRules{MATCH_CHART, MATCH_LAYOUTS, 0}.storeInto(*settings)));
    EXPECT_EQ(settings->m_widthRule, MATCH_LAYOUTS);
    EXPECT_EQ(settings->m_matchScope, 0);
}
