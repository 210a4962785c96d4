#pragma once
#include "model/cp1252.h"

#include <QString>

#include <string>
#include <string_view>

// Model strings are Windows-1252 bytes as stored in chart files; these convert them to and from Qt
// text at the UI, clipboard and rendering boundary, with the code page rules of model/cp1252.h
// (which also holds the Qt-free UTF-8 conversions).

QString FromWindows1252(std::string_view bytes);
std::string ToWindows1252(const QString& text);
