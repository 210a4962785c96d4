// Every key of the command table fires its command on a US and on a German keyboard, and menus
// show the keys in the platform's own spelling.
#include "shell/commands.h"
#include "shell/menu_text.h"

#include "editor/command_ids.h"

#include <QKeySequence>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <utility>

namespace {
enum class Layout { US, German };

// A key as the hand presses it: the engraved key and the modifiers held.
using Stroke = std::pair<int, int>; // (key code of the engraved key, modifiers)

// The characters of the table that sit on different keys in the two layouts: on a US keyboard "+"
// is Shift with the "=" key; on a German one "+" has a key of its own and "=" is Shift+0. A key
// sequence naming such a character matches whatever stroke types it (Qt matches the produced
// character whether or not Shift was needed for it).
std::optional<Stroke> TypedAs(int key, Layout layout)
{
    const int shift = Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Plus:
        return layout == Layout::US ? Stroke{Qt::Key_Equal, shift} : Stroke{Qt::Key_Plus, 0};
    case Qt::Key_Equal:
        return layout == Layout::US ? Stroke{Qt::Key_Equal, 0} : Stroke{Qt::Key_0, shift};
    default:
        return std::nullopt;
    }
}

Stroke StrokeOf(const QKeySequence& sequence, Layout layout)
{
    const QKeyCombination combination = sequence[0];
    const int key = combination.key();
    const int modifiers = combination.keyboardModifiers().toInt();
    if (const std::optional<Stroke> typed = TypedAs(key, layout))
        return {typed->first, modifiers | typed->second};
    return {key, modifiers};
}
} // namespace

TEST(Shortcuts, EveryStrokeFiresOneCommandOnBothLayouts)
{
    for (const Layout layout : {Layout::US, Layout::German}) {
        SCOPED_TRACE(layout == Layout::US ? "US" : "German");
        std::map<Stroke, int> owners;
        for (const CommandRow& row : CommandTable()) {
            for (const char* key : row.keys) {
                if (!key)
                    continue;
                const QKeySequence sequence(key);
                ASSERT_EQ(sequence.count(), 1) << key;
                const auto [it, fresh] = owners.emplace(StrokeOf(sequence, layout), row.id);
                // Also within one command: two of its keys matching one stroke make Qt call the
                // shortcut ambiguous, and it fires nothing.
                EXPECT_TRUE(fresh) << key << " of " << row.id << " is also a key of " << it->second;
            }
        }
    }
}

TEST(MenuText, KeysShowInNativeTextAndTooltipsWithoutThem)
{
    const QString ctrlZ = QKeySequence("Ctrl+Z").toString(QKeySequence::NativeText);
    struct Case {
        const char* text;
        QString menu;
        QString tip;
    };
    const Case cases[] = {
        {"&Undo\tCTRL+Z", "&Undo\t" + ctrlZ, "Undo"},
        {"Cu&t\tCtrl+X", "Cu&t\t" + QKeySequence("Ctrl+X").toString(QKeySequence::NativeText), "Cut"},
        {"&Above\tAlt+UP", "&Above\t" + QKeySequence("Alt+Up").toString(QKeySequence::NativeText), "Above"},
        {"Zoom &In\t+", "Zoom &In\t+", "Zoom In"},
        {"Define &Layouts...\tCtrl+D",
         "Define &Layouts...\t" + QKeySequence("Ctrl+D").toString(QKeySequence::NativeText),
         "Define Layouts"},
        {"Print Pre&view", "Print Pre&view", "Print Preview"},
        {"Text && Tabs", "Text && Tabs", "Text & Tabs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MenuItemText(c.text), c.menu);
        EXPECT_EQ(ToolTipText(c.text), c.tip);
    }
    // The table's rows all read the same way once shown: no upper-case key names left.
    for (const CommandRow& row : CommandTable()) {
        if (row.text) {
            EXPECT_FALSE(MenuItemText(row.text).contains("CTRL")) << row.text;
        }
    }
}

// Out of their menus, the context menu's items say what they act on.
TEST(MenuText, ContextMenuItemsNameTheirPopupAndTheLayout)
{
    const auto native = [](const char* keys) {
        return QKeySequence(keys).toString(QKeySequence::NativeText);
    };
    struct Case {
        int id;
        QString text;
    };
    const Case cases[] = {
        {cmd::INSERT_ABOVE, "Insert &Above\t" + native("Alt+Up")},
        {cmd::INSERT_RIGHT, "Insert &Right\t" + native("Alt+Right")},
        {cmd::LAYOUT_EDIT, "Edit &Layout...\t" + native("Shift+Enter")},
        {cmd::BOX_TEXT, "Box Te&xt...\t" + native("Enter")},
        {cmd::EDIT_COPY, "&Copy\t" + native("Ctrl+C")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const CommandRow* row = FindCommand(c.id);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(ContextMenuText(*row), c.text);
    }
}
