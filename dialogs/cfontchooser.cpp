/*
 * Combines Qt's font dialog and a colour list into one form that takes a FontChoice and gives back
 * an edited one. The constructor loads the start value into the controls, and choice() reads them
 * back over a copy of that start value, so a face the user did not change keeps its original name.
 * FONT_COLORS fills the list, and a start colour outside it gets an extra row.
 */
#include "dialogs/cfontchooser.h"

#include "dialogs/color_conversion.h"

#include "platform/text_codec.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

// The order here is also the order of the rows in the colour list, so the index FontColorEntry
// returns can be used as a row number.
const std::array<FontColor, 16> FONT_COLORS{{
    {RGBColor(0, 0, 0), "Black"},
    {RGBColor(128, 0, 0), "Maroon"},
    {RGBColor(0, 128, 0), "Green"},
    {RGBColor(128, 128, 0), "Olive"},
    {RGBColor(0, 0, 128), "Navy"},
    {RGBColor(128, 0, 128), "Purple"},
    {RGBColor(0, 128, 128), "Teal"},
    {RGBColor(128, 128, 128), "Gray"},
    {RGBColor(192, 192, 192), "Silver"},
    {RGBColor(255, 0, 0), "Red"},
    {RGBColor(0, 255, 0), "Lime"},
    {RGBColor(255, 255, 0), "Yellow"},
    {RGBColor(0, 0, 255), "Blue"},
    {RGBColor(255, 0, 255), "Fuchsia"},
    {RGBColor(0, 255, 255), "Aqua"},
    {RGBColor(255, 255, 255), "White"},
}};

// Needs an exact match: RGBColor(255, 0, 0) gives 9, while RGBColor(254, 0, 0) gives -1 and the
// constructor then adds a Custom row at index 16.
int FontColorEntry(WColor color)
{
    const auto it = std::find_if(FONT_COLORS.begin(), FONT_COLORS.end(),
                                 [color](const FontColor& c) { return c.color == color; });
    return it == FONT_COLORS.end() ? -1 : static_cast<int>(it - FONT_COLORS.begin());
}

namespace {
QIcon swatch(WColor c)
{
    QPixmap pixmap(24, 12);
    pixmap.fill(ToQColor(c));
    return QIcon(pixmap);
}
} // namespace

CFontChooser::CFontChooser(const FontChoice& start, QWidget* parent) : QDialog(parent), m_start(start)
{
    setWindowTitle("Font");
    auto* top = new QVBoxLayout(this);
    m_fonts = new QFontDialog(this);
    m_fonts->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog);
    // Turns the font dialog from a window of its own into a pane of this one; its own buttons are
    // off because the row at the bottom closes the whole form.
    m_fonts->setWindowFlags(Qt::Widget);
    // The dialog lists installed families only: a face such as "Arial" shows as the family it
    // resolves to (Liberation Sans), and stays "Arial" unless the user picks another family.
    m_shownFamily = QFontInfo(QFont(FromWindows1252(start.face))).family();
    QFont initial(m_shownFamily);
    // QFont accepts only sizes above zero, so a start size of 0 or less is loaded as 1.
    initial.setPointSize(std::max(1, start.points));
    initial.setBold(start.bold);
    initial.setItalic(start.italic);
    initial.setUnderline(start.underline);
    initial.setStrikeOut(start.strikeOut);
    m_fonts->setCurrentFont(initial);
    top->addWidget(m_fonts);

    m_color = new QComboBox(this);
    m_color->setObjectName("color");
    for (const FontColor& c : FONT_COLORS)
        m_color->addItem(swatch(c.color), c.name, QVariant::fromValue(c.color));
    int entry = FontColorEntry(start.color);
    if (entry < 0) {
        m_color->addItem(swatch(start.color), "Custom", QVariant::fromValue(start.color));
        entry = m_color->count() - 1;
    }
    m_color->setCurrentIndex(entry);
    auto* colorRow = new QFormLayout;
    colorRow->addRow("&Color:", m_color);
    top->addLayout(colorRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("2");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    top->addWidget(buttons);
}

FontChoice CFontChooser::choice() const
{
    const QFont font = m_fonts->currentFont();
    FontChoice choice = m_start;
    if (font.family() != m_shownFamily)
        choice.face = ToWindows1252(font.family());
    // Tenths of a point divided by ten: a fractional size is cut to whole points.
    choice.points = static_cast<int>(font.pointSizeF() * 10) / 10;
    // Semi-bold and heavier weights count as bold, since the choice holds just a yes or no.
    choice.bold = font.weight() >= QFont::DemiBold;
    choice.italic = font.italic();
    choice.underline = font.underline();
    choice.strikeOut = font.strikeOut();
    // The colour travels as item data, so the Custom row needs no special case here.
    choice.color = m_color->currentData().value<WColor>();
    return choice;
}
