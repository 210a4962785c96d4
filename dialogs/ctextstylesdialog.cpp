/*
 * Shows the text style of the selected layouts and fields and writes edits back through m_form,
 * which keeps the selection; edits wait in the widgets until they are applied. The constructor
 * fills the lists, lays out the controls and connects the signals near its end. A selection change
 * goes to the form and then to showState, which refills the controls. Apply and OK go the other
 * way: readControls gathers the values, the form applies them, and afterChange tells the chart
 * through m_changed and refreshes the controls. A value the form reports as unset shows blank, a
 * mixed one as a partially checked box.
 */
#include "dialogs/ctextstylesdialog.h"

#include "dialogs/form_controls.h"
#include "model/strings.h"
#include "dialogs/user_prompts.h"

#include "platform/text_codec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {
// The sixteen colours of the colour list, as the font chooser has always offered them.
struct NamedColor {
    const char* name;
    WColor color;
};
// Supplies both the text and the item data of the colour box, so a style's colour is matched by
// value and not by name.
constexpr NamedColor COLORS[] = {
    {"Black", RGBColor(0, 0, 0)},        {"Maroon", RGBColor(128, 0, 0)},
    {"Green", RGBColor(0, 128, 0)},      {"Olive", RGBColor(128, 128, 0)},
    {"Navy", RGBColor(0, 0, 128)},       {"Purple", RGBColor(128, 0, 128)},
    {"Teal", RGBColor(0, 128, 128)},     {"Gray", RGBColor(128, 128, 128)},
    {"Silver", RGBColor(192, 192, 192)}, {"Red", RGBColor(255, 0, 0)},
    {"Lime", RGBColor(0, 255, 0)},       {"Yellow", RGBColor(255, 255, 0)},
    {"Blue", RGBColor(0, 0, 255)},       {"Fuchsia", RGBColor(255, 0, 255)},
    {"Aqua", RGBColor(0, 255, 255)},     {"White", RGBColor(255, 255, 255)},
};

Qt::CheckState CheckOf(TriState state)
{
    switch (state) {
    case TriState::Off:
        return Qt::Unchecked;
    case TriState::On:
        return Qt::Checked;
    case TriState::Mixed:
        break;
    }
    return Qt::PartiallyChecked;
}

// Inverse of CheckOf: a box left partially checked reads back as Mixed, not as On or Off.
TriState TriOf(Qt::CheckState state)
{
    return state == Qt::PartiallyChecked ? TriState::Mixed
           : state == Qt::Checked        ? TriState::On
                                         : TriState::Off;
}
} // namespace

// The widgets are created without a parent; the grid layout set on the dialog adopts them, so they
// are deleted with it. `prompts` is kept by reference and must outlive the dialog.
CTextStylesDialog::CTextStylesDialog(WTemplate& settings, std::set<std::string> layouts, UserPrompts& prompts,
                                     std::function<void()> changed, QWidget* parent)
    : QDialog(parent), m_form(settings), m_prompts(prompts), m_changed(std::move(changed)),
      m_layouts(Named(new QListWidget, 2801)), m_fields(Named(new QListWidget, 2802)),
      m_face(Named(new QFontComboBox, 1136)), m_size(Named(new QComboBox, 1138)),
      m_color(Named(new QComboBox, 1139))
{
    setObjectName("2800");
    setWindowTitle("Text Styles");
    m_face->setFontFilters(QFontComboBox::ScalableFonts);
    // Editable so that sizes outside the list can be typed, and so that showState can leave the
    // box blank.
    m_size->setEditable(true);
    for (int points : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_size->addItem(QString::number(points));
    for (const NamedColor& c : COLORS)
        m_color->addItem(c.name, QVariant::fromValue(c.color));
    // Both tables follow the order of m_checks. showState and readControls address the boxes by
    // the same positions, so a change of order here must be made there too.
    const char* checkTexts[] = {"Hi&de", "&Bold", "&Italic", "&Underline", "Stri&keout"};
    const int checkIds[] = {2807, 101, 102, 1041, 1040};
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i] = Named(new QCheckBox(checkTexts[i]), checkIds[i]);
    }
    for (QListWidget* list : {m_layouts, m_fields})
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // The form takes the initial layouts before the list is filled, because selectedLayouts()
    // decides which rows start selected.
    m_form.selectLayouts(std::move(layouts));
    for (const std::string& name : m_form.layoutNames()) {
        auto* item = new QListWidgetItem(FromWindows1252(name), m_layouts);
        item->setSelected(m_form.selectedLayouts().count(name) > 0);
    }
    for (const TextStylesForm::Field& field : m_form.fields()) {
        auto* item = new QListWidgetItem(FromWindows1252(field.name), m_fields);
        // The code travels with the row, so the selection handler can identify the field without
        // relying on its displayed text.
        item->setData(Qt::UserRole, field.code);
    }
    // The selection signals are not connected yet, so the list and the form are each told of the
    // first field. A first entry with a negative code starts unselected.
    if (!m_form.fields().empty() && m_form.fields().front().code >= 0) {
        m_fields->item(0)->setSelected(true);
        m_form.selectFields({0});
    }

    auto* enlarge = Named(new QPushButton("E&nlarge"), 2804);
    auto* reduce = Named(new QPushButton("&Reduce"), 2805);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    m_cancel = buttons->button(QDialogButtonBox::Cancel);
    m_cancel->setObjectName("2");
    // A button with ApplyRole triggers neither accepted nor rejected, so it needs its own clicked
    // connection and leaves the dialog open.
    auto* apply = Named(buttons->addButton("&Apply", QDialogButtonBox::ApplyRole), 1026);

    auto* grid = new QGridLayout(this);
    auto* font = new QFormLayout;
    font->addRow("&Font:", m_face);
    font->addRow("&Size:", m_size);
    font->addRow("&Color:", m_color);
    grid->addLayout(font, 0, 0);
    auto* checks = new QVBoxLayout;
    for (QCheckBox* check : m_checks)
        checks->addWidget(check);
    grid->addLayout(checks, 0, 1);
    auto* layoutsLabel = new QLabel("&Layouts:");
    layoutsLabel->setBuddy(m_layouts);
    auto* fieldsLabel = new QLabel("Fi&elds:");
    fieldsLabel->setBuddy(m_fields);
    grid->addWidget(layoutsLabel, 1, 0);
    grid->addWidget(fieldsLabel, 1, 1);
    grid->addWidget(m_layouts, 2, 0);
    grid->addWidget(m_fields, 2, 1);
    auto* sizeButtons = new QHBoxLayout;
    sizeButtons->addWidget(enlarge);
    sizeButtons->addWidget(reduce);
    grid->addLayout(sizeButtons, 3, 0, 1, 2);
    grid->addWidget(buttons, 4, 0, 1, 2);

    // Rebuilds the whole set from the list rather than tracking single rows. showState then
    // overwrites the controls, so values typed but not applied do not carry over to the new
    // selection.
    connect(m_layouts, &QListWidget::itemSelectionChanged, this, [this] {
        std::set<std::string> names;
        for (const QListWidgetItem* item : m_layouts->selectedItems())
            names.insert(ToWindows1252(item->text()));
        m_form.selectLayouts(std::move(names));
        showState();
    });
    connect(m_fields, &QListWidget::itemSelectionChanged, this, [this] {
        std::set<int> codes;
        for (const QListWidgetItem* item : m_fields->selectedItems())
            codes.insert(item->data(Qt::UserRole).toInt());
        m_form.selectFields(std::move(codes));
        showState();
    });
    // Enlarge and Reduce do not read the controls, so a value not yet applied is replaced when
    // afterChange refreshes them.
    connect(enlarge, &QPushButton::clicked, this, [this] { afterChange(m_form.enlarge()); });
    connect(reduce, &QPushButton::clicked, this, [this] { afterChange(m_form.reduce()); });
    connect(apply, &QPushButton::clicked, this, [this] {
        TextStyleControls controls;
        if (readControls(controls))
            afterChange(m_form.apply(controls));
    });
    // A refused size returns before anything is applied and keeps the dialog open for correction.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        TextStyleControls controls;
        if (!readControls(controls))
            return;
        afterChange(m_form.apply(controls));
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Must follow the layout setup: showState looks up Enlarge and Reduce with findChild, which
    // finds them only once the grid has made them children of the dialog.
    showState();
}

