/*
 * Ties one chart document to the application shell, where loading, saving, recalculation, prompts
 * and menu commands meet. The file code calls back through the DocumentHost methods, which show
 * dialogs or status text through the shell context and turn the answers into the file code's own
 * types. A command is tried against the three File cases first, then passed along parts() until a
 * target takes it. Path and modified flag are the shared state: title() and Save read the path,
 * and changes reach the frames through onNameChanged. Creating, opening and importing load the
 * content before they recalculate.
 */
#include "shell/cchartdoc.h"

#include "dialogs/dialog_placement.h"

#include "shell/shell_context.h"
#include "dialogs/cboxsizedialog.h"
#include "dialogs/clayoutmeasuredialog.h"
#include "dialogs/cmarkboxesdialog.h"
#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include "editor/command_ids.h"
#include "model/preferences.h"
#include "persist/text_export.h"
#include "persist/text_import.h"
#include "platform/intl.h"
#include "platform/picture_writers.h"
#include "platform/qt_surface.h"
#include "render/picture.h"

#include <QApplication>

#include <ctime>

// Members are built in the header's declaration order, not in the order of this list. So
// m_subForms exists before m_layoutCommands receives it, but m_definitions is built before
// m_layoutCommands: its editLayout lambda must not run until construction is over. The context is
// held by reference here and in the lambdas, so it must outlive the document. The parent window is
// asked for at each call, so a dialog gets the one current at that moment.
CChartDoc::CChartDoc(ShellContext& context, std::string title)
    : ChartDocument(context.preferences(), context.lpi(), &context.intl().settings), m_context(context),
      m_files(doc(), *this, context.preferences()),
      m_edits(*this, *this,
              UndoTexts{LoadString(str::UNDO_NOTHING), LoadString(str::UNDO_INSERTION),
                        LoadString(str::UNDO_DELETE)}),
      m_definitions(
          *this, *this,
          DefinitionCommands::Host{
              context.prompts(), [&context] { return context.dialogParent(); },
              [&context](QDialog& dialog) { PlaceDialog(dialog, context.preferences().centerDialogs); },
              [this](WLayout& layout) { return m_layoutCommands.editLayout(layout, false); }}),
      m_clipboardCommands(*this, *this, m_edits, context.clipboard()), m_measures(context, *this, *this),
      m_layoutCommands(
          *this, *this, m_subForms, [&context]() -> UserPrompts& { return context.prompts(); },
          [&context] { return context.dialogParent(); }),
      m_selection(*this, *this), m_outline(*this),
      m_texts(*this, *this, context.prompts(), [&context] { return context.dialogParent(); }),
      m_untitled(std::move(title))
{
    // The layout editor's Size, Spacing and Margins buttons open the measurement forms on its copy.
    m_subForms.measureForms = [this](QWidget* parent, int commandId, WLayout& working) {
        MeasureFormContext forms{m_context.preferences(), m_context.intl().settings, m_context.prompts()};
        switch (commandId) {
        case cmd::LAYOUT_SIZE:
            return EditBoxSize(working, forms, parent);
        case cmd::LAYOUT_SPACING:
            return EditBoxSpacing(working, forms, parent);
        case cmd::BORDER_MARGINS:
            return EditBorderMargins(working, forms, parent);
        // A command without a measurement form opens nothing and leaves the working copy as it
        // was.
        default:
            return false;
        }
    };
    m_selection.askMarks = [this](MarkForm form, MarkMasks start) -> std::optional<MarkMasks> {
        CMarkBoxesDialog dialog(start, form == MarkForm::SelectMarked, m_context.dialogParent());
        PlaceDialog(dialog, m_context.preferences().centerDialogs);
        // Anything but acceptance gives nullopt, which keeps a cancelled form distinct from one
        // accepted with empty masks.
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.form().result();
    };
}

void CChartDoc::newChart()
{
    m_files.newDocument();
    recalculate();
}

bool CChartDoc::openChart(const std::string& path)
{
    if (!m_files.openDocument(path))
        return false;
    // Reached only after a successful load, so a failed open does not put its path into the
    // captions here. The name is set before the recalculation, so onNameChanged runs while
    // positions are still to be computed.
    setPathName(path);
    recalculate();
    return true;
}

// The path is only read from and not stored by this method, so a later Save does not write the
// chart over the imported text file.
bool CChartDoc::importText(const std::string& path)
{
    const Preferences& p = m_context.preferences();
    const TextImportOptions options{m_context.intl().settings, p.defaultHours, p.defaultMinutes,
                                    p.deleteAbsentFields};
    const bool ok = OpenTextFile(doc(), path, m_files.rememberedBox(), options, *this);
    // Runs whether or not the import succeeded, since a failed one may have changed the document;
    // the result is kept in ok until after it.
    recalculate(true);
    return ok;
}

