#include "dialogs/cmatchsizesdialog.h"

#include "dialogs/dialog_placement.h"
#include "dialogs/form_controls.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <span>

namespace {
constexpr std::array<const char*, 5> RULE_TEXTS{"Independent", "Equal Throughout Chart",
                                                "Equal Within Levels", "Equal Among Subordinates",
                                                "Equal Using Layouts"};

// A titled group of radio buttons with consecutive ids, the one at `chosen` set.
QGroupBox* Group(const char* title, int firstId, std::span<const char* const> texts,
                 std::span<QRadioButton*> buttons, int chosen, QWidget* parent)
{
    auto* box = new QGroupBox(title, parent);
    auto* rows = new QVBoxLayout(box);
    auto* exclusive = new QButtonGroup(box);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i] = Named(new QRadioButton(texts[i], box), firstId + int(i));
        exclusive->addButton(buttons[i]);
        rows->addWidget(buttons[i]);
    }
    buttons[std::size_t(chosen)]->setChecked(true);
    return box;
}

template <std::size_t N>
int Chosen(const std::array<QRadioButton*, N>& buttons)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (buttons[i]->isChecked())
            return int(i);
    }
    return 0;
}
} // namespace

CMatchSizesDialog::CMatchSizesDialog(const WTemplate& settings, QWidget* parent) : QDialog(parent)
{
    setObjectName("2000");
    setWindowTitle("Match Box Sizes");
    const MatchRules rules = MatchRules::of(settings);
    static constexpr std::array<const char*, 2> s_scopes{"Current &View", "Entire &Chart"};
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(Group("Height Rule", 2001, RULE_TEXTS, m_height, rules.heightRule, this));
    columns->addWidget(Group("Width Rule", 2006, RULE_TEXTS, m_width, rules.widthRule, this));
    top->addLayout(columns);
    top->addWidget(Group("Size Scan", 2011, s_scopes, m_scope, rules.scope, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
}

MatchRules CMatchSizesDialog::shownRules() const
{
    return {Chosen(m_height), Chosen(m_width), Chosen(m_scope)};
}

bool EditMatchSizes(WTemplate& settings, bool centerDialogs, QWidget* parent)
{
    CMatchSizesDialog dialog(settings, parent);
    PlaceDialog(dialog, centerDialogs);
    return dialog.exec() == QDialog::Accepted && dialog.shownRules().storeInto(settings);
}