void CTextStylesDialog::showState()
{
    const TextStyleControls state = m_form.state();
    const TriState tri[] = {state.hide, state.bold, state.italic, state.underline, state.strikeOut};
    // The third state is offered only where the selected styles differ, so one click on a box
    // that shows one state always gives the other.
    for (std::size_t i = 0; i < m_checks.size(); ++i) {
        m_checks[i]->setTristate(tri[i] == TriState::Mixed);
        m_checks[i]->setCheckState(CheckOf(tri[i]));
    }
    if (state.face)
        m_face->setCurrentText(FromWindows1252(*state.face));
    else
        m_face->setEditText({});
    m_size->setEditText(state.size ? QString::number(*state.size) : QString());
    // Stays -1, an empty box, when the colour is unset or not in COLORS; readControls then leaves
    // the colour unset too. Fuchsia, for example, gives index 13.
    int colorIndex = -1;
    for (int i = 0; state.color && i < m_color->count(); ++i) {
        if (m_color->itemData(i).value<WColor>() == *state.color)
            colorIndex = i;
    }
    m_color->setCurrentIndex(colorIndex);
    const bool resizable = m_form.canResize();
    findChild<QPushButton*>("2804")->setEnabled(resizable);
    findChild<QPushButton*>("2805")->setEnabled(resizable);
}

bool CTextStylesDialog::readControls(TextStyleControls& controls)
{
    // Size is read first because it alone can be refused. On false the caller must not use
    // `controls`, which is only partly filled.
    bool refused = false;
    controls.size = TextStylesForm::readSize(ToWindows1252(m_size->currentText().trimmed()), &refused);
    if (refused) {
        QApplication::beep();
        m_prompts.message(this, MessageIcon::Exclamation, LoadString(str::TEXT_SIZE_INVALID),
                          MessageButtons::Ok, MessageAnswer::Ok);
        m_size->setFocus();
        return false;
    }
    // A blank face stays unset, mirroring how showState displays an unset one.
    const QString face = m_face->currentText().trimmed();
    if (!face.isEmpty())
        controls.face = ToWindows1252(face);
    if (m_color->currentIndex() >= 0)
        controls.color = m_color->currentData().value<WColor>();
    controls.hide = TriOf(m_checks[0]->checkState());
    controls.bold = TriOf(m_checks[1]->checkState());
    controls.italic = TriOf(m_checks[2]->checkState());
    controls.underline = TriOf(m_checks[3]->checkState());
    controls.strikeOut = TriOf(m_checks[4]->checkState());
    return true;
}

void CTextStylesDialog::afterChange(bool changed)
{
    // An empty std::function throws when called, hence the second test.
    if (changed && m_changed)
        m_changed();
    m_cancel->setText("Close");
    showState();
}
