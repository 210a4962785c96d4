/*
 * Edits a text style and turns it into a font request for a given surface resolution. Every setter
 * here ends in changed(), so a cached font can be recognised as outdated by its version. The size
 * is kept in points and becomes a height only when a request is made.
 */
#include "wtextformat.h"

#include <utility>

void WTextFormat::reset()
{
    m_logFont = WLogFont{};
    m_color = COLOR_BLACK;
    m_pointSize = DEFAULT_POINT_SIZE;
    changed();
}

void WTextFormat::setFaceName(std::string name)
{
    if (name.size() > MAX_FACE_NAME)
        name.resize(MAX_FACE_NAME);
    m_logFont.faceName = std::move(name);
    changed();
}

void WTextFormat::setCharSet(std::uint8_t charSet)
{
    m_logFont.charSet = charSet;
    changed();
}

void WTextFormat::setPitchAndFamily(std::uint8_t pitchAndFamily)
{
    m_logFont.pitchAndFamily = pitchAndFamily;
    changed();
}

void WTextFormat::setBold(bool bold)
{
    m_logFont.weight = bold ? 700 : 400;
    changed();
}

void WTextFormat::setItalic(bool on)
{
    m_logFont.italic = on ? 1 : 0;
    changed();
}

void WTextFormat::setUnderline(bool on)
{
    m_logFont.underline = on ? 1 : 0;
    changed();
}

void WTextFormat::setStrikeOut(bool on)
{
    m_logFont.strikeOut = on ? 1 : 0;
    changed();
}

void WTextFormat::setPointSize(std::uint16_t points)
{
    m_pointSize = points;
    changed();
}

void WTextFormat::setLogFont(WLogFont font)
{
    if (font.faceName.size() > MAX_FACE_NAME)
        font.faceName.resize(MAX_FACE_NAME);
    m_logFont = std::move(font);
    changed();
}

void WTextFormat::enlarge()
{
    if (m_pointSize < MAX_POINT_SIZE)
        setPointSize(static_cast<std::uint16_t>(m_pointSize + 2));
}

void WTextFormat::reduce()
{
    // Only sizes above 2 are lowered, so the unsigned size cannot wrap below zero.
    if (m_pointSize > MIN_POINT_SIZE)
        setPointSize(static_cast<std::uint16_t>(m_pointSize - 2));
}

WLogFont WTextFormat::fontRequest(unsigned lpi) const
{
    WLogFont font = m_logFont;
    // Adding 36, half of 72, rounds to the nearest unit: 10 points at 96 lpi give 996 / 72 = 13,
    // so the height is -13. The product is 64-bit, so it cannot overflow.
    const unsigned long long em = (static_cast<unsigned long long>(m_pointSize) * lpi + 36) / 72;
    // A 16-bit height; sizes beyond it (only from damaged files) are held at the largest em height.
    font.height = static_cast<std::int16_t>(-static_cast<long long>(em < 32767 ? em : 32767));
    return font;
}
