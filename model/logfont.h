#pragma once
#include <cstdint>
#include <string>

// A font request in the stored LOGFONT form: what text styles keep in chart files and what a
// drawing surface turns into a real font. Heights are logical units; a negative height is an em
// height (the surface maps |height| to a pixel size), 0 means the surface's default size.
struct WLogFont {
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t escapement = 0;
    std::int16_t orientation = 0;
    std::int16_t weight = 400;  // 400 normal, 700 bold
    std::uint8_t italic = 0;
    std::uint8_t underline = 0;
    std::uint8_t strikeOut = 0;
    std::uint8_t charSet = 0;
    std::uint8_t outPrecision = 3;
    std::uint8_t clipPrecision = 2;
    std::uint8_t quality = 1;
    std::uint8_t pitchAndFamily = 0x22;
    std::string faceName = "Arial";  // bytes, at most 31

    friend bool operator==(const WLogFont&, const WLogFont&) = default;
};
