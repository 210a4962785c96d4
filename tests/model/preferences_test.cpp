#include "model/preferences.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// A profile as "Section/Key" -> value.
Preferences::Lookup ProfileOf(const std::map<std::string, std::string>& values)
{
    return [values](std::string_view section, std::string_view key) -> ProfileText {
        auto it = values.find(std::string(section) + "/" + std::string(key));
        if (it == values.end())
            return std::nullopt;
        return std::string_view(it->second);
    };
}

} // namespace

TEST(Preferences, MissingSectionGivesTheDefaults)
{
    const Preferences p = Preferences::read(ProfileOf({}), 1);
    EXPECT_TRUE(p.saveOnExit);
    EXPECT_FALSE(p.autoEdit);
    EXPECT_EQ(p.initialLayout, 0);
    EXPECT_FALSE(p.copyText);
    EXPECT_TRUE(p.copyMetaFile);
    EXPECT_TRUE(p.centerDialogs);
    EXPECT_EQ(p.templateFile, "");
    EXPECT_EQ(p.dragInsertThreshold, 10);
    EXPECT_EQ(p.dateFormat, 1);
    EXPECT_EQ(p.outlineFormat, 1);
    EXPECT_EQ(p.counterFormat, 1);
    EXPECT_EQ(p.defaultHours, 8);
    EXPECT_EQ(p.defaultMinutes, 0);
    EXPECT_FALSE(p.centimetres);
    EXPECT_FALSE(p.windowState);
    EXPECT_TRUE(p.showToolbar);
    EXPECT_EQ(p.childFrame, 3);
    EXPECT_TRUE(Preferences::read(ProfileOf({}), 0).centimetres); // metric system, no Units key
}

TEST(Preferences, RangeRules)
{
    struct Case {
        const char* key;
        const char* text;
        int Preferences::*field;
        int expected;
    };
    const Case cases[] = {
        {"InitialLayout", "1", &Preferences::initialLayout, 1},
        {"InitialLayout", "2", &Preferences::initialLayout, 2},
        {"InitialLayout", "5", &Preferences::initialLayout, 0},
        {"InitialLayout", "-1", &Preferences::initialLayout, 0},
        {"DefaultHours", "23", &Preferences::defaultHours, 23},
        {"DefaultHours", "30", &Preferences::defaultHours, 8},
        {"DefaultMinutes", "59", &Preferences::defaultMinutes, 59},
        {"DefaultMinutes", "75", &Preferences::defaultMinutes, 0},
        {"DateFormat", "26", &Preferences::dateFormat, 26},
        {"DateFormat", "27", &Preferences::dateFormat, 1},
        {"OutlineFormat", "0", &Preferences::outlineFormat, 1},
        {"CounterFormat", "4", &Preferences::counterFormat, 4},
        {"CounterFormat", "3 (letters)", &Preferences::counterFormat, 3},
        {"DragInsertThreshold", " 4", &Preferences::dragInsertThreshold, 4},
        {"DragInsertThreshold", "1", &Preferences::dragInsertThreshold, 1},
        {"DragInsertThreshold", "0", &Preferences::dragInsertThreshold, 10},
        {"DragInsertThreshold", "-3", &Preferences::dragInsertThreshold, 10},
        {"DragInsertThreshold", "many", &Preferences::dragInsertThreshold, 10},
        {"DragInsertThreshold", "99999999999999", &Preferences::dragInsertThreshold, 2147483647},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + c.text);
        const Preferences p =
            Preferences::read(ProfileOf({{std::string("Preferences/") + c.key, c.text}}), 1);
        EXPECT_EQ(p.*c.field, c.expected);
    }
}

TEST(Preferences, ChildFrameIsNormalOrMaximised)
{
    const std::pair<const char*, int> cases[] = {{"1", 1}, {"3", 3}, {"0", 3}, {"2", 3}, {"6", 3}, {"x", 3}};
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Preferences::read(ProfileOf({{"Window/ChildFrame", text}}), 1).childFrame, expected);
    }
}

TEST(Preferences, WindowStateNeedsAllTenNumbers)
{
    const auto full = WindowState::parse("2,3,-1,-1,-8,-8,10,20,810,620");
    ASSERT_TRUE(full);
    EXPECT_EQ(full->right, 810);
    EXPECT_EQ(full->toText(), "2,3,-1,-1,-8,-8,10,20,810,620");
    for (const char* bad : {"", "1,2,3,4,5,6,7,8,9", "1,2,3,4,5,6,7,8,9,10,11", "1,2,3,4,5,6,7,8,9,x",
                            "1,,3,4,5,6,7,8,9,10", "1,2,3,4,5,6,7,8,9,99999999999"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(WindowState::parse(bad));
    }
}

TEST(Preferences, WritesOnlySaveOnExitWhenItIsOff)
{
    Preferences p;
    p.saveOnExit = false;
    p.centimetres = true;
    const auto unforced = p.entriesToWrite(false);
    ASSERT_EQ(unforced.size(), 1u);
    EXPECT_EQ(unforced[0], (ProfileEntry{"Preferences", "SaveOnExit", "0"}));

    const auto forced = p.entriesToWrite(true);
    std::vector<std::string> keys;
    for (const ProfileEntry& e : forced)
        keys.emplace_back(e.key);
    EXPECT_EQ(keys,
              (std::vector<std::string>{"SaveOnExit", "AutoEdit", "InitialLayout", "CopyText", "CopyMetaFile",
                                        "CenterDialogs", "TrueShadow", "Dialogs3D", "DateFormat",
                                        "OutlineFormat", "CounterFormat", "TemplateFile", "Units"}));
    EXPECT_EQ(forced.back().value, "0");
    EXPECT_EQ(p.windowEntries(false).size(), 2u); // toolbar and status bar; no State known yet
    EXPECT_EQ(p.windowEntries(true).back(), (ProfileEntry{"Window", "ChildFrame", "3"}));
}
