#pragma once
#include "geometry.h"
#include "logfont.h"

#include <cstdint>
#include <string>

// A text style: the stored font request, its colour and its size in whole points. It holds no real
// font; a drawing surface turns fontRequest() into one. version() changes whenever a property
// that affects the font changes, so a surface may cache its font per style and version.
class WTextFormat {
public:
    static constexpr std::uint16_t DEFAULT_POINT_SIZE = 10;
    static constexpr std::uint16_t MAX_POINT_SIZE = 200; // enlarge stops here
    static constexpr std::uint16_t MIN_POINT_SIZE = 2;   // reduce stops here
    static constexpr std::size_t MAX_FACE_NAME = 31;

    void reset();

    // Each setter below bumps version(). A face name longer than MAX_FACE_NAME bytes is cut.
    void setFaceName(std::string name);
    void setCharSet(std::uint8_t charSet);
    void setPitchAndFamily(std::uint8_t pitchAndFamily);
    void setBold(bool bold); // weight 700, else 400
    void setItalic(bool on);
    void setUnderline(bool on);
    void setStrikeOut(bool on);
    void setPointSize(std::uint16_t points);
    // Replaces the whole stored request (file readers, the font dialog); the face name is cut as above.
    void setLogFont(WLogFont font);
    void setColor(WColor color) { m_color = color; }

    // +2 points while below MAX_POINT_SIZE; −2 while above MIN_POINT_SIZE; otherwise nothing.
    void enlarge();
    void reduce();

    const WLogFont& logFont() const { return m_logFont; }
    WColor color() const { return m_color; }
    std::uint16_t pointSize() const { return m_pointSize; }
    std::uint32_t version() const { return m_version; }

    // The request a surface with `lpi` units per inch creates the font from: the stored LOGFONT with
    // height −((points × lpi + 36) / 72), truncating.
    WLogFont fontRequest(unsigned lpi) const;

    // Stored fields only (the version is a cache key, not state).
    friend bool operator==(const WTextFormat& a, const WTextFormat& b)
    {
        return a.m_logFont == b.m_logFont && a.m_color == b.m_color && a.m_pointSize == b.m_pointSize;
    }

private:
    void changed() { ++m_version; }

    WLogFont m_logFont;
    WColor m_color = COLOR_BLACK;
    std::uint16_t m_pointSize = DEFAULT_POINT_SIZE;
    std::uint32_t m_version = 0;
};
