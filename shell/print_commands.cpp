/*
 * Prints charts and previews them through one QPrinter, whose settings carry over from job to job.
 * Both ways build a PrintInfo with InfoFor and run printPages between beginPrinting and
 * endPrinting; print adds the dialog, the status window and the cancel check, while preview hands
 * the sequence to its window as a callback. m_status and m_preview show that a job or a preview is
 * up, and updateCommand disables the commands by them.
 */
#include "shell/print_commands.h"

#include "shell/cchartdoc.h"
#include "shell/cdiagramframe.h"
#include "shell/cmainframe.h"
#include "shell/cprintpreview.h"
#include "shell/cprintstatusdialog.h"
#include "shell/print_logic.h"
#include "shell/shell_context.h"
#include "dialogs/dialog_placement.h"
#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include "editor/command_ids.h"
#include "editor/view_printing.h"
#include "model/preferences.h"
#include "model/wtemplate.h"
#include "platform/qt_surface.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>

#include <ctime>

namespace {
PrintInfo InfoFor(CChartDoc& document, bool preview)
{
    PrintInfo info;
    info.preview = preview;
    info.title = document.title();
    info.pathName = document.pathName();
    info.now = std::time(nullptr);
    preparePrinting(document, info);
    return info;
}

std::string DocumentName(CChartDoc& document)
{
    return printDocumentName(LoadString(str::APP_TITLE), document.title());
}
} // namespace

PrintCommands::PrintCommands(ShellContext& context, CMainFrame& frame)
    : m_context(context), m_frame(frame), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
}

PrintCommands::~PrintCommands()
{
    // Goes before m_printer, which the preview was given by reference; null if the window is
    // already gone.
    delete m_preview.data();
}

CPrintPreview* PrintCommands::previewWindow() const
{
    return m_preview.data();
}

CChartDoc* PrintCommands::activeDocument() const
{
    CDiagramFrame* frame = m_frame.activeFrame();
    return frame ? &frame->document() : nullptr;
}

void PrintCommands::warn(const std::string& text)
{
    m_context.prompts().message(m_context.dialogParent(), MessageIcon::Exclamation, text, MessageButtons::Ok,
                                MessageAnswer::Ok);
}

std::optional<PrintOutcome> PrintCommands::print(CChartDoc& document)
{
    PrintInfo info = InfoFor(document, false);
    if (!m_context.prompts().printDialog(m_context.dialogParent(), *m_printer, int(info.minPage),
                                         int(info.maxPage)))
        return std::nullopt;

    const std::string name = DocumentName(document);
    m_printer->setDocName(DisplayText(name));
    QPainter painter;
    if (!painter.begin(m_printer.get())) {
        warn(LoadString(str::PRINT_START_FAILED));
        return std::nullopt;
    }
    QtSurface surface(painter, SurfaceKind::Printer, m_context.lpi());
    if (!beginPrinting(document, surface, info)) {
        // Aborted before end(), which would otherwise complete the job and send it off.
        m_printer->abort();
        painter.end();
        warn(MSG_NO_PAGE_ROOM);
        return std::nullopt;
    }
    const bool range = m_printer->printRange() == QPrinter::PageRange;
    // Zeros are passed when no page range was chosen. info.job is read only after beginPrinting
    // has succeeded.
    const PageSpan pages =
        PagesToPrint(range ? m_printer->fromPage() : 0, range ? m_printer->toPage() : 0,
                     m_printer->pageOrder() == QPrinter::LastPageFirst, info.job->pageCount());

    const QString file =
        m_printer->outputFormat() == QPrinter::PdfFormat ? m_printer->outputFileName() : QString();
    CPrintStatusDialog status(
        PrintStatusTexts::of(document.title(), ToNativePath(m_printer->printerName()), ToNativePath(file)));
    // Centres the dialog on the main window: with the window's centre at (500, 400) and a 300 by
    // 100 dialog, whose own centre is (149, 49), the corner lands at (351, 351).
    status.move(m_frame.geometry().center() - status.rect().center());
    PlaceDialog(status, m_context.preferences().centerDialogs);
    // Points to a local object, so it has to be cleared again before this method returns.
    m_status = &status;
    status.show();
    // Events are processed while the pages print; the disabled window keeps the user from changing
    // the chart or closing it meanwhile.
    m_frame.setEnabled(false);
    QElapsedTimer clock;
    clock.start();
    // A click on Cancel reaches the status dialog only because the first function lets waiting
    // events through.
    AbortCheck check([] { QCoreApplication::processEvents(); }, [&status] { return status.cancelled(); },
                     [&clock] { return clock.elapsed(); });
    surface.setCancelCheck([&check] { return check(); });

    const PrintOutcome outcome = printPages(document, surface, info, pages.from, pages.to, name,
                                            [&status](std::int64_t page) { status.setPage(page); });
    // A job that did not end normally was aborted on the printer already.
    painter.end();
    endPrinting(info);
    // Enabled before the status dialog closes, so that the main window can take the focus back.
    m_frame.setEnabled(true);
    m_status = nullptr;
    status.close();
    if (outcome == PrintOutcome::Failed)
        warn(LoadString(str::PRINT_FAILED));
    return outcome;
}

