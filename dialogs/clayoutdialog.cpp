/*
 * Edits the layout of a box or of the border through one dialog whose labels and controls depend
 * on the kind. The widgets hold no layout state: a user action calls a setter of m_form, then
 * showField or showStyle reloads the controls from the form, and sampleChanged measures and
 * repaints the sample. Fonts, colours, field options and measures are edited in sub-forms reached
 * through LayoutSubForms, which act on the same working layout. The build functions must run
 * before the show functions, which use the widgets they create.
 */
#include "dialogs/clayoutdialog.h"

#include "dialogs/form_controls.h"
#include "dialogs/dialog_placement.h"
#include "dialogs/layout_pictures.h"
#include "dialogs/layout_subforms.h"
#include "model/strings.h"

#include "editor/command_ids.h"
#include "model/wtextformat.h"
#include "platform/text_codec.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {
void fill(QComboBox* list, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries)
        list->addItem(FromWindows1252(entry));
}

// Shows a choice that comes from the form, without signalling it as a change. An index of -1
// leaves the list with no current entry.
void select(QComboBox* list, int index)
{
    const QSignalBlocker block(list);
    list->setCurrentIndex(index);
}

constexpr int SAMPLE_INSET = 4; // pixels between the sample control's edge and the sample

// Items of a picture list: the picture centred in an item of a fixed height, on the highlight when
// selected, with a focus frame when focused.
class PictureDelegate : public QStyledItemDelegate {
public:
    PictureDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}

    // The width still comes from the item, but the height is fixed so that the rows are equally
    // tall whatever the style would choose.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        QStyle* style = o.widget ? o.widget->style() : QApplication::style();
        // The panel goes first because it paints the selection highlight, which the picture and
        // the focus frame must lie on top of.
        style->drawPrimitive(QStyle::PE_PanelItemViewItem, &o, painter, o.widget);
        const bool selected = o.state & QStyle::State_Selected;
        // The items have no text, so the icon is drawn by hand over the whole rectangle; the
        // default painting would put it where an icon beside a text belongs.
        o.icon.paint(painter, o.rect, Qt::AlignCenter, selected ? QIcon::Selected : QIcon::Normal);
        if (o.state & QStyle::State_HasFocus) {
            QStyleOptionFocusRect focus;
            // Copies just the part common to style options, such as the rectangle, state and
            // palette, since the two option types differ beyond that.
            focus.QStyleOption::operator=(o);
            style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, o.widget);
        }
    }

private:
    int m_height;
};

// The delegate shapes the rows of the popup; the closed list paints the current icon itself, at
// the icon size set here. The delegate is a child of the list and is deleted with it.
QComboBox* pictureList(QComboBox* list, QSize cell, int itemHeight)
{
    list->setIconSize(cell);
    list->setItemDelegate(new PictureDelegate(itemHeight, list));
    return list;
}
} // namespace

// The owner-drawn sample (1502): a sunken frame, then the sample boxes through the renderer.
class CLayoutDialog::SampleView : public QWidget {
public:
    SampleView(CLayoutDialog& dialog, int lpi) : QWidget(&dialog), m_dialog(dialog), m_lpi(lpi)
    {
        setObjectName("1502");
        setMinimumSize(240, 180);
        setEnabled(false); // a picture, not a control
    }

protected:
    // The background and frame are painted first, and the sample is then drawn inside the inset:
    // at the minimum size of 240 by 180 its rectangle runs from (4, 4) to (236, 176).
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.state |= QStyle::State_Sunken;
        frame.lineWidth = 1;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &painter, this);
        QtSurface surface(painter, SurfaceKind::Window, m_lpi);
        m_dialog.sample().draw(
            surface, WRect{SAMPLE_INSET, SAMPLE_INSET, width() - SAMPLE_INSET, height() - SAMPLE_INSET});
    }

private:
    CLayoutDialog& m_dialog;
    int m_lpi;
};

