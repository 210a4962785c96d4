#pragma once
#include <cstdint>
#include <span>

// Where a command row appears in the menus: menu 2 is shown while no chart window is open, menu 3
// while one is active.
inline constexpr std::uint8_t IN_MAIN_MENU = 0x01;
inline constexpr std::uint8_t IN_CHART_MENU = 0x02;
inline constexpr std::uint8_t IN_BOTH_MENUS = IN_MAIN_MENU | IN_CHART_MENU;

inline constexpr int TOOLBAR_ITEMS = 31;     // positions 0..30; missing positions are separators
inline constexpr int TOOLBAR_ZOOM_LIST = 28; // the zoom list; the buttons after it follow it

// One row of the command table, in menu order. A row with id 0 is a menu separator. Rows without a
// menu are accelerator-only commands. Menus, accelerators and the toolbar are all built from these
// rows, so a command's text, keys, prompt and button never disagree.
struct CommandRow {
    int id;              // command id; 0: separator
    const char* menu;    // top-level menu title; null: no menu item
    const char* submenu; // popup inside that menu, or null
    std::uint8_t menus;  // IN_MAIN_MENU, IN_CHART_MENU
    const char* text;    // menu text with "\t" and the key shown
    const char* keys[4]; // key sequences (Qt portable text), unused ones null
    int toolbar;         // toolbar position 0..30 but not the zoom list's, -1 none
    const char* icon;    // desktop icon theme name of the button, null for none
    bool grayed = false; // shown disabled whatever the route says (the recent-file placeholder)
};

// The whole table.
std::span<const CommandRow> CommandTable();
// The row of an id, or null.
const CommandRow* FindCommand(int id);
