#pragma once
#include "dialogs/mark_boxes_form.h"

#include <QDialog>

#include <array>

class QCheckBox;

// The Mark Boxes dialog (2400), also shown as the Select Marked form: ten check boxes named by
// their control ids, OK (1) and Cancel (2). The form decides which boxes offer three states; the
// dialog shows it and reads the boxes back.
class CMarkBoxesDialog : public QDialog {
    Q_OBJECT
public:
    // selectMarked: the Select Marked form's title (string 346).
    CMarkBoxesDialog(MarkMasks start, bool selectMarked, QWidget* parent = nullptr);

    // The form with the boxes' states; result() gives what OK stores.
    MarkBoxesForm form() const;

private:
    MarkMasks m_start;
    std::array<QCheckBox*, MarkBoxesForm::CONTROL_COUNT> m_boxes{};
};
