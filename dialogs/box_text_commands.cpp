/*
 * Runs the two text commands of a chart, one for the current box and one for the border. Each
 * command first passes through updateCommand, then opens the same modal form on its element and
 * field list. The form object reads the element's texts, the dialog collects the edited cells, and
 * only an accepted dialog leads to a store. What follows differs: a box edit is also announced to
 * the document and recalculated.
 */
#include "dialogs/box_text_commands.h"

#include "dialogs/box_text_form.h"
#include "dialogs/cboxtextdialog.h"
#include "dialogs/dialog_placement.h"
#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include "editor/chart_document.h"
#include "editor/command_ids.h"
#include "editor/edit_commands.h"

#include "model/intl_settings.h"
#include "model/preferences.h"
#include "model/wobntree.h"
#include "model/wtemplate.h"

#include <QApplication>

// Keeps references to the document, the host and the prompts, so all three must outlive this
// object.
BoxTextCommands::BoxTextCommands(ChartDocument& document, EditHost& host, UserPrompts& prompts,
                                 std::function<QWidget*()> parent)
    : m_document(document), m_host(host), m_prompts(prompts), m_parent(std::move(parent))
{
}

bool BoxTextCommands::editTexts(WDiagElement& element, const std::vector<std::string>& fields,
                                const std::string& caption)
{
    // Stands in when the document has no international settings. It is static because the form's
    // date rules keep a reference to it.
    static const WIntlSettings defaultIntl;
    const Preferences& preferences = m_document.preferences();
    const WIntlSettings& intl = m_document.intl() ? *m_document.intl() : defaultIntl;
    const BoxTextForm form(element, fields,
                           DateRules{intl, preferences.defaultHours, preferences.defaultMinutes});
    CBoxTextDialog dialog(form, caption, m_prompts, m_parent ? m_parent() : nullptr);
    // Without a filled table there is nothing to edit, so the user hears a beep and the element
    // stays untouched.
    if (!dialog.isReady()) {
        QApplication::beep();
        return false;
    }
    PlaceDialog(dialog, preferences.centerDialogs);
    if (m_prompts.runForm(dialog) != QDialog::Accepted)
        return false;
    // The dialog never writes to the element; its cells are stored here, after it was accepted.
    form.store(element, dialog.cells());
    return true;
}

bool BoxTextCommands::onCommand(int id)
{
    CommandState state;
    // The enabling rules also guard the code below: past this check the template exists, and there
    // is a current box or at least one border field, depending on the command.
    updateCommand(id, state);
    if (!state.handled || !state.enabled)
        return state.handled;
    COrvanelleDoc& doc = m_document.doc();
    WTemplate& settings = *doc.m_template;
    if (id == cmd::BORDER_TEXT) {
        if (editTexts(settings.border(), settings.m_borderFieldNames, LoadString(str::BORDER_TEXT_CAPTION)))
            m_host.setModified(true);
        return true;
    }
    // Only Box Text gets this far. It is enabled by a current box alone, so an empty field list
    // has to be caught here.
    if (settings.m_fieldNames.empty()) {
        QApplication::beep();
        m_prompts.message(m_parent ? m_parent() : nullptr, MessageIcon::Exclamation,
                          LoadString(str::NO_BOX_FIELDS), MessageButtons::Ok, MessageAnswer::Ok);
        return true;
    }
    if (editTexts(*doc.m_current->object, settings.m_fieldNames, "Edit Text Fields")) {
        m_host.setModified(true);
        WDiagElement* edited[] = {doc.m_current->object};
        m_document.noteChange(ChangeKind::Texts, edited);
        m_document.recalculate(false);
    }
    return true;
}

void BoxTextCommands::updateCommand(int id, CommandState& state)
{
    const COrvanelleDoc& doc = m_document.doc();
    // Without a template the state stays as the caller passed it, and the pointer is not followed
    // below.
    if (!doc.m_template)
        return;
    switch (id) {
    case cmd::BOX_TEXT:
        state = CommandState::of(doc.m_current != nullptr);
        break;
    case cmd::BORDER_TEXT:
        state = CommandState::of(!doc.m_template->m_borderFieldNames.empty());
        break;
    default:
        break;
    }
}
