#pragma once
#include <memory>

class QGuiApplication;

// Qt's GUI application for a run that opens no window (ovchart, the benchmarks): real fonts and
// Qt's picture writers need one. It runs on the offscreen platform unless QT_QPA_PLATFORM names
// another, so no display is needed; `programName` is its only argument. One at a time: the caller
// keeps it for as long as Qt is used.
std::unique_ptr<QGuiApplication> MakeHeadlessApplication(const char* programName);
