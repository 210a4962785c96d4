#pragma once
#include <QIcon>

// The toolbar button image of a command: the desktop icon theme's icon of that name when the theme
// has one, else the program's own 16 × 15 drawing of it.
QIcon ToolbarIcon(int id, const char* themeName);

// The program's icon: the theme's "orvanelle" icon when installed, else a drawn three-box chart.
QIcon ProgramIcon();
