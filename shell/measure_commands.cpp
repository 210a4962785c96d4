/*
 * Opens the measurement forms and books their results. onCommand first asks updateCommand whether
 * the command is enabled, and that answer is what makes the later dereferences of the layouts and
 * the template valid. A form that reports a change marks the document modified; changes that move
 * boxes are also noted by kind and then recalculated.
 */
#include "shell/measure_commands.h"

#include "shell/shell_context.h"
#include "dialogs/cboxsizedialog.h"
#include "dialogs/clayoutmeasuredialog.h"
#include "dialogs/cmatchsizesdialog.h"
#include "dialogs/cpagesetupdialog.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"
#include "model/preferences.h"
#include "model/wdiagelement.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"
#include "platform/intl.h"

namespace {
// Null when there is no current box, when it has no object or when the object has no layout.
WLayout* CurrentLayout(const COrvanelleDoc& doc)
{
    return doc.m_current && doc.m_current->object ? doc.m_current->object->layout() : nullptr;
}

WLayout* BorderLayout(const COrvanelleDoc& doc)
{
    return doc.m_template ? doc.m_template->borderLayout() : nullptr;
}
} // namespace

MeasureCommands::MeasureCommands(ShellContext& context, ChartDocument& document, EditHost& host)
    : m_context(context), m_document(document), m_host(host)
{
}

bool MeasureCommands::onCommand(int id)
{
    CommandState state;
    updateCommand(id, state);
    // An id updateCommand does not know keeps the default state; a known but disabled one ends
    // here without opening a form.
    if (!state.handled || !state.enabled)
        return state.handled;
    COrvanelleDoc& doc = m_document.doc();
    MeasureFormContext forms{m_context.preferences(), m_context.intl().settings, m_context.prompts()};
    QWidget* parent = m_context.dialogParent();
    bool changed = false;
    bool placement = false; // the change moves boxes
    switch (id) {
    case cmd::LAYOUT_SIZE:
        changed = EditBoxSize(*CurrentLayout(doc), forms, parent);
        placement = true;
        break;
    case cmd::LAYOUT_SPACING:
        changed = EditBoxSpacing(*CurrentLayout(doc), forms, parent);
        placement = true;
        break;
    case cmd::BORDER_MARGINS:
        changed = EditBorderMargins(*BorderLayout(doc), forms, parent);
        break;
    case cmd::PAGE_SETUP:
        changed = EditPageSetup(*doc.m_template, forms, parent);
        break;
    case cmd::MATCH_SIZES:
        changed = EditMatchSizes(*doc.m_template, m_context.preferences().centerDialogs, parent);
        placement = true;
        break;
    default:
        break;
    }
    if (!changed)
        return true;
    // Reached only after a real change. The kind is noted before the recalculation; margins and
    // page settings do neither.
    m_host.setModified(true);
    if (id == cmd::MATCH_SIZES)
        m_document.noteChange(ChangeKind::Rules);
    else if (id == cmd::LAYOUT_SIZE || id == cmd::LAYOUT_SPACING)
        m_document.noteChange(ChangeKind::Layout, {}, CurrentLayout(doc));
    if (placement)
        m_document.recalculate(false);
    return true;
}

void MeasureCommands::updateCommand(int id, CommandState& state)
{
    const COrvanelleDoc& doc = m_document.doc();
    switch (id) {
    case cmd::LAYOUT_SIZE:
    case cmd::LAYOUT_SPACING:
        state = CommandState::of(CurrentLayout(doc) != nullptr);
        break;
    case cmd::BORDER_MARGINS:
    case cmd::PAGE_SETUP:
        // Every chart has its border layout; a chart without one has no page to set up.
        state = CommandState::of(BorderLayout(doc) != nullptr);
        break;
    case cmd::MATCH_SIZES:
        state = CommandState::of(doc.m_template != nullptr);
        break;
    default:
        break;
    }
}
