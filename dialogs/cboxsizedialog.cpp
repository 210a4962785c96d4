/*
 * Edits a layout's text margins, minimum sizes and size flags in one form. The base class holds
 * the measurement fields; this class adds the radio buttons and check boxes and keeps them
 * consistent through showSizeRules, which runs once at the start and again after each click on a
 * width or height choice. On OK, store packs the buttons into flags and writes them with the
 * values to the layout the caller passed in.
 */
#include "dialogs/cboxsizedialog.h"

#include "dialogs/form_controls.h"
#include "dialogs/layout_measures.h"

#include "platform/text_codec.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

// The form keeps a reference to the layout, which must therefore outlive it. BOX_SIZE_MEASURES
// picks the values here and again in store, so both sides agree on their order.
CBoxSizeDialog::CBoxSizeDialog(WLayout& layout, MeasureFormContext& context, QWidget* parent)
    : CMeasureDialog(1900, MeasuresOf(layout, BOX_SIZE_MEASURES), 1901, StepKind::Fine, context, parent),
      m_layout(layout)
{
    setWindowTitle("Box Size - " + FromWindows1252(layout.m_name));
    auto* top = new QVBoxLayout(this);
    top->addLayout(textMargins());

    auto* size = new QGroupBox("Size", this);
    auto* grid = new QGridLayout(size);
    m_autoWidth = Named(new QRadioButton("Automatic", size), 1912);
    m_minWidth = Named(new QRadioButton("Minimum:", size), 1913);
    m_autoHeight = Named(new QRadioButton("Automatic", size), 1914);
    m_minHeight = Named(new QRadioButton("Minimum:", size), 1915);
    // All four radio buttons share one parent, and Qt would by default let only one of them be
    // checked. A group per direction makes the width and height choices independent.
    auto* widthGroup = new QButtonGroup(size);
    widthGroup->addButton(m_autoWidth);
    widthGroup->addButton(m_minWidth);
    auto* heightGroup = new QButtonGroup(size);
    heightGroup->addButton(m_autoHeight);
    heightGroup->addButton(m_minHeight);
    grid->addWidget(new QLabel("Width", size), 0, 0);
    grid->addWidget(m_autoWidth, 0, 1);
    grid->addWidget(m_minWidth, 0, 2);
    // Fields are counted from 0 and their control numbers from 1901, so field 8 is control 1909,
    // the minimum width, and field 9 is 1910, the minimum height.
    grid->addWidget(field(8), 0, 3);
    grid->addWidget(new QLabel("Height", size), 1, 0);
    grid->addWidget(m_autoHeight, 1, 1);
    grid->addWidget(m_minHeight, 1, 2);
    grid->addWidget(field(9), 1, 3);
    m_fixedRatio = Named(new QCheckBox("Treat Minima as &Fixed Ratio", size), 1911);
    grid->addWidget(m_fixedRatio, 2, 0, 1, 4);
    top->addWidget(size);

    auto* bottom = new QHBoxLayout;
    auto* push = new QVBoxLayout;
    m_pushAbove = Named(new QCheckBox("&Push Out Above", this), 1916);
    m_pushBelow = Named(new QCheckBox("P&ush Out Below", this), 1917);
    push->addWidget(m_pushAbove);
    push->addWidget(m_pushBelow);
    bottom->addLayout(push);
    bottom->addWidget(unitBox());
    top->addLayout(bottom);
    top->addWidget(buttons());

    // The buttons are set from the flags before any signal is connected. Each direction has a
    // single flag: set means Automatic, clear means Minimum.
    const std::uint8_t flags = layout.m_sizeFlags;
    m_pushAbove->setChecked(flags & SZ_PUSH_ABOVE);
    m_pushBelow->setChecked(flags & SZ_PUSH_BELOW);
    m_fixedRatio->setChecked(flags & SZ_FIXED_RATIO);
    ((flags & SZ_AUTO_WIDTH) ? m_autoWidth : m_minWidth)->setChecked(true);
    ((flags & SZ_AUTO_HEIGHT) ? m_autoHeight : m_minHeight)->setChecked(true);
    // clicked comes from user action, not from setChecked, so the rules do not call themselves
    // again when they change a button.
    for (QRadioButton* button : {m_autoWidth, m_minWidth, m_autoHeight, m_minHeight})
        connect(button, &QRadioButton::clicked, this, &CBoxSizeDialog::showSizeRules);
    // The setChecked calls above did not trigger the rules, so the first state is worked out by
    // hand.
    showSizeRules();
    focusFirstEdit();
}

void CBoxSizeDialog::showSizeRules()
{
    // The fixed ratio box is both input and output: its present state goes into the rule, and the
    // answer may change it as well as enable or disable it.
    const SizeRuleState state =
        SizeRulesFor(m_autoWidth->isChecked(), m_autoHeight->isChecked(), m_fixedRatio->isChecked());
    setFieldEnabled(8, state.widthMinimum);
    setFieldEnabled(9, state.heightMinimum);
    m_fixedRatio->setEnabled(state.fixedRatioEnabled);
    m_fixedRatio->setChecked(state.fixedRatio);
}

void CBoxSizeDialog::store(const std::vector<WMeasurement>& values)
{
    // Starting from zero, an unchecked box clears its bit. With Push Out Above and automatic width
    // chosen, and the rest off, the result is SZ_PUSH_ABOVE | SZ_AUTO_WIDTH.
    std::uint8_t flags = 0;
    flags |= m_pushAbove->isChecked() ? SZ_PUSH_ABOVE : 0;
    flags |= m_pushBelow->isChecked() ? SZ_PUSH_BELOW : 0;
    flags |= m_fixedRatio->isChecked() ? SZ_FIXED_RATIO : 0;
    // Reading the Automatic button is enough, since its group makes Minimum the opposite.
    flags |= m_autoWidth->isChecked() ? SZ_AUTO_WIDTH : 0;
    flags |= m_autoHeight->isChecked() ? SZ_AUTO_HEIGHT : 0;
    m_changed = StoreMeasures(m_layout, BOX_SIZE_MEASURES, values, flags);
}

bool EditBoxSize(WLayout& layout, MeasureFormContext& context, QWidget* parent)
{
    CBoxSizeDialog dialog(layout, context, parent);
    // changed() is asked only after run() succeeded. Cancel gives false, and so does an OK that
    // altered nothing.
    return dialog.run() && dialog.changed();
}
