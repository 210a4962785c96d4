#pragma once
#include "dialogs/layout_list_forms.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class UserPrompts;

// Define Layouts (1400) over DefineLayoutsForm: "&Layouts:" (1402, sorted), "&New Name:" (1401),
// Ne&w (1404), &Rename (1406), &Use (1403), &Edit... (1408), &Delete... (1405), De&faults... (1407)
// and &Close (1). Every button acts on the chart at once and reports through `changed`; after each
// the focus returns to New Name and Close is the default button again. While a name is typed,
// Enter is New.
class CDefineLayoutsDialog : public QDialog {
    Q_OBJECT
public:
    struct Hooks {
        // The chart changed as the flags say (mark modified, recalculate).
        std::function<void(const LayoutListChange&)> changed;
        // Opens the layout editor on the layout, which marks and recalculates the chart when its OK
        // changed it. Unset: Edit does nothing.
        std::function<bool(WLayout&)> editLayout;
        // Where the forms this one opens are placed.
        std::function<void(QDialog&)> place;
    };
    CDefineLayoutsDialog(COrvanelleDoc& doc, UserPrompts& prompts, Hooks hooks, QWidget* parent = nullptr);

private:
    void refill();
    void updateButtons();
    void afterButton(const LayoutListChange& change);
    void refused(const std::string& message);

    COrvanelleDoc& m_doc;
    DefineLayoutsForm m_form;
    UserPrompts& m_prompts;
    Hooks m_hooks;
    QListWidget* m_list;
    QLineEdit* m_name;
    QPushButton* m_new;
    QPushButton* m_rename;
    QPushButton* m_use;
    QPushButton* m_edit;
    QPushButton* m_delete;
    QPushButton* m_close;
};

// Default Layouts (600): "&Default:" (601) and "&1:" … "&8:" (602–609).
class CDefaultLayoutsDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDefaultLayoutsDialog(const WTemplate& settings, QWidget* parent = nullptr);
    const DefaultLayoutsForm& form() const { return m_form; }
    // The choice of every slot as shown.
    std::array<std::string, 9> choices() const;

private:
    DefaultLayoutsForm m_form;
    std::array<QComboBox*, 9> m_slots{};
};

// Delete Unused Layouts (700): the unused layouts (1402, several selectable); OK while any is
// selected.
class CDeleteUnusedDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDeleteUnusedDialog(const WTemplate& settings, QWidget* parent = nullptr);
    std::vector<std::string> chosen() const;

private:
    QListWidget* m_list;
};

// The two small forms run on the chart: true when they changed it.
bool RunDefaultLayouts(WTemplate& settings, const std::function<void(QDialog&)>& place, QWidget* parent);
bool RunDeleteUnused(WTemplate& settings, const std::function<void(QDialog&)>& place, QWidget* parent);