CPrintPreview* PrintCommands::preview(CChartDoc& document)
{
    PrintInfo info = InfoFor(document, true);
    const std::string name = DocumentName(document);
    // m_template is dereferenced unchecked: callers must pass a document that has a chart.
    const PrintStyle style = PageSetup::fromFlags(document.doc().m_template->m_pageFlags).style;
    const int lpi = m_context.lpi();
    // Mutable because each run works on the closure's own copy of info. The chart is held by
    // reference and must outlive the preview window.
    auto paint = [&document, info, name, lpi](QPrinter& printer) mutable {
        QPainter painter(&printer);
        QtSurface surface(painter, SurfaceKind::Preview, lpi);
        if (!beginPrinting(document, surface, info))
            return false;
        const PrintOutcome outcome = printPages(document, surface, info, 1, info.job->pageCount(), name);
        endPrinting(info);
        return outcome == PrintOutcome::Done;
    };
    auto* window = new CPrintPreview(*m_printer, style, paint, &m_frame);
    if (!window->hasPages()) {
        delete window;
        warn(MSG_NO_PAGE_ROOM);
        return nullptr;
    }
    // No files are dropped on the main window while the preview shows.
    m_frame.setAcceptFileDrops(false);
    // Tied to the window's destruction, so drops return however it is closed, once it is deleted.
    // With the frame as context the connection ends if the frame goes first.
    QObject::connect(window, &QObject::destroyed, &m_frame,
                     [frame = &m_frame] { frame->setAcceptFileDrops(true); });
    // Calls print directly, so the idle test in updateCommand, which fails while the preview is
    // open, does not stand in its way.
    window->onPrint = [this, doc = &document] { print(*doc); };
    m_preview = window;
    window->showOver(m_frame);
    return window;
}

void PrintCommands::printSetup()
{
    m_context.prompts().printSetup(m_context.dialogParent(), *m_printer);
}

bool PrintCommands::onCommand(int id)
{
    switch (id) {
    case cmd::FILE_PRINT_SETUP:
        printSetup();
        return true;
    case cmd::FILE_PRINT:
    case cmd::FILE_PRINT_PREVIEW:
        if (CChartDoc* document = activeDocument()) {
            if (id == cmd::FILE_PRINT)
                print(*document);
            else
                preview(*document);
        }
        // Without an active chart the command still counts as handled and does nothing.
        return true;
    default:
        return false;
    }
}

void PrintCommands::updateCommand(int id, CommandState& state)
{
    // m_preview turns null by itself when the window is destroyed, which enables the commands
    // again without further bookkeeping.
    const bool idle = !m_status && !m_preview;
    switch (id) {
    case cmd::FILE_PRINT_SETUP:
        state = CommandState::of(idle);
        break;
    case cmd::FILE_PRINT:
    case cmd::FILE_PRINT_PREVIEW: {
        const CChartDoc* document = activeDocument();
        state = CommandState::of(idle && document && document->chartIndex());
        break;
    }
    default:
        break;
    }
}