// The form and the measuring surface are built from m_setup, not from the moved-from parameter, so
// m_setup must be declared before them in the class. The target is const here: edits go to the
// form's working layout, and nothing in this dialog writes them back.
CLayoutDialog::CLayoutDialog(const WLayout& target, LayoutDialogSetup setup, LayoutSubForms& forms,
                             QWidget* parent)
    : QDialog(parent), m_setup(std::move(setup)), m_forms(forms),
      m_form(m_setup.kind, target, m_setup.fieldNames), m_measuring(m_setup.context.lpi)
{
    const bool box = m_setup.kind == LayoutFormKind::Box;
    setObjectName(box ? "1500" : "2200");
    setWindowTitle(box ? FromWindows1252(LoadString(str::LAYOUT_CAPTION) + target.m_name)
                       : QString(LoadString(str::BORDER_LAYOUT_CAPTION)));
    // The sample receives the working layout once. Later edits reach it through sampleChanged,
    // which passes no layout, just the surface to measure with.
    m_sample = std::make_unique<LayoutSample>(m_setup.kind, m_form.copy(), m_setup.fieldNames,
                                              m_setup.context, m_setup.background);

    auto* top = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    top->addLayout(columns);
    auto* fields = new QGridLayout;
    auto* styles = new QGridLayout;
    columns->addLayout(fields);
    columns->addLayout(styles);
    buildFieldControls(fields);
    buildStyleControls(styles);
    // Uses the same lpi as m_measuring, so the sample is painted at the resolution it was measured
    // for.
    m_sampleView = new SampleView(*this, m_setup.context.lpi);
    columns->addWidget(m_sampleView, 1);

    top->addWidget(OkCancelHelpButtons(*this));

    // The first fill of the controls from the form. The sample is measured here too, before the
    // first paint event can draw it.
    showField();
    showStyle();
    sampleChanged();
    PlaceDialog(*this, m_setup.centerDialogs);
}

// Defined here because deleting m_sample through its unique_ptr needs the complete LayoutSample
// type.
CLayoutDialog::~CLayoutDialog() = default;

