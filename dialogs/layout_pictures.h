#pragma once
#include <QIcon>
#include <QSize>

#include <cstdint>

class WLayout;

// The pictures of the layout forms' picture lists, drawn by the chart's own engine and renderer so
// that each one shows the effect of its value: a box in each shape and shadow, and a parent with
// three subordinates in each connection style and child alignment.
namespace layout_pictures {
inline constexpr QSize SHAPE_CELL{23, 17};
inline constexpr QSize STYLE_CELL{37, 22};
inline constexpr QSize ALIGN_CELL{22, 22};
inline constexpr int SHAPE_ITEM_HEIGHT = 23;
inline constexpr int STYLE_ITEM_HEIGHT = 28;

// A single box of shape bits `shape` and shadow byte `shadow`.
QIcon box(std::uint16_t shape, std::uint8_t shadow);
// A parent with three subordinates joined in connection style `style` (child alignment included).
QIcon subordinates(std::uint32_t style, QSize cell);
} // namespace layout_pictures
