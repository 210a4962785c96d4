/*
 * Connects the layout editor's requests to modal Qt dialogs and carries fonts between the model's
 * text format and the plain FontChoice. Each dialog lives only for its call, and its answer is
 * used only after exec() returned Accepted, except for the custom colours, which come back either
 * way. FontChoiceOf and ApplyFontChoice are the two ends of a font edit: one gives the start, the
 * other writes the answer over the existing request.
 */
#include "dialogs/layout_subforms.h"

#include "dialogs/cfontchooser.h"
#include "dialogs/color_conversion.h"
#include "dialogs/ctextfieldoptionsdialog.h"

#include "model/wtextformat.h"
#include "platform/text_codec.h"

#include <QColorDialog>

#include <algorithm>

FontChoice FontChoiceOf(const WTextFormat& format)
{
    const WLogFont& f = format.logFont();
    // Weights from 700 up count as bold, so applying an unchanged choice turns 900 into 700 and
    // 300 into 400.
    return FontChoice{f.faceName,       format.pointSize(), f.weight >= 700, f.italic != 0,
                      f.underline != 0, f.strikeOut != 0,   format.color()};
}

// Adding 36, half of 72, rounds the height to the nearest unit: 10 points at 96 lpi give 996 / 72
// = 13, stored as -13.
void ApplyFontChoice(WTextFormat& format, const FontChoice& choice, int lpi)
{
    // Clamped before narrowing, as 65536 would otherwise wrap to 0.
    const auto points = static_cast<std::uint16_t>(std::clamp(choice.points, 1, 65535));
    WLogFont font = format.logFont();
    font.faceName = choice.face;
    font.weight = choice.bold ? 700 : 400;
    font.italic = choice.italic;
    font.underline = choice.underline;
    font.strikeOut = choice.strikeOut;
    // The rebuilt request holds the em height of the chosen size, as a font of that size is made.
    font.height = static_cast<std::int16_t>(-((std::int64_t(points) * lpi + 36) / 72));
    format.setLogFont(font);
    format.setPointSize(points);
    format.setColor(choice.color);
}

std::optional<WColor> WidgetSubForms::chooseColor(QWidget* parent, const std::string& title, WColor start,
                                                  std::array<WColor, 16>& customColors)
{
    // Qt keeps one custom colour table for the whole application, so the chart's colours go in
    // before the dialog is built.
    for (std::size_t i = 0; i < customColors.size(); ++i)
        QColorDialog::setCustomColor(static_cast<int>(i), ToQColor(customColors[i]));
    QColorDialog dialog(ToQColor(start), parent);
    dialog.setWindowTitle(FromWindows1252(title));
    const bool chosen = dialog.exec() == QDialog::Accepted;
    // The custom colours the user defined stay, whether or not the colour was taken.
    for (std::size_t i = 0; i < customColors.size(); ++i)
        customColors[i] = FromQColor(QColorDialog::customColor(static_cast<int>(i)));
    if (!chosen)
        return std::nullopt;
    return FromQColor(dialog.selectedColor());
}

std::optional<FontChoice> WidgetSubForms::chooseFont(QWidget* parent, const FontChoice& start)
{
    CFontChooser chooser(start, parent);
    if (chooser.exec() != QDialog::Accepted)
        return std::nullopt;
    return chooser.choice();
}

bool WidgetSubForms::fieldOptions(QWidget* parent, WTextLayout& field, const TextFieldSetup& setup)
{
    CTextFieldOptionsDialog dialog(field, setup, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetSubForms::measureForm(QWidget* parent, int commandId, WLayout& working)
{
    // Calling an empty std::function throws, so the first test answers false instead.
    return measureForms && measureForms(parent, commandId, working);
}
