#pragma once
#include "shell/print_logic.h"

#include <QMainWindow>
#include <QRect>

#include <functional>
#include <map>
#include <string>

class QLabel;
class QPrinter;
class QPrintPreviewWidget;

// A window rectangle (frame included) moved, and shrunk where it is larger, so that it lies inside
// `area` (a screen's available geometry): the preview never opens partly off the screen.
QRect KeptInside(const QRect& area, const QRect& window);

// The print preview window: full pages as the printer would print them, with the toolbar of the
// preview (Print, Next Page, Prev Page, One Page / Two Page, Zoom In, Zoom Out, Close) and the page
// description in its status bar. What it shows and enables is PreviewState's.
class CPrintPreview : public QMainWindow {
    Q_OBJECT
public:
    // Draws every page on the preview's printer; false when there is nothing to show (reported by
    // the caller).
    using Paint = std::function<bool(QPrinter& printer)>;

    // The pages are drawn once, here; hasPages() tells whether that succeeded.
    CPrintPreview(QPrinter& printer, PrintStyle style, Paint paint, QWidget* parent = nullptr);
    // Shows the window at its size over the centre of `over`, kept inside the available geometry
    // of the screen `over` is on.
    void showOver(const QWidget& over);

    bool hasPages() const { return m_painted; }
    const PreviewState& state() const { return m_state; }
    QPrintPreviewWidget* previewWidget() const { return m_preview; }
    QString description() const;
    // The toolbar's actions by name: print, next, previous, pages, zoomIn, zoomOut, close.
    QAction* action(const std::string& name) const;

    // The Print button: the preview closes, then this runs.
    std::function<void()> onPrint;

private:
    QAction* addButton(const char* name, const QString& text, void (CPrintPreview::*slot)());
    void print();
    void closePreview();
    void next();
    void previous();
    void togglePages();
    void zoomIn();
    void zoomOut();
    void apply();
    void showState();
    void previewChanged();

    PrintStyle m_style;
    Paint m_paint;
    QPrintPreviewWidget* m_preview;
    QLabel* m_description;
    std::map<std::string, QAction*> m_actions;
    PreviewState m_state{1, true};
    bool m_painted = false;
    bool m_applying = false;
};
