#pragma once
#include "dialogs/number_edit_rules.h"
#include "model/measure_text.h"

#include <QLineEdit>

#include <optional>

// A whole-number edit with a spin (Spaces and Max Chars of Text Field Options): it drops typed
// characters of the classes it does not allow (with a beep) and steps its number by one on a spin
// press within its range. Connect a SpinButton's stepped() to spin().
class CNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    // id: the control id (objectName); classes: CHARS_* bits allowed for printable characters.
    CNumberEdit(int id, unsigned classes, QWidget* parent = nullptr);

    // The text limit and range; shows `initial` as a signed number, except that under "empty is
    // zero" an initial 0 leaves the text as it is.
    void configure(int textLimit, int minimum, int maximum, int initial, bool emptyIsZero);
    // The number the text holds (0 for an empty text under "empty is zero"); nullopt when none.
    std::optional<int> value() const;
    const NumberEditRules& rules() const { return m_rules; }

    // A spin press: the edit takes the focus, steps by one or beeps, and selects its whole text.
    void spin(StepDirection direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    NumberEditRules m_rules;
};
