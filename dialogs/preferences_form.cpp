/*
 * Holds the dialog's values in public fields between loading and storing. Only the constructor
 * corrects values out of range; shown() copies the fields as they stand, and apply() stores
 * through shown().
 */
#include "dialogs/preferences_form.h"

#include "model/date_text.h"

namespace {
int InRange(int value, int last)
{
    // With last = 4, both 0 and 5 become 1.
    return value >= 1 && value <= last ? value : 1;
}
} // namespace

PreferencesForm::PreferencesForm(const Preferences& p)
    : saveOnExit(p.saveOnExit), autoEdit(p.autoEdit), copyText(p.copyText), copyMetaFile(p.copyMetaFile),
      centerDialogs(p.centerDialogs), templateFile(p.templateFile),
      initialLayout(p.initialLayout == 1 ? 1 : 0), dateFormat(InRange(p.dateFormat, DATE_STYLE_COUNT)),
      outlineFormat(InRange(p.outlineFormat, 4)), counterFormat(InRange(p.counterFormat, 4))
{
}

Preferences PreferencesForm::shown(const Preferences& current) const
{
    // Starting from a copy keeps whatever preferences the form does not edit.
    Preferences p = current;
    p.saveOnExit = saveOnExit;
    p.autoEdit = autoEdit;
    p.copyText = copyText;
    p.copyMetaFile = copyMetaFile;
    p.centerDialogs = centerDialogs;
    p.templateFile = templateFile;
    p.initialLayout = initialLayout;
    p.dateFormat = dateFormat;
    p.outlineFormat = outlineFormat;
    p.counterFormat = counterFormat;
    return p;
}

PreferencesChange PreferencesForm::apply(Preferences& preferences) const
{
    PreferencesChange change;
    // Compared before the assignment below, after which old and new would be equal. A stored
    // outline style of 9 is shown as 1, so confirming it untouched still reports a renumbering.
    change.renumber =
        outlineFormat != preferences.outlineFormat || counterFormat != preferences.counterFormat;
    change.recalculate = change.renumber || dateFormat != preferences.dateFormat;
    preferences = shown(preferences);
    return change;
}
