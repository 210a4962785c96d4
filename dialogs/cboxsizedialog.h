#pragma once
#include "dialogs/cmeasuredialog.h"

class QCheckBox;
class WLayout;

// Box Size (1900): the text margins 1901..1908, the width and height minima 1909 and 1910, the
// push-outs 1916 and 1917, Automatic / Minimum width (1912 / 1913) and height (1914 / 1915), and
// Treat Minima as Fixed Ratio (1911), usable only while both directions have a minimum. OK stores
// into `layout` (a chart's layout, or the layout editor's working copy).
class CBoxSizeDialog : public CMeasureDialog {
    Q_OBJECT
public:
    CBoxSizeDialog(WLayout& layout, MeasureFormContext& context, QWidget* parent = nullptr);
    // After OK: whether any value or flag of the layout changed.
    bool changed() const { return m_changed; }

private:
    void store(const std::vector<WMeasurement>& values) override;
    void showSizeRules();

    WLayout& m_layout;
    bool m_changed = false;
    QCheckBox* m_pushAbove;
    QCheckBox* m_pushBelow;
    QCheckBox* m_fixedRatio;
    QRadioButton* m_autoWidth;
    QRadioButton* m_minWidth;
    QRadioButton* m_autoHeight;
    QRadioButton* m_minHeight;
};

// Runs Box Size on `layout`; true when OK changed it.
bool EditBoxSize(WLayout& layout, MeasureFormContext& context, QWidget* parent);
