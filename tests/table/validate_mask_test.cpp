// The mask language of the validation edit and editing through it. Expected lines are worked out
// by hand from the rules: every mask character is one input position, "^x" one literal position.
#include "table/validate_mask.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using kstable::FvDeleteKey;
using kstable::FvSelection;
using kstable::ValidateFormat;

namespace {

// Types characters from position 0 and moves the caret to where each change reports it. Pass input
// characters without literals, as typing steps over those. A refused character fails the test, so
// prepared lines should contain accepted ones.
ValidateFormat Formatted(const char* format, const char* typed = "")
{
    ValidateFormat f;
    EXPECT_EQ(f.setFormat(format), 0) << format;
    int caret = 0;
    for (const char* c = typed; *c != '\0'; ++c) {
        const auto change = f.typeChar(*c, {caret, caret});
        EXPECT_TRUE(change.done) << "typing " << *c << " into " << format;
        caret = change.caret;
    }
    return f;
}

} // namespace

// Checks that masks and literals are told apart. The telephone format has 10 masks and 4 literals,
// hence 14 positions. An escape and its character share one position, so "^#-##" has five
// characters but four positions, and an escape at the very end stands for itself.
TEST(ValidateFormat, FormatsShowTheirTemplate)
{
    struct Case {
        const char* name;
        const char* format;
        const char* shown;
        int positions;
        // Counts input positions, which the shown text alone cannot tell: "#_#" is displayed as
        // three underscores, yet the middle one is a literal and the count is 2.
        int masks;
    };
    const Case cases[] = {
        {"telephone", "(###) ###-####", "(___) ___-____", 14, 10},
        {"date", "##/##/####", "__/__/____", 10, 8},
        {"everyMask", "#@$!%|?&", "________", 8, 8},
        {"escapedMask", "^#-##", "#-__", 4, 2},
        {"escapedEscape", "^^#", "^_", 2, 1},
        {"trailingEscapeIsLiteral", "##^", "__^", 3, 2},
        {"emptyCharInFormatIsLiteral", "#_#", "___", 3, 2},
        {"onlyLiterals", "ab-c", "ab-c", 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValidateFormat f;
        ASSERT_EQ(f.setFormat(c.format), 0);
        EXPECT_EQ(f.text(), c.shown);
        EXPECT_EQ(f.positions(), c.positions);
        EXPECT_EQ(f.maskCount(), c.masks);
        EXPECT_EQ(f.input(), "");
    }
}

TEST(ValidateFormat, TooManyMaskCharactersKeepTheOldFormat)
{
    // Two digits are typed in first, so that the refusal can be seen to keep the input as well as
    // the format.
    ValidateFormat f = Formatted("##-##", "12");
    EXPECT_EQ(f.setFormat(std::string(80, '#')), kstable::FVR_TOOMANYMASKS);
    EXPECT_EQ(f.format(), "##-##");
    EXPECT_EQ(f.text(), "12-__");
    // The limit applies to masks after escapes are resolved and not to the length of the string:
    // these 83 characters hold 79 masks and two literals.
    EXPECT_EQ(f.setFormat(std::string(79, '#') + "^#^#"), 0) << "79 mask characters and escaped ones fit";
    EXPECT_EQ(f.maskCount(), 79);
}

// Typing at the caret, character after character (the caret follows each accepted one).
TEST(ValidateFormat, TypingFillsInputPositionsThroughTheMask)
{
    struct Case {
        const char* name;
        const char* format;
        const char* typed;
        const char* shown; // after the accepted characters
        const char* input;
        // Collected by the loop below, so a row checks which characters were refused as well as
        // the final line.
        const char* refused; // the characters that beeped, in order
    };
    const Case cases[] = {
        {"telephone", "(###) ###-####", "0123456789", "(012) 345-6789", "0123456789", ""},
        {"datePicture", "##.##.####", "07031995", "07.03.1995", "07031995", ""},
        {"upperCase", "!!", "ab", "AB", "AB", ""},
        {"lowerCase", "$$$", "XyZ", "xyz", "xyz", ""},
        {"upperLetterOrDigit", "???", "a1b", "A1B", "A1B", ""},
        {"lowerLetterOrDigit", "||", "Q7", "q7", "q7", ""},
        {"letterInDigitBeeps", "##-##", "1a2", "12-__", "12", "a"},
        {"digitInLetterBeeps", "@@", "x9y", "xy", "xy", "9"},
        {"punctuationNotAlphanumeric", "%%", "a-1", "a1", "a1", "-"},
        {"anyCharacter", "&&&", "- x", "- x", "- x", ""},
        {"fullInInsertModeBeeps", "##-##", "12345", "12-34", "1234", "5"},
        {"escapedLiteralSkipped", "^#-##", "42", "#-42", "42", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValidateFormat f;
        ASSERT_EQ(f.setFormat(c.format), 0);
        int caret = 0;
        std::string refused;
        for (const char* ch = c.typed; *ch != '\0'; ++ch) {
            const auto change = f.typeChar(*ch, {caret, caret});
            // After a refusal the caret stays where it is and the next character tries the same
            // position. With "##-##" and "1a2", the a is refused at position 1 and the 2 then
            // fills it.
            if (change.done)
                caret = change.caret;
            else
                refused.push_back(*ch);
        }
        EXPECT_EQ(f.text(), c.shown);
        EXPECT_EQ(f.input(), c.input);
        EXPECT_EQ(f.inputCount(), int(std::string(c.input).size()));
        EXPECT_EQ(refused, c.refused);
    }
}

// One edit on a prepared line: the selection in positions, what changed and where the caret went.
TEST(ValidateFormat, EditsMoveTheFollowingCharacters)
{
    // TypeOverwrite makes the same call as Type but switches the insert mode off beforehand.
    enum class Op { Type, TypeOverwrite, Backspace, Delete, Paste };
    struct Case {
        const char* name;
        const char* format;
        const char* typed; // prepared by typing from the start
        Op op;
        const char* argument; // the typed character or the clipboard text
        // Start and end are positions in the shown line, literals included, with the end not part
        // of the selection. Equal values mean a bare caret.
        FvSelection selection;
        // When false, the shown column repeats the prepared line, because a refused edit must
        // change nothing.
        bool done;
        const char* shown;
        int caret; // when done
    };
    // Typing is refused if the shifted rest no longer fits: a 2 before "1a" in "#@@" would push
    // the 1 onto a letter position. Pasting is more lenient towards the rest: a 9 before 1234 in
    // "##-##" gives "91-23" and the 4 is dropped. The pasted text itself must fit as far as there
    // is room, so "12a45" is refused whole. Typing replaces a selection, while pasting inserts in
    // front of it.
    const Case cases[] = {
        {"insertBeforeShiftsRight", "##-###", "124", Op::Type, "3", {2, 2}, true, "12-34_", 4},
        {"caretPastTheEndTypesAtTheFirstEmpty", "##-##", "1", Op::Type, "2", {5, 5}, true, "12-__", 2},
        {"caretOnLiteralTypesBehindIt", "##-##", "12", Op::Type, "3", {2, 2}, true, "12-3_", 4},
        {"selectionIsReplaced", "##-##", "1234", Op::Type, "9", {0, 2}, true, "93-4_", 1},
        {"insertThatPushesAMismatchBeeps", "#@@", "1a", Op::Type, "2", {0, 0}, false, "1a_", 0},
        {"insertIntoAFullLineBeeps", "#@@", "1ab", Op::Type, "2", {0, 0}, false, "1ab", 0},
        {"overwriteReplacesAtTheCaret", "##-##", "1234", Op::TypeOverwrite, "9", {3, 3}, true, "12-94", 4},
        {"overwriteSkipsTheLiteral", "##-##", "1234", Op::TypeOverwrite, "9", {2, 2}, true, "12-94", 4},
        {"overwritePastTheLastPositionBeeps", "##", "12", Op::TypeOverwrite, "9", {2, 2}, false, "12", 0},
        {"backspaceAfterTheLast", "##-##", "123", Op::Backspace, "", {4, 4}, true, "12-__", 3},
        {"backspaceOverALiteral", "##-##", "123", Op::Backspace, "", {3, 3}, true, "13-__", 1},
        {"backspaceAtTheStart", "##-##", "12", Op::Backspace, "", {0, 0}, false, "12-__", 0},
        {"deleteShiftsLeft", "##-##", "1234", Op::Delete, "", {0, 0}, true, "23-4_", 0},
        {"deleteSelection", "##-##", "1234", Op::Delete, "", {1, 4}, true, "14-__", 1},
        {"deleteOnlyEmptyPositions", "##-##", "1", Op::Delete, "", {2, 5}, false, "1_-__", 0},
        {"deleteWhoseShiftDoesNotFit", "#@", "1a", Op::Delete, "", {0, 0}, false, "1a", 0},
        {"pasteFits", "(###) ###-####", "", Op::Paste, "12345", {0, 0}, true, "(123) 45_-____", 8},
        {"pastePartlyFitsIsRefused",
         "(###) ###-####",
         "",
         Op::Paste,
         "12a45",
         {0, 0},
         false,
         "(___) ___-____",
         0},
        {"pasteWithLiteralsIsRefused",
         "(###) ###-####",
         "",
         Op::Paste,
         "(012) 345",
         {0, 0},
         false,
         "(___) ___-____",
         0},
        {"pasteTooLongIsCut", "##-##", "", Op::Paste, "987654", {0, 0}, true, "98-76", 5},
        {"pasteInsertsBeforeTheRest", "##-####", "1256", Op::Paste, "34", {2, 2}, true, "12-3456", 5},
        {"pasteRestThatNoLongerFitsIsDropped", "##-##", "1234", Op::Paste, "9", {0, 0}, true, "91-23", 1},
        {"pasteKeepsTheSelectionBehind", "###", "12", Op::Paste, "7", {0, 2}, true, "712", 1},
        {"pastePastTheEndGoesToTheFirstEmpty", "####", "1", Op::Paste, "23", {4, 4}, true, "123_", 3},
        {"pasteConvertsCase", "!!!", "", Op::Paste, "abc", {0, 0}, true, "ABC", 3},
        {"pasteNothing", "###", "", Op::Paste, "", {0, 0}, false, "___", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each row, so the overwrite mode of one row cannot carry over to the
        // next.
        ValidateFormat f = Formatted(c.format, c.typed);
        kstable::FvChange change;
        switch (c.op) {
        case Op::Type:
            change = f.typeChar(c.argument[0], c.selection);
            break;
        case Op::TypeOverwrite:
            // A new format starts in insert mode, so one toggle gives overwrite mode.
            f.toggleInsertMode();
            change = f.typeChar(c.argument[0], c.selection);
            break;
        case Op::Backspace:
            // Backspace over a literal removes the input before it. With "12-3_" and the caret at
            // 3, the 2 goes, the 3 moves across the hyphen to position 1 and the caret follows it
            // there.
            change = f.deleteSelection(c.selection, FvDeleteKey::Backspace);
            break;
        case Op::Delete:
            // A selection may include literals, which stay. Taking positions 1 to 3 out of "12-34"
            // removes the 2 and the 3, and the 4 closes up to give "14-__".
            change = f.deleteSelection(c.selection, FvDeleteKey::Delete);
            break;
        case Op::Paste:
            // The caret ends behind the last pasted character and not behind the shifted rest: 34
            // pasted into "12-56__" leaves it at 5.
            change = f.paste(c.argument, c.selection);
            break;
        }
        EXPECT_EQ(change.done, c.done);
        EXPECT_EQ(f.text(), c.shown);
        // For refused edits the caret column is just a filler, so it is not compared.
        if (c.done) {
            EXPECT_EQ(change.caret, c.caret);
        }
    }
}

// Unlike a paste, an assignment keeps what it took before the misfit. From "1x-34" it takes the 1,
// stops at the x and never reaches the 34.
TEST(ValidateFormat, TextAssignmentTakesCharactersUntilTheFirstMisfit)
{
    struct Case {
        const char* name;
        const char* format;
        const char* text;
        const char* shown;
        const char* input;
    };
    // A character standing at a literal position is skipped without being compared, so "12/34"
    // fills "##-##" just as "12-34" would. This also lets a shown line be assigned back unchanged.
    const Case cases[] = {
        {"misfitEndsTheInput", "##-##", "1x-34", "1_-__", "1"},
        {"literalsAreIgnored", "##-##", "12/34", "12-34", "1234"},
        {"converted", "!!-$$", "ab-CD", "AB-cd", "ABcd"},
        {"shortText", "####", "12", "12__", "12"},
        {"emptyTextShowsTheTemplate", "##-##", "", "__-__", ""},
        {"shownLineRoundTrips", "(###) ###-####", "(012) 345-6789", "(012) 345-6789", "0123456789"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ValidateFormat f = Formatted(c.format);
        f.setText(c.text);
        EXPECT_EQ(f.text(), c.shown);
        EXPECT_EQ(f.input(), c.input);
    }
    // Unfilled positions of an assignment hold "_": typing goes on behind the caret, not before it.
    ValidateFormat f = Formatted("####");
    f.setText("1");
    // The caret is at the last position, with two unfilled ones before it. The 2 stays at position
    // 3 and does not move to the first gap, and input() leaves the gaps out, giving "12".
    const auto change = f.typeChar('2', {3, 3});
    EXPECT_TRUE(change.done);
    EXPECT_EQ(f.text(), "1__2");
    EXPECT_EQ(f.input(), "12");
}

// Calls the message function directly on a format object, without a window. The steps build on
// each other, so the expected values depend on their order.
TEST(ValidateFormat, MessagesReadAndSetInputAndFormat)
{
    ValidateFormat f;
    std::int16_t count = -1;
    char buffer[8] = "xxxxxxx";
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_GETINPUTCOUNT, 0, LPARAM(&count)), TR_INVALID) << "no format";
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_GETFORMAT, sizeof buffer, LPARAM(buffer)), TR_INVALID);
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_SETFORMAT, 0, 0), TR_INVALID);
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_SETFORMAT, 0, LPARAM("##-##")), TR_DONE);
    EXPECT_EQ(f.text(), "__-__");

    // FVM_SETINPUT is all or nothing where a character does not fit: the a fails at the third
    // input position and the 12 before it is not kept.
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_SETINPUT, 0, LPARAM("12a")), kstable::FVR_NOMATCH);
    EXPECT_EQ(f.text(), "__-__") << "a refused input changes nothing";
    // Too few characters are accepted and leave the last position empty, while surplus ones are
    // ignored in the next call.
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_SETINPUT, 0, LPARAM("123")), TR_DONE);
    EXPECT_EQ(f.text(), "12-3_");
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_SETINPUT, 0, LPARAM("98765")), TR_DONE) << "extra ignored";
    EXPECT_EQ(f.text(), "98-76");
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_SETINPUT, 0, 0), TR_INVALID);

    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_GETINPUTCOUNT, 0, LPARAM(&count)), TR_DONE);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_GETINPUTCOUNT, 0, 0), TR_INVALID);
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_GETINPUT, sizeof buffer, LPARAM(buffer)), TR_DONE);
    EXPECT_STREQ(buffer, "9876");
    // The size counts the terminator, so 3 leaves room for two characters.
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_GETINPUT, 3, LPARAM(buffer)), TR_DONE);
    EXPECT_STREQ(buffer, "98") << "size − 1 characters";
    // With size 0 there is no room even for the terminator, so the request is refused.
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_GETINPUT, 0, LPARAM(buffer)), TR_INVALID);
    // The format is cut by the same rule: size 4 yields three characters of "##-##" and the
    // terminator.
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_GETFORMAT, 4, LPARAM(buffer)), TR_DONE);
    EXPECT_STREQ(buffer, "##-");

    const std::string tooMany(80, '#');
    // One mask above the limit of 79. The refusal comes back through the message and the old
    // format stays in force.
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_SETFORMAT, 0, LPARAM(tooMany.c_str())), 1);
    EXPECT_EQ(f.format(), "##-##");
    // Switched while the old format is active, to show that the mode belongs to the object and not
    // to the format. The input, in contrast, is cleared by the new format.
    f.toggleInsertMode();
    EXPECT_EQ(kstable::TFvProcessMessage(f, FVM_SETFORMAT, 0, LPARAM("!!")), TR_DONE);
    EXPECT_FALSE(f.insertMode()) << "the insert mode survives a new format";
    EXPECT_EQ(f.text(), "__");
}