// Calls must come in pairs: Qt keeps override cursors on a stack, so each true pushes one that a
// later false must pop. A missing false would leave the wait cursor showing over the whole
// application.
void CChartDoc::showRecalculating(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        setStatusText(LoadString(str::RECALCULATING));
        return;
    }
    setStatusText(LoadString(str::IDLE));
    QApplication::restoreOverrideCursor();
}

void CChartDoc::showChartTooLarge()
{
    showError(MSG_CHART_TOO_LARGE);
}

void CChartDoc::showError(const std::string& text)
{
    m_context.prompts().message(m_context.dialogParent(), MessageIcon::Exclamation, text, MessageButtons::Ok,
                                MessageAnswer::Ok);
}

DocumentHost::Answer CChartDoc::askYesNoCancel(const std::string& question)
{
    QApplication::beep();
    switch (m_context.prompts().message(m_context.dialogParent(), MessageIcon::Question, question,
                                        MessageButtons::YesNoCancel, MessageAnswer::Yes)) {
    case MessageAnswer::Yes:
        return Answer::Yes;
    case MessageAnswer::No:
        return Answer::No;
    case MessageAnswer::Ok:
    case MessageAnswer::Cancel:
        // Whatever is neither Yes nor No counts as Cancel, so an unclear answer never passes for
        // consent or refusal.
        break;
    }
    return Answer::Cancel;
}

void CChartDoc::setStatusText(const std::string& text)
{
    m_context.showStatusText(text);
}

namespace {

// Decides which branch exportChart takes. Without a default case, a compiler that checks enum
// switches can point out a new SaveKind that is not sorted here.
bool isPictureKind(SaveKind kind)
{
    switch (kind) {
    case SaveKind::Metafile:
    case SaveKind::PdfPicture:
    case SaveKind::SvgPicture:
    case SaveKind::PngPicture:
        return true;
    case SaveKind::Chart:
    case SaveKind::Template:
    case SaveKind::OutlineText:
    case SaveKind::TextCommas:
    case SaveKind::TextTabs:
        break;
    }
    return false;
}

// The picture kinds of Save As through the writers ovchart uses: PNG at the chart's own scale.
PictureWrite writePicture(SaveKind kind, ChartOutput& output, const std::string& path, Surface& measuring)
{
    switch (kind) {
    case SaveKind::Metafile:
        return writeMetafile(output, path, measuring);
    case SaveKind::PdfPicture:
        return writePicturePdf(output, path, measuring);
    case SaveKind::SvgPicture:
        return writePictureSvg(output, path, measuring);
    case SaveKind::PngPicture:
        return writePicturePng(output, path, PngScale::percent(100), measuring);
    case SaveKind::Chart:
    case SaveKind::Template:
    case SaveKind::OutlineText:
    case SaveKind::TextCommas:
    case SaveKind::TextTabs:
        break;
    }
    // Reports a kind that has no picture writer as a failure, not as a written file. exportChart
    // filters with isPictureKind first, so the two switches must list the same picture kinds.
    return {PictureFailure{PictureFailure::Kind::NotDrawn, ChartFileError::FileSystem, {}}};
}

} // namespace

std::optional<DocumentHost::SaveChoice> CChartDoc::chooseSaveFile(const std::string& initialName,
                                                                  SaveKind initialKind)
{
    // Filters count from 0 and SaveKind values from 1, hence the minus 1: a kind of value 3
    // preselects filter 2, and choosing filter 2 below gives 3 again. The entries of SAVE_FILTERS
    // must therefore stay in the order of the SaveKind values.
    const std::optional<FileChoice> choice = ChooseFile(
        m_context.prompts(), m_context.dialogParent(), true, LoadString(str::SAVE_AS_TITLE),
        ParseFilters(LoadString(str::SAVE_FILTERS)), initialName, static_cast<int>(initialKind) - 1);
    if (!choice)
        return std::nullopt;
    // A filter index outside 0 to 8, such as -1, falls back to kind 1, so the cast yields only
    // values 1 to 9.
    const int kind = choice->filter >= 0 && choice->filter < 9 ? choice->filter + 1 : 1;
    return SaveChoice{choice->path, static_cast<SaveKind>(kind)};
}

std::optional<std::uint8_t> CChartDoc::askTemplateSettings(std::uint8_t direction)
{
    return m_context.prompts().templateSettings(m_context.dialogParent(), direction);
}

