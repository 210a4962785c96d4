/*
 * Gives each copied field layout its own text style, and creates a missing style on request.
 */
#include "wtextlayout.h"

WTextLayout::WTextLayout(const WTextLayout& other)
    : m_widths(other.m_widths), m_options(other.m_options), m_spaces(other.m_spaces),
      m_formatCode(other.m_formatCode), m_fieldKind(other.m_fieldKind), m_maxChars(other.m_maxChars),
      m_prefix(other.m_prefix), m_suffix(other.m_suffix), m_ascent(other.m_ascent),
      m_descent(other.m_descent),
      m_format(other.m_format ? std::make_unique<WTextFormat>(*other.m_format) : nullptr)
{
}

WTextLayout& WTextLayout::operator=(const WTextLayout& other)
{
    if (this != &other) {
        // The copy is made first, so a failed allocation leaves this object unchanged; the move
        // that follows cannot throw.
        WTextLayout copy(other);
        *this = std::move(copy);
    }
    return *this;
}

WTextFormat& WTextLayout::format()
{
    if (!m_format)
        m_format = std::make_unique<WTextFormat>();
    return *m_format;
}
