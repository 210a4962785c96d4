/*
 * Adds the print style and the two alignments to the margin edits that CMeasureDialog runs. The
 * constructor passes the margins to the base and decodes m_pageFlags into three radio groups. On
 * OK the base calls store(), which hands the margins and shownSetup() to StorePageSetup and keeps
 * its answer for EditPageSetup.
 */
#include "dialogs/cpagesetupdialog.h"

#include "dialogs/chart_setting_forms.h"
#include "dialogs/form_controls.h"
#include "dialogs/layout_measures.h"

#include "model/wtemplate.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cassert>

namespace {
// A free function, because the base class needs the values before m_settings is set. The border
// layout must exist, since it is dereferenced here.
std::vector<WMeasurement> PageMarginsOf(const WTemplate& settings)
{
    assert(settings.borderLayout() && "Page Setup needs the border layout");
    return MeasuresOf(*settings.borderLayout(), PAGE_MARGIN_MEASURES);
}
} // namespace

CPageSetupDialog::CPageSetupDialog(WTemplate& settings, MeasureFormContext& context, QWidget* parent)
    : CMeasureDialog(300, PageMarginsOf(settings), 311, StepKind::Coarse, context, parent),
      m_settings(settings)
{
    setWindowTitle("Page Setup");
    const PageSetup setup = PageSetup::fromFlags(settings.m_pageFlags);
    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    columns->addWidget(fieldBox("Page Margins", {"&Left:", "&Right:", "&Top:", "&Bottom:"}, 0));
    static constexpr std::array<const char*, 3> s_styles{"&Poster", "&Fit To Page", "&Overlapped Poster"};
    static constexpr std::array<const char*, 3> s_vertical{"Center", "Top", "Bottom"};
    static constexpr std::array<const char*, 3> s_horizontal{"Center", "Left", "Right"};
    // A label's position is its stored code: style 1 checks the second button, and CheckedIndex
    // turns it back into 1. Reordering labels would change what is stored.
    columns->addWidget(RadioGroup("Print Style", 315, s_styles, m_style, int(setup.style), this));
    top->addLayout(columns);
    auto* alignment = new QHBoxLayout;
    alignment->addWidget(RadioGroup("Vertical", 318, s_vertical, m_vertical, int(setup.vertical), this));
    alignment->addWidget(
        RadioGroup("Horizontal", 321, s_horizontal, m_horizontal, int(setup.horizontal), this));
    top->addLayout(alignment);
    top->addWidget(unitBox());
    top->addWidget(buttons());
    focusFirstEdit();
}

PageSetup CPageSetupDialog::shownSetup() const
{
    // The order is style, horizontal, vertical, not the form's order. Both alignments are
    // ChartAlign, so a swap would still compile.
    return {PrintStyle(CheckedIndex(m_style)), ChartAlign(CheckedIndex(m_horizontal)),
            ChartAlign(CheckedIndex(m_vertical))};
}

void CPageSetupDialog::store(const std::vector<WMeasurement>& values)
{
    m_changed = StorePageSetup(m_settings, values, shownSetup());
}

bool EditPageSetup(WTemplate& settings, MeasureFormContext& context, QWidget* parent)
{
    CPageSetupDialog dialog(settings, context, parent);
    return dialog.run() && dialog.changed();
}
