#pragma once
#include "dialogs/cmeasuredialog.h"

#include "render/pagination.h"

#include <array>

class QRadioButton;
class WTemplate;

// Page Setup (300): the page margins 311..314 (the border layout's measures 8..11), the print
// style 315 Poster, 316 Fit To Page, 317 Overlapped Poster, the vertical alignment 318 Center, 319
// Top, 320 Bottom and the horizontal one 321 Center, 322 Left, 323 Right. OK stores them into the
// chart's settings; Print and Print Preview read them from there. Needs a border layout.
class CPageSetupDialog : public CMeasureDialog {
    Q_OBJECT
public:
    CPageSetupDialog(WTemplate& settings, MeasureFormContext& context, QWidget* parent = nullptr);
    // After OK: whether a margin or a page choice changed.
    bool changed() const { return m_changed; }
    // The choices the radio buttons show.
    PageSetup shownSetup() const;

private:
    using Group = std::array<QRadioButton*, 3>; // codes 0, 1, 2
    void store(const std::vector<WMeasurement>& values) override;

    WTemplate& m_settings;
    bool m_changed = false;
    Group m_style{};
    Group m_vertical{};
    Group m_horizontal{};
};

// Runs Page Setup on the chart's settings; true when OK changed them.
bool EditPageSetup(WTemplate& settings, MeasureFormContext& context, QWidget* parent);
