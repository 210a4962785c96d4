#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>

class QDialog;

// Where a centred dialog opens on a screen area: x = (screen width − dialog width) / 2 + 4 rounded
// down to a multiple of 8, y = (screen height − dialog height) / 2, both from the area's top-left.
QPoint CenteredDialogOrigin(const QRect& screen, const QSize& dialog);

// Moves the dialog there on its screen when the CenterDialogs preference is set; otherwise Qt
// places it over its parent.
void PlaceDialog(QDialog& dialog, bool centerDialogs);
