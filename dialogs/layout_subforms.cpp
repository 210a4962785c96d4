#include "dialogs/layout_subforms.h"

#include "dialogs/ctextfieldoptionsdialog.h"

#include "model/wtextformat.h"
#include "platform/text_codec.h"

#include <QColorDialog>
#include <QFontDialog>

#include <algorithm>

namespace {
QColor toQColor(WColor c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

WColor fromQColor(const QColor& c)
{
    return RGBColor(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()),
                    static_cast<unsigned>(c.blue()));
}
} // namespace

FontChoice FontChoiceOf(const WTextFormat& format)
{
    const WLogFont& f = format.logFont();
    return FontChoice{f.faceName,       format.pointSize(), f.weight >= 700, f.italic != 0,
                      f.underline != 0, f.strikeOut != 0,   format.color()};
}

void ApplyFontChoice(WTextFormat& format, const FontChoice& choice)
{
    format.setFaceName(choice.face);
    format.setBold(choice.bold);
    format.setItalic(choice.italic);
    format.setUnderline(choice.underline);
    format.setStrikeOut(choice.strikeOut);
    format.setPointSize(static_cast<std::uint16_t>(std::clamp(choice.points, 1, 65535)));
    format.setColor(choice.color);
}

std::optional<WColor> WidgetSubForms::chooseColor(QWidget* parent, const std::string& title, WColor start,
                                                  std::array<WColor, 16>& customColors)
{
    for (std::size_t i = 0; i < customColors.size(); ++i)
        QColorDialog::setCustomColor(static_cast<int>(i), toQColor(customColors[i]));
    QColorDialog dialog(toQColor(start), parent);
    dialog.setWindowTitle(FromWindows1252(title));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The custom colours the user defined stay, whether or not the colour was taken.
    for (std::size_t i = 0; i < customColors.size(); ++i)
        customColors[i] = fromQColor(QColorDialog::customColor(static_cast<int>(i)));
    if (!chosen)
        return std::nullopt;
    return fromQColor(dialog.selectedColor());
}

std::optional<FontChoice> WidgetSubForms::chooseFont(QWidget* parent, const FontChoice& start)
{
    QFont initial(FromWindows1252(start.face));
    initial.setPointSize(std::max(1, start.points));
    initial.setBold(start.bold);
    initial.setItalic(start.italic);
    initial.setUnderline(start.underline);
    initial.setStrikeOut(start.strikeOut);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    if (!ok)
        return std::nullopt;
    FontChoice choice = start;
    choice.face = ToWindows1252(font.family());
    // Tenths of a point divided by ten: a fractional size is cut to whole points.
    choice.points = static_cast<int>(font.pointSizeF() * 10) / 10;
    choice.bold = font.weight() >= QFont::DemiBold;
    choice.italic = font.italic();
    choice.underline = font.underline();
    choice.strikeOut = font.strikeOut();
    return choice;
}

bool WidgetSubForms::fieldOptions(QWidget* parent, WTextLayout& field, const TextFieldSetup& setup)
{
    CTextFieldOptionsDialog dialog(field, setup, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetSubForms::measureForm(QWidget* parent, int commandId, WLayout& working)
{
    return measureForms && measureForms(parent, commandId, working);
}
