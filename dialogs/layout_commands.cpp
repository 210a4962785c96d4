/*
 * Opens the layout editor for the current box's layout or for the border's layout and carries an
 * accepted edit into the document. onCommand picks the case, targetOf finds the layout, and
 * editLayout gathers the settings, runs the dialog and applies the result. The dialog runs through
 * m_runner, which by default shows it modally and reports whether it was accepted.
 */
#include "dialogs/layout_commands.h"

#include "dialogs/clayoutdialog.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"
#include "model/preferences.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

LayoutCommands::LayoutCommands(ChartDocument& document, EditHost& host, LayoutSubForms& forms,
                               std::function<UserPrompts&()> prompts, std::function<QWidget*()> dialogParent)
    : m_document(document), m_host(host), m_forms(forms), m_prompts(std::move(prompts)),
      m_dialogParent(std::move(dialogParent)),
      m_runner([](CLayoutDialog& dialog) { return dialog.exec() == QDialog::Accepted; })
{
}

namespace {
// Null when there is no template or, for a box, no current box with a layout; edit() then does
// nothing.
WLayout* targetOf(COrvanelleDoc& doc, bool border)
{
    if (!doc.m_template)
        return nullptr;
    if (border)
        return doc.m_template->borderLayout();
    return doc.m_current && doc.m_current->object ? doc.m_current->object->layout() : nullptr;
}
} // namespace

bool LayoutCommands::onCommand(int id)
{
    if (id != cmd::LAYOUT_EDIT && id != cmd::BORDER_LAYOUT)
        return false;
    edit(id == cmd::BORDER_LAYOUT);
    return true;
}

void LayoutCommands::updateCommand(int id, CommandState& state)
{
    if (id == cmd::LAYOUT_EDIT)
        state = CommandState::of(targetOf(m_document.doc(), false) != nullptr);
    else if (id == cmd::BORDER_LAYOUT)
        state = CommandState::of(true);
}

void LayoutCommands::edit(bool border)
{
    if (WLayout* target = targetOf(m_document.doc(), border))
        editLayout(*target, border);
}

bool LayoutCommands::editLayout(WLayout& layout, bool border)
{
    COrvanelleDoc& doc = m_document.doc();
    WLayout* target = &layout;
    // Callers must make sure the document has a template; edit() does so through targetOf.
    WTemplate& settings = *doc.m_template;
    const Preferences& prefs = m_document.preferences();
    LayoutDialogSetup setup;
    setup.kind = border ? LayoutFormKind::Border : LayoutFormKind::Box;
    setup.fieldNames = border ? settings.m_borderFieldNames : settings.m_fieldNames;
    setup.customColors = &settings.m_customColors;
    setup.context = m_document.screenContext();
    setup.background = doc.m_chartBackground;
    setup.backgroundFromBorder = doc.m_metrics.backgroundFromBorder;
    setup.fieldSetup = TextFieldSetup{m_document.intl(), prefs.centerDialogs,
                                      prefs.centimetres ? UNIT_CM : UNIT_INCH, &m_prompts()};
    setup.centerDialogs = prefs.centerDialogs;
    CLayoutDialog dialog(*target, std::move(setup), m_forms, m_dialogParent ? m_dialogParent() : nullptr);
    if (!m_runner(dialog))
        return false;
    // The layout is written only after acceptance. The change is then noted before recalculate,
    // and border edits never ask for renumbering.
    dialog.apply(*target);
    m_host.setModified(true);
    m_document.noteChange(ChangeKind::Layout, {}, target);
    m_document.recalculate(!border && dialog.form().renumberNeeded());
    return true;
}