bool CChartDoc::exportChart(SaveKind kind, const std::string& path)
{
    if (isPictureKind(kind)) {
        // A picture is drawn from the chart's index; without one there is nothing to draw, and the
        // export stops before any file is touched.
        const ChartIndex* index = chartIndex();
        if (!index) {
            showError(MSG_WRITE_FAILED);
            return false;
        }
        // Texts are measured at the document's own resolution, whichever picture format is
        // written.
        QtSurface measuring(lpi());
        ChartOutput output{doc(), *index, screenContext(), title(), pathName(), std::time(nullptr)};
        const PictureWrite written = writePicture(kind, output, path, measuring);
        if (!written.failure)
            return true;
        // A PNG too large to make can still be saved as a picture of another kind.
        if (kind == SaveKind::PngPicture && written.failure->kind == PictureFailure::Kind::TooLarge)
            showError(formatMessage(MSG_WRITE_PNG_TOO_LARGE, path));
        else
            showError(pictureFailureMessage(*written.failure, path));
        return false;
    }
    // Writing the whole chart as text ends the chance to undo a deletion, as saving a chart does.
    doc().m_tree->purge();
    const TextDisplay display{m_context.intl().settings, m_context.preferences().dateFormat};
    const std::optional<ChartFileError> error = ExportTextFile(path, doc(), kind, display);
    // Text errors go through m_files and picture errors through showError, so on either path the
    // user has been told before false is returned.
    if (error)
        m_files.reportError(*error, FileAccess::Write, path);
    return !error;
}

void CChartDoc::refuseSwap(SwapRefusal why)
{
    QApplication::beep();
    switch (why) {
    case SwapRefusal::None:
        return;
    case SwapRefusal::NotTwoSelected:
        setStatusText(LoadString(str::SWAP_NEEDS_TWO));
        return;
    case SwapRefusal::DifferentSuperiors:
        setStatusText(LoadString(str::SWAP_NEEDS_SIBLINGS));
        return;
    }
}

void CChartDoc::setModified(bool modified)
{
    // Repeated calls with the same value stop here, so the captions are refreshed only when the
    // flag really flips.
    if (m_modified == modified)
        return;
    m_modified = modified;
    if (onNameChanged)
        onNameChanged();
}

std::string CChartDoc::title() const
{
    if (m_path.empty())
        return m_untitled;
    // Keeps what follows the last slash: "/charts/sales.x" gives "sales.x", and a path without a
    // slash is returned whole.
    const std::size_t slash = m_path.rfind('/');
    return slash == std::string::npos ? m_path : m_path.substr(slash + 1);
}

void CChartDoc::setPathName(const std::string& path)
{
    m_path = path;
    if (onNameChanged)
        onNameChanged();
}

// The array size is fixed in the header too. A larger size without another entry here would leave
// a null pointer that both command loops dereference.
std::array<CommandTarget*, 8> CChartDoc::parts()
{
    return {&m_edits,       &m_selection,         &m_outline,  &m_texts,
            &m_definitions, &m_clipboardCommands, &m_measures, &m_layoutCommands};
}

// True means the command was taken, not that it succeeded: the result of a save is dropped, so a
// cancelled or failed one also returns true.
bool CChartDoc::onCommand(int id)
{
    switch (id) {
    // An untitled document passes nullopt, exactly as Save As does.
    case cmd::FILE_SAVE:
        (void)m_files.save(m_path.empty() ? std::nullopt : std::optional(m_path), true);
        return true;
    case cmd::FILE_SAVE_AS:
        (void)m_files.save(std::nullopt, true);
        return true;
    // Only forwards the request; whether the document may close is settled through canClose(), not
    // here.
    case cmd::FILE_CLOSE:
        if (onCloseRequested)
            onCloseRequested();
        return true;
    default:
        for (CommandTarget* part : parts()) {
            if (part->onCommand(id))
                return true;
        }
        return false;
    }
}

void CChartDoc::updateCommand(int id, CommandState& state)
{
    switch (id) {
    case cmd::FILE_SAVE:
        state.handled = true;
        state.enabled = m_modified;
        break;
    case cmd::FILE_SAVE_AS:
    case cmd::FILE_CLOSE:
        state.handled = true;
        state.enabled = true;
        break;
    default:
        // Walks the same order as onCommand and stops at the first target that sets handled, so a
        // later one cannot overwrite its state. If none does, the state stays unhandled.
        for (CommandTarget* part : parts()) {
            part->updateCommand(id, state);
            if (state.handled)
                break;
        }
        break;
    }
}
