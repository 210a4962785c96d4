#pragma once
#include "dialogs/layout_form.h"
#include "dialogs/layout_sample.h"
#include "dialogs/text_field_options_form.h"

#include "platform/qt_surface.h"

#include <QDialog>

#include <array>
#include <memory>

class LayoutSubForms;
class QCheckBox;
class QComboBox;
class QPushButton;
class QWidget;

// What a layout form takes from the chart besides the layout.
struct LayoutDialogSetup {
    LayoutFormKind kind = LayoutFormKind::Box;
    std::vector<std::string> fieldNames;            // the chart's fields (box) or the border's
    std::array<WColor, 16>* customColors = nullptr; // the chart's, updated by the colour chooser
    RenderContext context;                          // scale and date texts of the sample
    WColor background = COLOR_WHITE;                // the chart's background colour
    bool backgroundFromBorder = false;              // the chart background follows the border's fill
    TextFieldSetup fieldSetup;                      // for Text Field Options
    bool centerDialogs = false;
};

// Edit Layout (1500) and Edit Border Layout (2200): a working copy of the layout edited with the
// form's controls and shown in a sample drawn by the chart's own engine, written back over the
// target only by OK (apply()). The widget forwards every control to LayoutForm and redraws the
// sample after each change; the choosers and sub-forms are LayoutSubForms'.
class CLayoutDialog : public QDialog {
    Q_OBJECT
public:
    CLayoutDialog(const WLayout& target, LayoutDialogSetup setup, LayoutSubForms& forms,
                  QWidget* parent = nullptr);
    ~CLayoutDialog() override;

    const LayoutForm& form() const { return m_form; }
    // After OK: the target takes the working copy.
    void apply(WLayout& target) const { m_form.applyTo(target); }
    // The sample as drawn; the sample control's paint and the tests use it.
    const LayoutSample& sample() const { return *m_sample; }
    // Places the sample again and repaints it (after every change of the working copy).
    void sampleChanged();

private:
    class SampleView;

    void buildFieldControls(class QGridLayout* grid);
    void buildStyleControls(class QGridLayout* grid);
    QComboBox* addList(int id);
    QPushButton* addButton(int id, const char* text);
    void showField();
    void showStyle();
    void reloadChildAlign();
    void chooseColor(LayoutColor which);
    void chooseFont();
    void fieldOptions();
    void measureForm(int commandId);

    LayoutDialogSetup m_setup;
    LayoutSubForms& m_forms;
    LayoutForm m_form;
    QtSurface m_measuring;
    std::unique_ptr<LayoutSample> m_sample; // after m_form: it borrows the working copy
    int m_childAlignPictures = 0;

    QComboBox* m_field = nullptr;
    QCheckBox* m_hide = nullptr;
    QPushButton* m_font = nullptr;
    QPushButton* m_options = nullptr;
    std::array<QPushButton*, 4> m_moves{}; // Up, Down, Left, Right (Step order)
    QWidget* m_alignment = nullptr;
    QComboBox* m_horizontal = nullptr;
    QComboBox* m_vertical = nullptr;
    QComboBox* m_shape = nullptr;
    QComboBox* m_shadow = nullptr;
    QComboBox* m_borderWidth = nullptr;
    QCheckBox* m_transparent = nullptr;
    QPushButton* m_fill = nullptr;
    QComboBox* m_style = nullptr;
    QComboBox* m_childAlign = nullptr;
    QComboBox* m_lineWidth = nullptr;
    QWidget* m_sampleView = nullptr;
};
