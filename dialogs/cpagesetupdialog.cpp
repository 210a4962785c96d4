#include "dialogs/cpagesetupdialog.h"

#include "dialogs/chart_setting_forms.h"
#include "dialogs/form_controls.h"
#include "dialogs/layout_measures.h"

#include "model/wtemplate.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cassert>

namespace {
std::vector<WMeasurement> PageMarginsOf(const WTemplate& settings)
{
    assert(settings.borderLayout() && "Page Setup needs the border layout");
    return MeasuresOf(*settings.borderLayout(), PAGE_MARGIN_MEASURES);
}

int CodeOf(const std::array<QRadioButton*, 3>& group)
{
    for (int code = 0; code < 3; ++code) {
        if (group[std::size_t(code)]->isChecked())
            return code;
    }
    return 0;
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
    auto* choices = new QVBoxLayout;
    m_style = addGroup("Print Style", 315, {"&Poster", "&Fit To Page", "&Overlapped Poster"},
                       int(setup.style), *choices);
    columns->addLayout(choices);
    top->addLayout(columns);
    auto* alignment = new QHBoxLayout;
    m_vertical = addGroup("Vertical", 318, {"Center", "Top", "Bottom"}, int(setup.vertical), *alignment);
    m_horizontal =
        addGroup("Horizontal", 321, {"Center", "Left", "Right"}, int(setup.horizontal), *alignment);
    top->addLayout(alignment);
    top->addWidget(unitBox());
    top->addWidget(buttons());
    focusFirstEdit();
}

CPageSetupDialog::Group CPageSetupDialog::addGroup(const char* title, int firstId,
                                                   std::array<const char*, 3> texts, int code, QLayout& into)
{
    auto* box = new QGroupBox(title, this);
    auto* rows = new QVBoxLayout(box);
    auto* exclusive = new QButtonGroup(box);
    Group group{};
    for (std::size_t i = 0; i < 3; ++i) {
        group[i] = Named(new QRadioButton(texts[i], box), firstId + int(i));
        exclusive->addButton(group[i]);
        rows->addWidget(group[i]);
    }
    group[std::size_t(code)]->setChecked(true);
    into.addWidget(box);
    return group;
}

PageSetup CPageSetupDialog::shownSetup() const
{
    return {PrintStyle(CodeOf(m_style)), ChartAlign(CodeOf(m_horizontal)), ChartAlign(CodeOf(m_vertical))};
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
