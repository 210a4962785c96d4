#pragma once
#include <QString>

#include <string>
#include <string_view>

// Model strings are Windows-1252 bytes as stored in chart files; these convert them at the UI,
// clipboard, file-text and rendering boundary. Every byte has a character: the five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same
// number, so any byte string survives a round trip unchanged. A character the code page cannot hold
// becomes one "?".

QString FromWindows1252(std::string_view bytes);
std::string ToWindows1252(const QString& text);

// The same conversions for UTF-8 text without Qt types (text files, headless runs). An invalid or
// truncated UTF-8 sequence becomes one "?" per byte that cannot start a valid sequence.
std::string Windows1252ToUtf8(std::string_view bytes);
std::string Utf8ToWindows1252(std::string_view utf8);
