/*
 * Builds a QGuiApplication on static argument storage, setting the platform variable first because
 * the constructor reads it.
 */
#include "platform/headless_application.h"

#include <QGuiApplication>

#include <cstring>

std::unique_ptr<QGuiApplication> MakeHeadlessApplication(const char* programName)
{
    // Qt keeps argc and argv for the application's lifetime.
    static char name[64];
    static char* argv[] = {name, nullptr};
    static int argc = 1;
    // Copies at most 63 bytes, so the zero in the last byte ends a longer name.
    std::strncpy(name, programName, sizeof name - 1);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}
