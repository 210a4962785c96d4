#pragma once
#include "dialogs/measure_form.h"

#include <QDialog>

#include <initializer_list>
#include <vector>

class QDialogButtonBox;
class QGroupBox;
class QLayout;
class QLineEdit;
class QRadioButton;
class SpinButton;
class UserPrompts;
struct Preferences;

// What a measurement form takes from the program: CenterDialogs and the remembered unit (the Units
// preference, which every OK sets to the form's unit), the international settings its texts
// follow and the message box for a refused value. Borrowed for the form's life.
struct MeasureFormContext {
    Preferences& preferences;
    const WIntlSettings& intl;
    UserPrompts& prompts;
};

// The common part of Box Size, Box Spacing, Border Margins and Page Setup: value i shows in edit
// (first edit id + i) with spin 101 + i, the unit radio buttons 302 "&inch" and 303 "&cm", and OK
// (1) and Cancel (2). The form opens in the remembered unit. OK validates every edit (a refused one
// keeps the form open on it with message 356), lets the concrete form store, then remembers the
// unit; Cancel stores nothing and leaves the remembered unit. The MeasureForm decides; this shows.
class CMeasureDialog : public QDialog {
    Q_OBJECT
public:
    const MeasureForm& form() const { return m_form; }
    QLineEdit* edit(std::size_t i) const { return m_edits.at(i); }
    SpinButton* spin(std::size_t i) const { return m_spins.at(i); }

    // Opens the form modally where the placement rule puts it; true on OK.
    bool run();
    // OK: validate, store, remember the unit, close.
    void accept() override;

protected:
    CMeasureDialog(int templateId, std::vector<WMeasurement> values, int firstEditId, StepKind kind,
                   MeasureFormContext& context, QWidget* parent);

    // Stores the working values and the form's other controls into its target; called once all
    // values are valid.
    virtual void store(const std::vector<WMeasurement>& values) = 0;

    // Edit i with its spin on one row, for the concrete form's layout.
    QWidget* field(std::size_t i);
    // A titled box of labelled rows: labels[k] beside field(first + k).
    QGroupBox* fieldBox(const QString& title, std::initializer_list<const char*> labels, std::size_t first);
    QGroupBox* unitBox() const { return m_unitBox; }
    QDialogButtonBox* buttons() const { return m_buttons; }
    // Box Size's and Border Margins' fields 0..7 (Left, Right, Top, Bottom, Above, Top Middle,
    // Bottom Middle, Below) in two boxes side by side.
    QLayout* textMargins();
    // Enables or disables edit i and its spin.
    void setFieldEnabled(std::size_t i, bool enabled);
    // The caret at the start of the first edit, also once the shown form gives it the focus (which
    // would otherwise select its whole text).
    void focusFirstEdit();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void typed(std::size_t i, const QString& text);
    void spinPressed(std::size_t i, StepDirection direction);
    void unitChosen(unsigned unit);
    void refuse(std::size_t i);
    void showTexts();

    MeasureFormContext& m_context;
    MeasureForm m_form;
    std::vector<QLineEdit*> m_edits;
    std::vector<SpinButton*> m_spins;
    std::vector<QWidget*> m_fields;
    QRadioButton* m_inch;
    QRadioButton* m_cm;
    QGroupBox* m_unitBox;
    QDialogButtonBox* m_buttons;
    bool m_caretAtStart = false;
};
