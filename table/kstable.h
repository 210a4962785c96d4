#pragma once
// KSTABLE, the table control: a grid of fixed-size records as rows and their fields as columns.
// A host installs the library, creates a "Kestrine-Table" window by class name, configures it once
// with TM_CONFIGURE and then drives it with table messages through TableWindow::send. The table
// reports back only through the TABLECALLBACK named in the configuration.

#include "table/kstable_export.h"
#include "table/kstable_types.h"

#include <QWidget>

#include <memory>

namespace kstable {
struct TableWindowState;
class TableWindowHost;
} // namespace kstable

class QImage;

// Installs the library for a host (instance nonzero; previous 0 for the first instance). The
// library's own load routine installs it once already. → 0, or 3 when an installation step failed
// (the install count still rises).
KSTABLE_EXPORT std::uint16_t TABLEINSTALL(HINSTANCE instance, HINSTANCE previous);
// Lowers the install count; at 0 new table windows can no longer be created until the next
// TABLEINSTALL. The window classes stay registered.
KSTABLE_EXPORT void TABLEUNINSTALL();
// The library's exit routine: calls TABLEUNINSTALL → 1.
KSTABLE_EXPORT int WEP(std::int16_t exitType);

// Bitmap fields (TCT_BITMAP) hold 16-bit ids that the host registers here; a field whose id is 0 or
// not registered draws nothing. Registering an id again replaces its image. → false for id 0 or a
// null image.
KSTABLE_EXPORT bool TableRegisterBitmap(std::uint16_t id, const QImage& bitmap);
KSTABLE_EXPORT void TableUnregisterBitmap(std::uint16_t id);

// Creates a child window of a registered class ("Kestrine-Table", "Kestrine-TableValidate") with the
// control id as its objectName. → null for an unknown class or while the library is not installed.
// Needs a QApplication.
KSTABLE_EXPORT HWND TableCreateWindow(const char* className, HWND parent, int id);

// The window of class "Kestrine-Table". Its children are the scroll bars 100, 101, 103, 104 and the
// size box 102 (objectName = id). Destroying it sends TN_DESTROY (unless the table is busy) and
// releases its stores. Do not delete it from inside its own notification; use deleteLater().
class KSTABLE_EXPORT TableWindow : public QWidget {
    Q_OBJECT
public:
    ~TableWindow() override;
    TableWindow(const TableWindow&) = delete;
    TableWindow& operator=(const TableWindow&) = delete;

    // A window message with its original number: the table messages (TM_…, WM_SETREDRAW, WM_COPY,
    // WM_PASTE) answer their result codes; WM_VSCROLL and WM_HSCROLL scroll (low word of w the SB_
    // code, high word the position; l the bar id — 100 or 103, 101 or 104 — or 0 for the cursor's
    // pane) → 0; WM_CANCELMODE ends a mouse drag as cancelled → 0; WM_GETMINMAXINFO (l a
    // MINMAXINFO*) limits the sizes with TCF_LIMITTRACKSIZE → 0. Other messages → 0.
    LRESULT send(UINT msg, WPARAM w, LPARAM l);

    static HWND create(HWND parent);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    explicit TableWindow(QWidget* parent);
    void scrollBarAction(int bar, int code, int position);
    void connectBar(int id);
    void updateShape(int x, int y);
    void limitTrackSize();
    void leaveTable(bool backwards);

    std::unique_ptr<kstable::TableWindowState> m_state;
    std::unique_ptr<kstable::TableWindowHost> m_host;
};
