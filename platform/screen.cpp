/*
 * Queries Qt for the vertical pixel density that scales the chart, substituting 96 without a GUI
 * application or screen.
 */
#include "platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

int ScreenLogicalUnitsPerInch()
{
    // The cast also rejects a plain QCoreApplication, which has no screens to ask.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}