QComboBox* CLayoutDialog::addList(int id)
{
    auto* list = Named(new QComboBox(this), id);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QPushButton* CLayoutDialog::addButton(int id, const char* text)
{
    auto* button = Named(new QPushButton(text, this), id);
    // A push button in a dialog is auto-default, so Enter would press it whenever it had the
    // focus; this turns that off.
    button->setAutoDefault(false);
    return button;
}

void CLayoutDialog::buildFieldControls(QGridLayout* grid)
{
    m_field = addList(1504);
    fill(m_field, m_form.fieldEntries());
    m_field->setCurrentIndex(m_form.chosenEntry());
    auto* label = new QLabel("Te&xt Field:", this);
    label->setBuddy(m_field);
    grid->addWidget(label, 0, 0);
    grid->addWidget(m_field, 0, 1, 1, 2);
    // activated fires for a choice by the user and not for setCurrentIndex, so showField cannot
    // start a loop. Choosing another field changes no layout data, which is why the sample is not
    // measured again.
    connect(m_field, &QComboBox::activated, this, [this](int entry) {
        m_form.chooseEntry(entry);
        showField();
    });

    m_hide = Named(new QCheckBox("Hid&e", this), 1505);
    // clicked is used instead of toggled because showField calls setChecked, which would emit
    // toggled and run the handler again.
    connect(m_hide, &QCheckBox::clicked, this, [this](bool hidden) {
        m_form.setHidden(hidden);
        showField();
        sampleChanged();
    });
    m_font = addButton(1508, "&Font...");
    m_options = addButton(1529, " Op&tions...");
    connect(m_font, &QPushButton::clicked, this, &CLayoutDialog::chooseFont);
    connect(m_options, &QPushButton::clicked, this, &CLayoutDialog::fieldOptions);
    grid->addWidget(m_hide, 1, 0);
    grid->addWidget(m_font, 1, 1);
    grid->addWidget(m_options, 1, 2);

    struct Move {
        Step step;
        int id;
        const char* text;
        int row, column;
    };
    // The grid places form a cross: Up stands above Down, with Left and Right on either side of
    // Down.
    const Move moves[] = {{Step::Up, 1506, "&Up", 2, 1},
                          {Step::Down, 1507, "&Down", 3, 1},
                          {Step::Left, 1527, "&<", 3, 0},
                          {Step::Right, 1528, " &>", 3, 2}};
    for (const Move& m : moves) {
        QPushButton* button = addButton(m.id, m.text);
        // Stored by the value of the step, not by the position in moves, because showField looks
        // the buttons up by Step.
        m_moves[static_cast<std::size_t>(m.step)] = button;
        grid->addWidget(button, m.row, m.column);
        // The step is copied into the lambda, as the moves array is gone by the time of a click. A
        // move the form refuses returns false and leaves the controls and the sample as they are.
        connect(button, &QPushButton::clicked, this, [this, step = m.step] {
            if (m_form.move(step)) {
                showField();
                sampleChanged();
            }
        });
    }

    auto* alignment = new QGroupBox("Alignment", this);
    m_alignment = alignment;
    auto* lists = new QGridLayout(alignment);
    m_horizontal = addList(1510);
    m_vertical = addList(1511);
    fill(m_horizontal, m_form.horizontalEntries());
    fill(m_vertical, m_form.verticalEntries());
    auto* h = new QLabel("Ho&rizontal:", alignment);
    auto* v = new QLabel("&Vertical:", alignment);
    h->setBuddy(m_horizontal);
    v->setBuddy(m_vertical);
    lists->addWidget(h, 0, 0);
    lists->addWidget(m_horizontal, 0, 1);
    lists->addWidget(v, 1, 0);
    lists->addWidget(m_vertical, 1, 1);
    grid->addWidget(alignment, 4, 0, 1, 3);
    // Moving the field to another group can change which arrow steps are possible, so showField
    // reloads those as well as the lists.
    connect(m_horizontal, &QComboBox::activated, this, [this](int entry) {
        m_form.moveToGroup(entry);
        showField();
        sampleChanged();
    });
    connect(m_vertical, &QComboBox::activated, this, [this](int entry) {
        m_form.moveToZone(entry);
        showField();
        sampleChanged();
    });
    grid->setRowStretch(5, 1);
}

void CLayoutDialog::buildStyleControls(QGridLayout* grid)
{
    const bool box = m_setup.kind == LayoutFormKind::Box;
    using namespace layout_pictures;
    int row = 0;
    // Captures the local row by reference, which works because addRow is called only while this
    // function runs. The colour and size buttons below advance the same counter.
    auto addRow = [&](const char* text, QWidget* control) {
        auto* label = new QLabel(text, this);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    };
    // Ties a list to a form setter given as a member pointer. The inner lambda outlives this
    // function, so it captures just this and a copy of the pointer. showStyle runs after the
    // setter because one choice can affect other controls, such as the child alignment pictures
    // after a new connection style.
    auto onChange = [this](QComboBox* list, auto set) {
        connect(list, &QComboBox::activated, this, [this, set](int index) {
            (m_form.*set)(index);
            showStyle();
            sampleChanged();
        });
    };

    m_shape = pictureList(addList(1514), SHAPE_CELL, SHAPE_ITEM_HEIGHT);
    // The row number is the shape value itself, so the items must be added in counting order from
    // 0.
    for (int s = 0; s < m_form.shapeCount(); ++s)
        m_shape->addItem(layout_pictures::box(static_cast<std::uint16_t>(s), 0), QString());
    addRow("S&hape:", m_shape);
    onChange(m_shape, &LayoutForm::setShapeIndex);

    m_shadow = pictureList(addList(1519), SHAPE_CELL, SHAPE_ITEM_HEIGHT);
    // Here the row is a position in SHADOW_STYLES and not the style value, and setShadowIndex
    // receives that position. The pictures show the shadows on a rectangle, whatever shape is
    // chosen.
    for (std::uint8_t s : SHADOW_STYLES)
        m_shadow->addItem(layout_pictures::box(SH_RECTANGLE, s), QString());
    addRow("Shad&ow:", m_shadow);
    onChange(m_shadow, &LayoutForm::setShadowIndex);

    m_borderWidth = addList(1515);
    fill(m_borderWidth, m_form.widthEntries());
    addRow(box ? "Border &Width:" : "Line &Width:", m_borderWidth);
    onChange(m_borderWidth, &LayoutForm::setBorderWidthIndex);

    // One checkbox serves both kinds under different labels; what a tick means for the layout is
    // left to the form.
    m_transparent = Named(new QCheckBox(box ? "Trans&parent" : "Fi&xed Background Color", this), 1526);
    grid->addWidget(m_transparent, row++, 0, 1, 2);
    connect(m_transparent, &QCheckBox::clicked, this, [this](bool ticked) {
        m_form.setTransparentTicked(ticked);
        showStyle();
        sampleChanged();
    });

    auto* colours = new QHBoxLayout;
    auto addColour = [&](int id, const char* text, LayoutColor which) {
        QPushButton* button = addButton(id, text);
        colours->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, which] { chooseColor(which); });
        return button;
    };
    addColour(1516, box ? "&Border..." : " &Border...", LayoutColor::Border);
    m_fill = addColour(1517, box ? "F&ill..." : " Bac&kground...", LayoutColor::Fill);
    addColour(1525, " Sh&adow...", LayoutColor::Shadow);
    grid->addLayout(colours, row++, 0, 1, 2);

    QPushButton* size = addButton(1518, box ? "Si&ze..." : "&Margins...");
    const int sizeCommand = box ? cmd::LAYOUT_SIZE : cmd::BORDER_MARGINS;
    connect(size, &QPushButton::clicked, this, [this, sizeCommand] { measureForm(sizeCommand); });
    // Without measure forms the button is disabled, so measureForm cannot be reached from it; the
    // Spacing button below follows the same rule.
    size->setEnabled(m_forms.hasMeasureForms());
    grid->addWidget(size, row++, 0, 1, 2);
    // The border has no connections to style. m_style, m_childAlign and m_lineWidth are therefore
    // not created for it, and showStyle has to return before it touches them.
    if (!box) {
        grid->setRowStretch(row, 1);
        return;
    }

    auto* connections = new QGroupBox("Connections", this);
    auto* inner = new QGridLayout(connections);
    m_style = pictureList(addList(1520), STYLE_CELL, STYLE_ITEM_HEIGHT);
    for (std::uint32_t s : CONNECT_STYLES)
        m_style->addItem(subordinates(s, STYLE_CELL), QString());
    // Left empty here, because its pictures depend on the connection style; reloadChildAlign adds
    // them.
    m_childAlign = pictureList(addList(1524), ALIGN_CELL, STYLE_ITEM_HEIGHT);
    m_lineWidth = addList(1521);
    fill(m_lineWidth, m_form.widthEntries());
    QPushButton* spacing = addButton(1523, "Spacin&g...");
    QPushButton* line = addButton(1522, "Li&ne Color...");
    inner->addWidget(m_style, 0, 0);
    inner->addWidget(m_childAlign, 0, 1);
    auto* widthLabel = new QLabel("&Line Width:", connections);
    widthLabel->setBuddy(m_lineWidth);
    inner->addWidget(widthLabel, 1, 0);
    inner->addWidget(m_lineWidth, 1, 1);
    inner->addWidget(line, 2, 0);
    inner->addWidget(spacing, 2, 1);
    grid->addWidget(connections, row++, 0, 1, 2);
    grid->setRowStretch(row, 1);
    onChange(m_style, &LayoutForm::setConnectStyleIndex);
    onChange(m_childAlign, &LayoutForm::setChildAlign);
    onChange(m_lineWidth, &LayoutForm::setLineWidthIndex);
    connect(line, &QPushButton::clicked, this, [this] { chooseColor(LayoutColor::Line); });
    connect(spacing, &QPushButton::clicked, this, [this] { measureForm(cmd::LAYOUT_SPACING); });
    spacing->setEnabled(m_forms.hasMeasureForms());
}

