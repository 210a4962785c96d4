#pragma once
#include "table/kstable_export.h"
#include "table/kstable_types.h"
#include "table/validate_mask.h"

#include <QLineEdit>

// The window of class "Kestrine-TableValidate": an edit that accepts input only through a format
// (FVM_SETFORMAT), such as "(###) ###-####". Without a format it is a plain edit. Every edit goes
// through ValidateFormat; this widget forwards keys, clipboard text and messages to it and shows
// its line. Inside a "Kestrine-Table" (a kind-3 column's editor) the keys the table handles (Tab,
// Enter, Esc, the page keys, Up, Down, Home and End at the ends of the text, Ctrl/Shift+Insert for
// rows) go to the table.
class KSTABLE_EXPORT TableValidateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TableValidateEdit(QWidget* parent = nullptr);

    // FVM_GETINPUTCOUNT … FVM_SETFORMAT as their results (see TFvProcessMessage); WM_SETTEXT lays an
    // 8-bit text onto the positions (or sets it, without a format) → 0, 4 for null; WM_CUT and
    // WM_PASTE cut and paste text through the format → 0. Other messages → 4.
    LRESULT send(UINT msg, WPARAM w, LPARAM l);
    const kstable::ValidateFormat& validateFormat() const { return m_format; }

    static HWND create(HWND parent);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    kstable::FvSelection selection() const;
    // Shows the format's line with the caret at `caret`.
    void showLine(int caret);
    void apply(const kstable::FvChange& change, bool beepWhenRefused);
    void typeText(const QString& text);
    void cutText();
    void pasteText();
    void formatChanged();
    bool forwardToTable(QKeyEvent* event);

    kstable::ValidateFormat m_format;
};
