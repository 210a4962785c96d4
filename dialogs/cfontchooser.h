#pragma once
#include "dialogs/layout_subforms.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QFontDialog;

// The colours the font chooser offers for a text, in its order, with their names.
struct FontColor {
    WColor color;
    const char* name;
};
extern const std::array<FontColor, 16> FONT_COLORS;
// The entry of a colour in FONT_COLORS, or -1 for any other colour (shown as "Custom").
int FontColorEntry(WColor color);

// The font chooser of the layout forms: the platform's font dialog for face, style, size and
// effects, embedded with a colour list for the text colour, which that dialog does not offer.
class CFontChooser : public QDialog {
    Q_OBJECT
public:
    explicit CFontChooser(const FontChoice& start, QWidget* parent = nullptr);

    // What the controls show now, in the program's terms; the size is cut to whole points.
    FontChoice choice() const;

private:
    FontChoice m_start;
    QString m_shownFamily;
    QFontDialog* m_fonts = nullptr;
    QComboBox* m_color = nullptr;
};
