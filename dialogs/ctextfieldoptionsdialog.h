#pragma once
#include "dialogs/text_field_options_form.h"

#include <QDialog>

#include <array>

class CNumberEdit;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QRadioButton;
class QWidget;

// Text Field Options (2600) for one field's placement: prefix and suffix, the display style,
// automatic width with spaces and a character limit, or a manual width of three parts with its
// alignment. The widget forwards to TextFieldOptionsForm; OK stores into the field only when every
// value reads.
class CTextFieldOptionsDialog : public QDialog {
    Q_OBJECT
public:
    CTextFieldOptionsDialog(WTextLayout& field, const TextFieldSetup& setup, QWidget* parent = nullptr);

    void accept() override;

private:
    CNumberEdit* addNumberEdit(int editId, int spinId, const NumberEditRule& rule, const std::string& text);
    void showEnabling();
    void showWidths();
    void readWidths();

    WTextLayout& m_field;
    TextFieldSetup m_setup;
    TextFieldOptionsForm m_form;
    unsigned m_unit;
    QComboBox* m_format = nullptr;
    CNumberEdit* m_spaces = nullptr;
    CNumberEdit* m_maxChars = nullptr;
    QCheckBox* m_truncateStart = nullptr;
    QCheckBox* m_markTruncated = nullptr;
    std::array<QDoubleSpinBox*, 3> m_widths{};
    std::array<bool, 3> m_widthEdited{};
    std::array<QRadioButton*, 3> m_align{};
    std::array<QWidget*, 7> m_manualControls{}; // the widths with their labels, the alignment
    std::array<QWidget*, 4> m_autoControls{};
};
