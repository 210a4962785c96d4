#pragma once
#include "dialogs/cmeasuredialog.h"
#include "dialogs/layout_measures.h"

#include <memory>
#include <vector>

class QCheckBox;

// Box Spacing (2100) and Border Margins (2300): a run of a layout's measures and the flags shown
// as check boxes; OK stores both into `layout` (a chart's layout or the layout editor's working
// copy). Box Size, which also has the size rules, is CBoxSizeDialog.
class CLayoutMeasureDialog : public CMeasureDialog {
    Q_OBJECT
public:
    // Box Spacing - <layout name>: the six distances 2101..2106 and Prevent Overlapping (2107).
    static std::unique_ptr<CLayoutMeasureDialog> boxSpacing(WLayout& layout, MeasureFormContext& context,
                                                            QWidget* parent);
    // Border Margins: the border layout's text margins 1901..1908 and push-outs 1916, 1917.
    static std::unique_ptr<CLayoutMeasureDialog> borderMargins(WLayout& layout, MeasureFormContext& context,
                                                               QWidget* parent);

    // After OK: whether any value or flag of the layout changed.
    bool changed() const { return m_changed; }

private:
    struct Flag {
        QCheckBox* box;
        std::uint8_t bit;
    };
    CLayoutMeasureDialog(int templateId, int firstEditId, StepKind kind, LayoutMeasures part, WLayout& layout,
                         MeasureFormContext& context, QWidget* parent);
    void addFlag(int id, const char* text, std::uint8_t bit, QLayout& into);
    void store(const std::vector<WMeasurement>& values) override;

    WLayout& m_layout;
    LayoutMeasures m_part;
    std::vector<Flag> m_flags;
    bool m_changed = false;
};

// Run the form on `layout`; true when OK changed it.
bool EditBoxSpacing(WLayout& layout, MeasureFormContext& context, QWidget* parent);
bool EditBorderMargins(WLayout& borderLayout, MeasureFormContext& context, QWidget* parent);
