/*
 * Lets the user choose the height rule, width rule and scan scope from radio buttons. The
 * constructor checks the buttons that match the settings, shownRules() turns the checked buttons
 * back into indices, and EditMatchSizes() stores them after OK.
 */
#include "dialogs/cmatchsizesdialog.h"

#include "dialogs/dialog_placement.h"
#include "dialogs/form_controls.h"

#include <QGroupBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Shared by both rule groups. A rule is read back as its position here, so the order must match
// the rule numbers in the settings. Five texts also fix the ids: heights from 2001, widths from
// 2006, scope from 2011.
constexpr std::array<const char*, 5> RULE_TEXTS{"Independent", "Equal Throughout Chart",
                                                "Equal Within Levels", "Equal Among Subordinates",
                                                "Equal Using Layouts"};
} // namespace

CMatchSizesDialog::CMatchSizesDialog(const WTemplate& settings, QWidget* parent) : QDialog(parent)
{
    setObjectName("2000");
    setWindowTitle("Match Box Sizes");
    const MatchRules rules = MatchRules::of(settings);
    static constexpr std::array<const char*, 2> s_scopes{"Current &View", "Entire &Chart"};
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(RadioGroup("Height Rule", 2001, RULE_TEXTS, m_height, rules.heightRule, this));
    columns->addWidget(RadioGroup("Width Rule", 2006, RULE_TEXTS, m_width, rules.widthRule, this));
    top->addLayout(columns);
    top->addWidget(RadioGroup("Size Scan", 2011, s_scopes, m_scope, rules.scope, this));
    top->addWidget(OkCancelButtons(*this));
}

MatchRules CMatchSizesDialog::shownRules() const
{
    return {CheckedIndex(m_height), CheckedIndex(m_width), CheckedIndex(m_scope)};
}

// The && keeps storeInto() from running after Cancel, so the settings are then untouched.
bool EditMatchSizes(WTemplate& settings, bool centerDialogs, QWidget* parent)
{
    CMatchSizesDialog dialog(settings, parent);
    PlaceDialog(dialog, centerDialogs);
    return dialog.exec() == QDialog::Accepted && dialog.shownRules().storeInto(settings);
}
