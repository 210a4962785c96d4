#include "dialogs/dialog_placement.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>

QPoint CenteredDialogOrigin(const QRect& screen, const QSize& dialog)
{
    const int x = (screen.width() - dialog.width()) / 2 + 4;
    // Rounded down (toward minus infinity) so that a dialog wider than the screen stays aligned too.
    const int aligned = x >= 0 ? x / 8 * 8 : -((-x + 7) / 8 * 8);
    return {screen.left() + aligned, screen.top() + (screen.height() - dialog.height()) / 2};
}

void PlaceDialog(QDialog& dialog, bool centerDialogs)
{
    if (!centerDialogs)
        return;
    dialog.adjustSize();
    const QScreen* screen = dialog.screen() ? dialog.screen() : QGuiApplication::primaryScreen();
    if (screen)
        dialog.move(CenteredDialogOrigin(screen->geometry(), dialog.frameGeometry().size()));
}
