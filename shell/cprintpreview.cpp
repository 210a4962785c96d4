/*
 * Shows the printed pages in an application-modal window and keeps the preview widget, the toolbar
 * and the status bar text in step. The paint callback runs during construction, and its result
 * decides whether a page description appears. The paging and zoom slots change m_state and then
 * call apply(), which pushes it to the widget; scrolling goes the other way, from the widget
 * through previewChanged() into m_state. Both paths end in showState().
 */
#include "shell/cprintpreview.h"

#include "dialogs/user_prompts.h"

#include <QAction>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

// The preview widget keeps a pointer to the printer without owning it, so the printer must outlive
// this window.
CPrintPreview::CPrintPreview(QPrinter& printer, PrintStyle style, Paint paint, QWidget* parent)
    : QMainWindow(parent, Qt::Window), m_style(style), m_paint(std::move(paint)),
      m_preview(new QPrintPreviewWidget(&printer, this)), m_description(new QLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowTitle(tr("Print Preview"));

    QToolBar* bar = addToolBar(tr("Print Preview"));
    bar->setObjectName("previewBar");
    bar->setMovable(false);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addAction(addButton("print", tr("&Print..."), &CPrintPreview::print));
    bar->addAction(addButton("next", tr("&Next Page"), &CPrintPreview::next));
    bar->addAction(addButton("previous", tr("Pre&v Page"), &CPrintPreview::previous));
    bar->addAction(addButton("pages", tr("&Two Page"), &CPrintPreview::togglePages));
    bar->addAction(addButton("zoomIn", tr("Zoom &In"), &CPrintPreview::zoomIn));
    bar->addAction(addButton("zoomOut", tr("Zoom &Out"), &CPrintPreview::zoomOut));
    QAction* close = addButton("close", tr("&Close"), &CPrintPreview::closePreview);
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    bar->addAction(close);

    m_description->setObjectName("description");
    statusBar()->addWidget(m_description, 1);
    setCentralWidget(m_preview);
    // Both connections and all the actions must exist before updatePreview(): it paints
    // synchronously and then emits previewChanged, whose handler looks the actions up.
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* target) { m_painted = m_paint(*target); });
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &CPrintPreview::previewChanged);

    m_preview->updatePreview();
    // The page count is known only after painting, so the one-page placeholder state is replaced
    // here.
    m_state = PreviewState(m_preview->pageCount(), style == PrintStyle::FitToPage);
    resize(800, 640);
    apply();
}

QRect KeptInside(const QRect& area, const QRect& window)
{
    // Shrinking first keeps the upper bounds of the clamps from falling below the lower ones. In
    // an area of 1920 x 1040 at (0, 0), an 800 x 640 window at (1500, -20) moves to (1120, 0).
    const QSize size = window.size().boundedTo(area.size());
    const int x = std::clamp(window.x(), area.left(), area.left() + area.width() - size.width());
    const int y = std::clamp(window.y(), area.top(), area.top() + area.height() - size.height());
    return {QPoint(x, y), size};
}

void CPrintPreview::showOver(const QWidget& over)
{
    QRect wanted(QPoint(), size());
    wanted.moveCenter(over.frameGeometry().center());
    move(wanted.topLeft());
    show();
    // The frame is known once shown; what the window manager adds around the contents stays.
    const QScreen* screen = over.screen();
    if (!screen)
        return;
    const QRect frame = frameGeometry();
    const QRect fitted = KeptInside(screen->availableGeometry(), frame);
    // resize() takes a size without the frame, so only the excess is subtracted: if a 640 high
    // window has a 680 high frame and 600 is available, the contents become 560 high.
    resize(size() - (frame.size() - fitted.size()));
    move(fitted.topLeft());
}

QAction* CPrintPreview::addButton(const char* name, const QString& text, void (CPrintPreview::*slot)())
{
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this, slot);
    m_actions[name] = action;
    return action;
}

QAction* CPrintPreview::action(const std::string& name) const
{
    const auto found = m_actions.find(name);
    return found == m_actions.end() ? nullptr : found->second;
}

QString CPrintPreview::description() const
{
    return m_description->text();
}

void CPrintPreview::print()
{
    // The callback outlives the window, which deletes itself on closing.
    std::function<void()> printNow = onPrint;
    close();
    if (printNow)
        printNow();
}

void CPrintPreview::closePreview()
{
    close();
}

void CPrintPreview::next()
{
    m_state.next();
    apply();
}

void CPrintPreview::previous()
{
    m_state.previous();
    apply();
}

void CPrintPreview::togglePages()
{
    m_state.toggleTwoPages();
    apply();
}

void CPrintPreview::zoomIn()
{
    m_state.zoomIn();
    apply();
}

void CPrintPreview::zoomOut()
{
    m_state.zoomOut();
    apply();
}

void CPrintPreview::apply()
{
    // The calls below can make the widget emit previewChanged; the flag stops the handler from
    // overwriting m_state with a page from halfway through the update.
    m_applying = true;
    m_preview->setViewMode(m_state.twoPages() ? QPrintPreviewWidget::FacingPagesView
                                              : QPrintPreviewWidget::SinglePageView);
    // Fitting again resets the zoom factor, so the power is applied to the fitted size and does
    // not compound over repeated calls. At zoom level 2 the fitted factor is multiplied by
    // ZOOM_FACTOR twice.
    m_preview->fitInView();
    if (m_state.zoom() > 0)
        m_preview->setZoomFactor(m_preview->zoomFactor() *
                                 std::pow(PreviewState::ZOOM_FACTOR, m_state.zoom()));
    m_preview->setCurrentPage(int(m_state.current()));
    m_applying = false;
    showState();
}

void CPrintPreview::showState()
{
    // These lookups are not checked for null, so the names must match those registered in the
    // constructor.
    action("next")->setEnabled(m_state.canNext());
    action("previous")->setEnabled(m_state.canPrevious());
    QAction* pages = action("pages");
    pages->setEnabled(m_state.canToggleTwoPages());
    pages->setText(m_state.twoPages() ? tr("&One Page") : tr("&Two Page"));
    action("zoomIn")->setEnabled(m_state.canZoomIn());
    action("zoomOut")->setEnabled(m_state.canZoomOut());
    m_description->setText(m_painted ? DisplayText(PreviewDescription(m_style, m_state.first(),
                                                                      m_state.last(), m_state.pageCount()))
                                     : QString());
}

void CPrintPreview::previewChanged()
{
    // Scrolling through the pages moves the current page; our own changes are already counted.
    if (m_applying)
        return;
    m_state.setCurrent(m_preview->currentPage());
    showState();
}
