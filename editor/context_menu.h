#pragma once
#include <vector>

// The commands of the chart view's context menu, in menu order; 0 stands for a separator. On a box:
// its text and layout forms, the four insertions, the clipboard, Delete, Mark Boxes and the outline
// commands; on empty space: the border's forms, pasting, the selection and showing everything again.
// The menu runs each through the command route, so an item without a handler shows disabled.
std::vector<int> ContextMenuCommands(bool onBox);
