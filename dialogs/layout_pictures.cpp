#include "dialogs/layout_pictures.h"

#include "dialogs/layout_sample.h"

#include "model/wlayout.h"
#include "platform/qt_surface.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {
// Pictures are drawn at a scale where a box of the minimum size below fills most of a shape cell.
constexpr int PICTURE_LPI = 96;

WLayout plainLayout()
{
    WLayout layout;
    layout.m_measures.fill(WMeasurement(0));
    layout.m_measures[M_SUB_DISTANCE] = WMeasurement(400);
    layout.m_measures[M_SUB_HGAP] = WMeasurement(300);
    layout.m_measures[M_SUB_VGAP] = WMeasurement(200);
    layout.m_measures[M_OFFSET] = WMeasurement(300);
    layout.m_measures[M_VSTEM] = WMeasurement(200);
    layout.m_measures[M_HSTEM] = WMeasurement(200);
    layout.m_sizeFlags = 0; // the minimum size below is the box
    layout.m_measures[M_MIN_WIDTH] = WMeasurement(420);
    layout.m_measures[M_MIN_HEIGHT] = WMeasurement(320);
    return layout;
}

QIcon draw(WLayout& layout, QSize cell, bool withSubordinates)
{
    QImage image(cell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        const RenderContext context{PICTURE_LPI, DrawMode::Normal, {}};
        const std::vector<std::string> names =
            withSubordinates ? std::vector<std::string>{""} : std::vector<std::string>{};
        LayoutSample sample(LayoutFormKind::Box, layout, names, context, COLOR_WHITE);
        QtSurface measuring(PICTURE_LPI);
        sample.update(measuring);
        QPainter painter(&image);
        QtSurface surface(painter, SurfaceKind::Window, PICTURE_LPI);
        sample.draw(surface, WRect{1, 1, cell.width() - 1, cell.height() - 1});
    }
    return QIcon(QPixmap::fromImage(image));
}
} // namespace

QIcon layout_pictures::box(std::uint16_t shape, std::uint8_t shadow)
{
    WLayout layout = plainLayout();
    layout.m_shape = shape;
    layout.m_shadow = shadow;
    return draw(layout, SHAPE_CELL, false);
}

QIcon layout_pictures::subordinates(std::uint32_t style, QSize cell)
{
    WLayout layout = plainLayout();
    layout.m_connectStyle = style;
    return draw(layout, cell, true);
}