// Loads the field controls from the form in one go. The font, options and alignment controls
// follow a single enabled flag, while the four arrows have one each. Hide and the field list stay
// usable, so a hidden field can be shown again.
void CLayoutDialog::showField()
{
    const FieldControls c = m_form.fieldControls();
    m_hide->setChecked(c.hidden);
    m_font->setEnabled(c.enabled);
    m_options->setEnabled(c.enabled);
    m_alignment->setEnabled(c.enabled);
    m_moves[static_cast<std::size_t>(Step::Up)]->setEnabled(c.up);
    m_moves[static_cast<std::size_t>(Step::Down)]->setEnabled(c.down);
    m_moves[static_cast<std::size_t>(Step::Left)]->setEnabled(c.left);
    m_moves[static_cast<std::size_t>(Step::Right)]->setEnabled(c.right);
    select(m_horizontal, c.horizontal);
    select(m_vertical, c.vertical);
}

// Rebuilds the alignment pictures when the form reports a different picture set, and otherwise
// leaves the list alone. Clearing drops the current row, so the caller must select the alignment
// again afterwards.
void CLayoutDialog::reloadChildAlign()
{
    const int pictures = m_form.childAlignPictures();
    if (pictures == m_childAlignPictures)
        return;
    m_childAlignPictures = pictures;
    const QSignalBlocker block(m_childAlign);
    m_childAlign->clear();
    // Each picture shows the current style's family with one alignment.
    const std::uint32_t style = m_form.copy().m_connectStyle & ~CS_CHILD_ALIGN_MASK;
    // The mask has removed the style's own alignment bits, so each number can be put in their
    // place: for a = 2 the value is the bare style with 2 shifted left by CS_CHILD_ALIGN_SHIFT.
    // The row number is thus the alignment value.
    for (int a = 0; a < LayoutForm::CHILD_ALIGN_COUNT; ++a)
        m_childAlign->addItem(
            layout_pictures::subordinates(style | (std::uint32_t(a) << CS_CHILD_ALIGN_SHIFT),
                                          layout_pictures::ALIGN_CELL),
            QString());
}

