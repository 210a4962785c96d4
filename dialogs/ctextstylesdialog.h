#pragma once
#include "dialogs/text_styles_form.h"

#include <QDialog>

#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QFontComboBox;
class QListWidget;
class QPushButton;
class UserPrompts;

// The Text Styles form (2800) over TextStylesForm: "&Layouts:" (2801) and "Fi&elds:" (2802), both
// several-selectable, "&Font:" (1136), "&Size:" (1138), "&Color:" (1139), the three-state boxes
// "Hi&de" (2807), "&Bold" (101), "&Italic" (102), "&Underline" (1041), "Stri&keout" (1040), and
// E&nlarge (2804), &Reduce (2805), &Apply (1026), OK and Cancel (which reads "Close" once something
// was applied: what was applied stays). `changed` runs after every change to the chart.
class CTextStylesDialog : public QDialog {
    Q_OBJECT
public:
    CTextStylesDialog(WTemplate& settings, std::set<std::string> layouts, UserPrompts& prompts,
                      std::function<void()> changed, QWidget* parent = nullptr);
    const TextStylesForm& form() const { return m_form; }

private:
    void showState();
    // Reads the controls; false (refused, with the message) when Size is no whole number 0..999.
    bool readControls(TextStyleControls& controls);
    // Apply, Enlarge and Reduce end here: the chart is told and the state shown afresh.
    void afterChange(bool changed);

    TextStylesForm m_form;
    UserPrompts& m_prompts;
    std::function<void()> m_changed;
    QListWidget* m_layouts;
    QListWidget* m_fields;
    QFontComboBox* m_face;
    QComboBox* m_size;
    QComboBox* m_color;
    std::array<QCheckBox*, 5> m_checks{}; // hide, bold, italic, underline, strike-out
    QPushButton* m_cancel = nullptr;
};
