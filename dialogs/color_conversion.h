#pragma once
#include "model/geometry.h"

#include <QColor>

// COLORREF values (red in the low byte) and QColor, for the choosers.
inline QColor ToQColor(WColor c)
{
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

inline WColor FromQColor(const QColor& c)
{
    return RGBColor(static_cast<unsigned>(c.red()), static_cast<unsigned>(c.green()),
                    static_cast<unsigned>(c.blue()));
}
