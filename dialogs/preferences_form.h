#pragma once
#include "model/preferences.h"

#include <string>

// What OK changed that the open charts must see.
struct PreferencesChange {
    bool recalculate = false; // the date, outline or counter style changed
    bool renumber = false;    // the outline or counter style changed
};

// Everything the Preferences dialog decides, without widgets: the values it shows (styles outside
// their ranges shown as 1), what OK stores, and the values its Save button writes.
class PreferencesForm {
public:
    explicit PreferencesForm(const Preferences& current);

    // The values as the dialog shows and edits them. Styles are 1-based, as stored.
    bool saveOnExit, autoEdit, copyText, copyMetaFile, centerDialogs;
    std::string templateFile; // native path bytes, kept as chosen (never case-folded)
    int initialLayout;        // 0 level dependent, 1 same as current box
    int dateFormat, outlineFormat, counterFormat;

    // The preferences with the shown values in place of the current ones.
    Preferences shown(const Preferences& current) const;
    // OK: stores the shown values and says what the charts need.
    PreferencesChange apply(Preferences& preferences) const;
};
