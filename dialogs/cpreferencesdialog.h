#pragma once
#include "dialogs/preferences_form.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class UserPrompts;
struct WIntlSettings;

// The Preferences dialog (1700). Controls carry their ids as objectName. The form decides; the
// dialog shows it. Save (1707) writes the shown values to the profile without applying them;
// Browse (1708) chooses the template file.
class CPreferencesDialog : public QDialog {
    Q_OBJECT
public:
    CPreferencesDialog(const Preferences& current, QString profilePath, UserPrompts& prompts,
                       const WIntlSettings& intl, QWidget* parent = nullptr);

    // The form with the controls' values.
    PreferencesForm form() const;
    // OK: stores the values into preferences; what the open charts need.
    PreferencesChange apply(Preferences& preferences) const { return form().apply(preferences); }

private:
    void save();
    void browse();

    const Preferences& m_current;
    QString m_profilePath;
    UserPrompts& m_prompts;
    QCheckBox* m_saveOnExit;
    QCheckBox* m_autoEdit;
    QCheckBox* m_copyText;
    QCheckBox* m_copyMetaFile;
    QCheckBox* m_centerDialogs;
    QLineEdit* m_templateFile;
    QRadioButton* m_levelDependent;
    QRadioButton* m_sameAsCurrent;
    QComboBox* m_dateFormat;
    QComboBox* m_outlineFormat;
    QComboBox* m_counterFormat;
    QPushButton* m_ok;
};
