#pragma once
#include "dialogs/chart_setting_forms.h"

#include <QDialog>

#include <array>

class QRadioButton;
class WTemplate;

// Match Box Sizes (2000): the height rule 2001..2005, the width rule 2006..2010 (Independent,
// Equal Throughout Chart, Equal Within Levels, Equal Among Subordinates, Equal Using Layouts) and
// the size scan 2011 Current View, 2012 Entire Chart. Nothing to validate; OK stores the three
// choices into the chart's settings.
class CMatchSizesDialog : public QDialog {
    Q_OBJECT
public:
    CMatchSizesDialog(const WTemplate& settings, QWidget* parent = nullptr);
    MatchRules shownRules() const;

private:
    std::array<QRadioButton*, 5> m_height{};
    std::array<QRadioButton*, 5> m_width{};
    std::array<QRadioButton*, 2> m_scope{};
};

// Runs Match Box Sizes where the placement rule puts it; true when OK changed the rules.
bool EditMatchSizes(WTemplate& settings, bool centerDialogs, QWidget* parent);
