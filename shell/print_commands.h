#pragma once
#include "editor/command_target.h"
#include "render/pagination.h"

#include <QPointer>

#include <memory>
#include <optional>
#include <string>

class CChartDoc;
class CMainFrame;
class CPrintPreview;
class CPrintStatusDialog;
class QPrinter;
class ShellContext;

// Print (57607), Print Preview (57608) and Print Setup (57606). One printer serves the whole run:
// Print Setup and the print dialog change it, the preview shows its pages. Print and Print Preview
// work on the active chart; while a job prints or the preview is open neither starts again.
class PrintCommands : public CommandTarget {
public:
    PrintCommands(ShellContext& context, CMainFrame& frame);
    ~PrintCommands() override;
    PrintCommands(const PrintCommands&) = delete;
    PrintCommands& operator=(const PrintCommands&) = delete;

    QPrinter& printer() { return *m_printer; }

    // The print dialog, then the chosen pages with the "Printing" status dialog up and the main
    // window disabled. nullopt when nothing was printed because the dialog was cancelled, the job
    // could not start or the margins leave no room (the last two reported).
    std::optional<PrintOutcome> print(CChartDoc& document);
    // Opens the preview window of the chart; null when the margins leave no room (reported).
    CPrintPreview* preview(CChartDoc& document);
    // Print Setup on the run's printer.
    void printSetup();

    // The open preview window; null while none shows.
    CPrintPreview* previewWindow() const;
    // The status dialog while a job prints; null otherwise.
    CPrintStatusDialog* statusDialog() const { return m_status; }

    bool onCommand(int id) override;
    void updateCommand(int id, CommandState& state) override;

private:
    CChartDoc* activeDocument() const;
    void warn(const std::string& text);

    ShellContext& m_context;
    CMainFrame& m_frame;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<CPrintPreview> m_preview;
    CPrintStatusDialog* m_status = nullptr;
};
