// The font chooser's mapping: a text style to the chooser's terms and back, and its colour list.
#include "dialogs/cfontchooser.h"

#include "model/wtextformat.h"

#include <QComboBox>

#include <gtest/gtest.h>

// FontChoice has no place for the character set. The 2 set here can be found after the edit only
// if the choice is applied on top of the existing request and does not replace it.
TEST(FontChoice, TextStyleTakesTheChoiceAndKeepsTheRestOfItsRequest)
{
    WTextFormat format;
    WLogFont request = format.logFont();
    request.charSet = 2;
    request.height = -13;
    format.setLogFont(request);
    const FontChoice start = FontChoiceOf(format);
    EXPECT_EQ(start, (FontChoice{"Arial", 10, false, false, false, false, COLOR_BLACK}));

    struct Case {
        const char* name;
        FontChoice choice;
        int storedPoints;
        std::int16_t weight;
        std::int16_t height; // -((points × 96 + 36) / 72)
    };
    // The heights divide in whole numbers: 14 points give 1380 / 72 = 19, 1 point gives 132 / 72 =
    // 1 and 300 points give 28836 / 72 = 400, each stored as a negative number. A size of 0 is
    // raised to 1 first.
    const Case cases[] = {
        {"boldItalicRed",
         {"Times New Roman", 14, true, true, false, true, RGBColor(255, 0, 0)},
         14,
         700,
         -19},
        {"sizeBelowOne", {"Arial", 0, false, false, true, false, COLOR_BLACK}, 1, 400, -1},
        {"longFaceIsCut",
         {std::string(40, 'f'), 300, false, false, false, false, COLOR_BLACK},
         300,
         400,
         -400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case edits its own copy of the style, so the character set and height set above are
        // the start for all of them.
        WTextFormat edited = format;
        ApplyFontChoice(edited, c.choice, 96);
        const WLogFont& f = edited.logFont();
        EXPECT_EQ(f.faceName, c.choice.face.substr(0, WTextFormat::MAX_FACE_NAME));
        EXPECT_EQ(f.weight, c.weight);
        EXPECT_EQ(f.italic != 0, c.choice.italic);
        EXPECT_EQ(f.underline != 0, c.choice.underline);
        EXPECT_EQ(f.strikeOut != 0, c.choice.strikeOut);
        EXPECT_EQ(f.charSet, 2);
        EXPECT_EQ(f.height, c.height);
        EXPECT_EQ(edited.pointSize(), c.storedPoints);
        EXPECT_EQ(edited.color(), c.choice.color);
    }
}

TEST(FontChooser, ShowsTheStyleWithItsColour)
{
    EXPECT_EQ(FontColorEntry(RGBColor(0, 0, 128)), 4);
    // A colour that is not in the list gives -1, which the chooser below has to show as a custom
    // entry.
    EXPECT_EQ(FontColorEntry(RGBColor(1, 2, 3)), -1);
    const FontChoice navy{"Arial", 12, true, false, false, false, RGBColor(0, 0, 128)};
    CFontChooser chooser(navy);
    auto* color = chooser.findChild<QComboBox*>("color");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->currentText(), "Navy");
    const FontChoice shown = chooser.choice();
    EXPECT_EQ(shown.face, "Arial"); // shown as the family it resolves to, kept unless changed
    EXPECT_EQ(shown.points, 12);
    EXPECT_TRUE(shown.bold);
    EXPECT_EQ(shown.color, navy.color);
    // The chooser reads its controls at each call of choice, so the new call returns red while the
    // copy in shown still holds navy.
    color->setCurrentIndex(9);
    EXPECT_EQ(chooser.choice().color, RGBColor(255, 0, 0));

    // A colour outside the list is offered as it is.
    CFontChooser custom(FontChoice{"Arial", 10, false, false, false, false, RGBColor(1, 2, 3)});
    auto* list = custom.findChild<QComboBox*>("color");
    EXPECT_EQ(list->currentText(), "Custom");
    EXPECT_EQ(custom.choice().color, RGBColor(1, 2, 3));
}
