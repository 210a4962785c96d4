#pragma once
#include <optional>
#include <string>
#include <string_view>

// The Windows-1252 code page that model strings are written in, without Qt: the conversions for
// UTF-8 text (text files, headless runs) and the per-character steps they are built from. Every
// byte has a character: the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
// 0x9D) stand for the control characters of the same number, so any byte string survives a round
// trip unchanged. A character the code page cannot hold becomes one "?".

// The character of one byte.
char32_t Windows1252Char(unsigned char byte);
// The byte of one character; '?' when the code page has none.
char Windows1252Byte(char32_t c);

// Decodes the UTF-8 sequence at text[i] and advances i past it. An invalid, overlong, surrogate or
// truncated sequence gives nullopt and advances i by one byte only.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& i);

// An invalid or truncated UTF-8 sequence becomes one "?" per byte that cannot start a valid one.
std::string Windows1252ToUtf8(std::string_view bytes);
std::string Utf8ToWindows1252(std::string_view utf8);
