/*
 * Edits a run of a layout's measures together with some of its flag bits. The two factories choose
 * the ids, the step kind and the measures, then arrange the fields, check boxes, units and
 * buttons. CMeasureDialog handles typing, spinning and validation and calls store() on OK, which
 * writes back to the layout and records whether it changed. The Edit functions run a dialog and
 * pass on that answer.
 */
#include "dialogs/clayoutmeasuredialog.h"

#include "dialogs/form_controls.h"

#include "platform/text_codec.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

// The base class gets the measures to edit, while m_layout refers to the layout itself, which must
// outlive the dialog because store() writes to it.
CLayoutMeasureDialog::CLayoutMeasureDialog(int templateId, int firstEditId, StepKind kind,
                                           LayoutMeasures part, WLayout& layout, MeasureFormContext& context,
                                           QWidget* parent)
    : CMeasureDialog(templateId, MeasuresOf(layout, part), firstEditId, kind, context, parent),
      m_layout(layout), m_part(part)
{
}

// Ticks the box from the layout's present flags and remembers its bit, so store() can gather the
// flags without knowing which form is shown.
void CLayoutMeasureDialog::addFlag(int id, const char* text, std::uint8_t bit, QLayout& into)
{
    auto* box = Named(new QCheckBox(text, this), id);
    box->setChecked(m_layout.m_sizeFlags & bit);
    into.addWidget(box);
    m_flags.push_back({box, bit});
}

// The labels must follow the order of the measures: the first group takes fields 0 to 3 (ids 2101
// to 2104) and the second starts at 4 (2105 and 2106). A measure added in between shifts both.
std::unique_ptr<CLayoutMeasureDialog>
CLayoutMeasureDialog::boxSpacing(WLayout& layout, MeasureFormContext& context, QWidget* parent)
{
    std::unique_ptr<CLayoutMeasureDialog> dialog(
        new CLayoutMeasureDialog(2100, 2101, StepKind::Fine, BOX_SPACING_MEASURES, layout, context, parent));
    dialog->setWindowTitle("Box Spacing - " + FromWindows1252(layout.m_name));
    auto* top = new QVBoxLayout(dialog.get());
    top->addWidget(dialog->fieldBox("Subordinates",
                                    {"Distance &to Subordinates:", "&Horizontal Distance Between:",
                                     "&Vertical Distance Between:", "&Offset Distance:"},
                                    0));
    top->addWidget(dialog->fieldBox("Line Stems", {"V&ertical Stem:", "Hori&zontal Stem:"}, 4));
    auto* flags = new QVBoxLayout;
    dialog->addFlag(2107, "&Prevent Subordinate Sub-trees Overlapping", SZ_NO_OVERLAP, *flags);
    top->addLayout(flags);
    top->addWidget(dialog->unitBox());
    top->addWidget(dialog->buttons());
    dialog->focusFirstEdit();
    return dialog;
}

// textMargins() uses fields 0 to 7, so the edits get ids 1901 to 1908.
std::unique_ptr<CLayoutMeasureDialog>
CLayoutMeasureDialog::borderMargins(WLayout& layout, MeasureFormContext& context, QWidget* parent)
{
    std::unique_ptr<CLayoutMeasureDialog> dialog(new CLayoutMeasureDialog(
        2300, 1901, StepKind::Coarse, BORDER_MARGIN_MEASURES, layout, context, parent));
    dialog->setWindowTitle("Border Margins");
    auto* top = new QVBoxLayout(dialog.get());
    top->addLayout(dialog->textMargins());
    auto* bottom = new QHBoxLayout;
    auto* flags = new QVBoxLayout;
    dialog->addFlag(1916, "&Push Out Above", SZ_PUSH_ABOVE, *flags);
    dialog->addFlag(1917, "P&ush Out Below", SZ_PUSH_BELOW, *flags);
    bottom->addLayout(flags);
    bottom->addWidget(dialog->unitBox());
    top->addLayout(bottom);
    top->addWidget(dialog->buttons());
    dialog->focusFirstEdit();
    return dialog;
}

// Reached only from a validated OK, so m_changed stays false after Cancel. The flags are built
// from zero and hold only bits that have a check box here: with both push-outs ticked the value is
// SZ_PUSH_ABOVE | SZ_PUSH_BELOW, with neither it is 0.
void CLayoutMeasureDialog::store(const std::vector<WMeasurement>& values)
{
    std::uint8_t flags = 0;
    for (const Flag& flag : m_flags)
        flags |= flag.box->isChecked() ? flag.bit : 0;
    m_changed = StoreMeasures(m_layout, m_part, values, flags);
}

// True needs both OK and a real difference; OK on untouched values gives what StoreMeasures()
// reported for them.
bool EditBoxSpacing(WLayout& layout, MeasureFormContext& context, QWidget* parent)
{
    const std::unique_ptr<CLayoutMeasureDialog> dialog =
        CLayoutMeasureDialog::boxSpacing(layout, context, parent);
    return dialog->run() && dialog->changed();
}

bool EditBorderMargins(WLayout& borderLayout, MeasureFormContext& context, QWidget* parent)
{
    const std::unique_ptr<CLayoutMeasureDialog> dialog =
        CLayoutMeasureDialog::borderMargins(borderLayout, context, parent);
    return dialog->run() && dialog->changed();
}