void CLayoutDialog::showStyle()
{
    select(m_shape, m_form.shapeIndex());
    select(m_shadow, m_form.shadowIndex());
    select(m_borderWidth, m_form.borderWidthIndex());
    m_transparent->setChecked(m_form.transparentTicked());
    m_fill->setEnabled(m_form.fillEnabled());
    if (m_setup.kind == LayoutFormKind::Border)
        return;
    select(m_style, m_form.connectStyleIndex());
    reloadChildAlign();
    // Comes after the reload, when count() is that of the new pictures. An alignment without a
    // picture, such as 5 in a list of 3, selects -1 and shows a blank list rather than a wrong
    // row.
    select(m_childAlign, m_form.childAlign() < m_childAlign->count() ? m_form.childAlign() : -1);
    select(m_lineWidth, m_form.lineWidthIndex());
}

// Measures first, as the paint event draws what the last update computed. The view's update() only
// schedules that paint, so several changes in a row can share one repaint.
void CLayoutDialog::sampleChanged()
{
    m_sample->update(m_measuring);
    m_sampleView->update();
}

void CLayoutDialog::chooseColor(LayoutColor which)
{
    // Without a customColors array in the setup, the chooser works on a zeroed one that lasts for
    // this call; with one, it works on the caller's array.
    std::array<WColor, 16> scratch{};
    std::array<WColor, 16>& custom = m_setup.customColors ? *m_setup.customColors : scratch;
    const std::optional<WColor> chosen =
        m_forms.chooseColor(this, LoadString(m_form.colorTitle(which)), m_form.color(which), custom);
    if (!chosen)
        return;
    m_form.setColor(which, *chosen);
    // When the chart background follows the border's fill, the sample has to be told, since it was
    // given its background at construction.
    if (which == LayoutColor::Fill && m_setup.kind == LayoutFormKind::Border && m_setup.backgroundFromBorder)
        m_sample->setBackground(*chosen);
    sampleChanged();
}

// The format is a reference into the chosen field's text layout, so applying the choice edits the
// working layout directly. A cancelled chooser returns no value and leaves it unchanged.
void CLayoutDialog::chooseFont()
{
    WTextFormat& format = m_form.chosenTextLayout().format();
    const std::optional<FontChoice> choice = m_forms.chooseFont(this, FontChoiceOf(format));
    if (!choice)
        return;
    ApplyFontChoice(format, *choice, m_setup.context.lpi);
    sampleChanged();
}

// The sub-form edits the chosen text layout in place. After a confirmation the form is notified
// before the sample is measured, so that the sample shows the form's final state.
void CLayoutDialog::fieldOptions()
{
    if (!m_forms.fieldOptions(this, m_form.chosenTextLayout(), m_setup.fieldSetup))
        return;
    m_form.optionsConfirmed();
    sampleChanged();
}

// Passes the working layout itself to the sub-form, which is why a true result needs no setter
// call, just a new sample. The command id tells the sub-form which measures to show.
void CLayoutDialog::measureForm(int commandId)
{
    if (m_forms.measureForm(this, commandId, m_form.copy()))
        sampleChanged();
}
