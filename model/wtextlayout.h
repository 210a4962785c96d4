#pragma once
#include "wmeasurement.h"
#include "wtextformat.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// m_options bits.
inline constexpr std::uint16_t TL_ALIGN_MASK = 0x00C0; // 0 left, 1 centre, 2 right (>> TL_ALIGN_SHIFT)
inline constexpr unsigned TL_ALIGN_SHIFT = 6;
inline constexpr std::uint16_t TL_AUTO_WIDTH = 0x0100;
inline constexpr std::uint16_t TL_SHOW_PREFIX_EMPTY = 0x0200;
inline constexpr std::uint16_t TL_SHOW_SUFFIX_EMPTY = 0x0400;
inline constexpr std::uint16_t TL_TRUNCATE_START = 0x0800;
inline constexpr std::uint16_t TL_MARK_TRUNCATED = 0x1000;
// Bit 4 is set in every new field's options and means nothing; kept so files round-trip.
inline constexpr std::uint16_t TL_DEFAULT_OPTIONS = 0x0110;

// Field kinds (m_fieldKind): which list of display styles applies.
inline constexpr std::uint8_t FK_OUTLINE = 0;
inline constexpr std::uint8_t FK_COUNTER = 1;
inline constexpr std::uint8_t FK_TEXT = 20;
inline constexpr std::uint8_t FK_DATE = 21;

// Parts of a manual field width, indices into m_widths.
inline constexpr std::size_t TW_BEFORE = 0;
inline constexpr std::size_t TW_TEXT = 1;
inline constexpr std::size_t TW_AFTER = 2;

// How one field is placed within one layout: width, alignment, prefix and suffix, display style,
// and its text style (owned, created on first use). Measuring (m_ascent, m_descent) is done by
// the positioning code with a surface.
class WTextLayout {
public:
    static constexpr std::uint8_t MAX_SPACES = 99;
    static constexpr std::uint16_t MAX_CHARS = 999;

    explicit WTextLayout(std::uint8_t fieldKind = FK_TEXT) : m_fieldKind(fieldKind) {}
    // Copies every stored field and makes its own copy of the text style.
    WTextLayout(const WTextLayout& other);
    WTextLayout& operator=(const WTextLayout& other);
    WTextLayout(WTextLayout&&) noexcept = default;
    WTextLayout& operator=(WTextLayout&&) noexcept = default;
    ~WTextLayout() = default;

    // The field's text style, created with the defaults on first use.
    WTextFormat& format();
    // The style when one exists, else null (readers and writers that must not create one).
    const WTextFormat* formatIfAny() const { return m_format.get(); }
    void setFormat(std::unique_ptr<WTextFormat> format) { m_format = std::move(format); }

    // Stored.
    std::array<WMeasurement, 3> m_widths{WMeasurement(127), WMeasurement(1270), WMeasurement(127)};
    std::uint16_t m_options = TL_DEFAULT_OPTIONS;
    std::uint8_t m_spaces = 1;     // 0..MAX_SPACES
    std::uint8_t m_formatCode = 0; // 0 = the preference default for the kind
    std::uint8_t m_fieldKind = FK_TEXT;
    std::uint16_t m_maxChars = 0; // 0..MAX_CHARS, 0 = no limit
    std::string m_prefix;
    std::string m_suffix;

    // Computed by measuring, never stored.
    std::uint16_t m_ascent = 0; // ascent + external leading
    std::uint16_t m_descent = 0;

private:
    std::unique_ptr<WTextFormat> m_format;
};
