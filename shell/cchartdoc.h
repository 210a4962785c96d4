#pragma once
#include "shell/measure_commands.h"

#include "editor/chart_document.h"
#include "editor/clipboard_commands.h"
#include "editor/command_target.h"
#include "editor/edit_commands.h"
#include "dialogs/box_text_commands.h"
#include "dialogs/definition_commands.h"
#include "dialogs/layout_commands.h"
#include "dialogs/layout_subforms.h"
#include "editor/outline_commands.h"
#include "editor/selection_commands.h"

#include "persist/document_files.h"
#include "persist/document_host.h"

#include <array>
#include <functional>
#include <string>

class ShellContext;

// The framework's side of a chart document: its name (a native path, empty while untitled), its
// title and modified flag, the DocumentHost that the file procedures report through, and the
// document commands of the File menu (Save, Save As, Close). Views and frames are the application's.
class CChartDoc : public ChartDocument, public DocumentHost, public EditHost, public CommandTarget {
public:
    // title: the name shown while untitled ("Chart1").
    CChartDoc(ShellContext& context, std::string title);

    DocumentFiles& files() { return m_files; }
    EditCommands& edits() { return m_edits; }
    ClipboardCommands& clipboardCommands() { return m_clipboardCommands; }
    LayoutCommands& layoutCommands() { return m_layoutCommands; }
    // The choosers and sub-forms of the layout editor; the application connects the measurement
    // forms here.
    WidgetSubForms& layoutSubForms() { return m_subForms; }
    SelectionCommands& selection() { return m_selection; }

    // New chart (the TemplateFile template or the built-in one), recalculated.
    void newChart();
    // Opens a chart or template file; false (the error reported, the document cleared) on failure.
    bool openChart(const std::string& path);
    // Imports a text file into this new chart; false when it could not be read.
    bool importText(const std::string& path);
    // Before the last window closes: the save-changes question. False stops the close.
    bool canClose() { return m_files.saveModified(); }

    // Called when the name, title or modified flag changed (captions), and by Close.
    std::function<void()> onNameChanged;
    std::function<void()> onCloseRequested;

    // DocumentHost.
    void showError(const std::string& text) override;
    Answer askYesNoCancel(const std::string& question) override;
    void setStatusText(const std::string& text) override;
    std::optional<SaveChoice> chooseSaveFile(const std::string& initialName, SaveKind initialKind) override;
    std::optional<std::uint8_t> askTemplateSettings(std::uint8_t direction) override;
    bool exportChart(SaveKind kind, const std::string& path) override;
    bool isModified() const override { return m_modified; }
    void setModified(bool modified) override;
    // EditHost: a beep and the reason in the status bar.
    void refuseSwap(SwapRefusal why) override;
    std::string pathName() const override { return m_path; }
    std::string title() const override;
    void setPathName(const std::string& path) override;

    // CommandTarget: 57602 Close, 57603 Save (enabled while modified), 57604 Save As; then, in this
    // order, the edit, selection and outline commands (EditCommands, SelectionCommands,
    // OutlineCommands), the box and border texts (BoxTextCommands), the chart's structure
    // (DefinitionCommands), the clipboard (ClipboardCommands), the size, spacing, margin and page
    // forms (MeasureCommands) and the layout editors (LayoutCommands).
    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

protected:
    // The wait cursor and "Wait: Recalculating Chart Positions", then the idle text again.
    void showRecalculating(bool busy) override;
    void showChartTooLarge() override;

private:
    // The document's command targets in the order they are asked.
    std::array<CommandTarget*, 8> parts();

    ShellContext& m_context;
    DocumentFiles m_files;
    EditCommands m_edits;
    DefinitionCommands m_definitions;
    ClipboardCommands m_clipboardCommands;
    MeasureCommands m_measures;
    WidgetSubForms m_subForms;
    LayoutCommands m_layoutCommands;
    SelectionCommands m_selection;
    OutlineCommands m_outline;
    BoxTextCommands m_texts;
    std::string m_path;
    std::string m_untitled;
    bool m_modified = false;
};
