#pragma once
#include <QString>

// How a command's text shows in a menu and as a toolbar tooltip. The command table and the string
// table write the key after a tab in the program's historical spelling ("CTRL+Z", "Alt+UP"); menus
// show it as the platform's native text of that key sequence, so every item reads the same way.

// The menu text (Windows-1252) with its key part in native text; a key part that is no key sequence
// ("+", "-", "=" are) stays as written. No tab: the text as it is.
QString MenuItemText(const std::string& text);

// The tooltip of a toolbar button: the menu text without its key part and without the mnemonic
// markers ("&&" shows one "&"), and without a trailing "...".
QString ToolTipText(const std::string& text);

struct CommandRow;
// A command's text in the chart's context menu, where the menu it belongs to is not shown: an item
// of a popup reads with the popup's name before it ("Insert &Above"), and the layout menu's Edit
// reads "Edit &Layout...". Otherwise the menu text. Keys as MenuItemText shows them.
QString ContextMenuText(const CommandRow& row);
