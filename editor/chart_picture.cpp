/*
 * Draws a part of the chart from square tiles, rendering those the cache lacks and copying the
 * overlap of each tile with the requested part. Tile numbers and positions count
 * device-independent pixels; only the image size and the source rectangle are scaled by the ratio.
 */
#include "editor/chart_picture.h"

#include <QPainter>
#include <QtMath>

namespace {
// Floor division, so that tiles left of and above the chart's origin are numbered -1, -2, ...
int floorDiv(int v, int d)
{
    // With d = 256, -1 gives -1 and -257 gives -2, where plain division would give 0 and -1.
    return v >= 0 ? v / d : -((-v + d - 1) / d);
}
} // namespace

ChartPicture::ChartPicture(int tileSize, int maxTiles) : m_tileSize(tileSize), m_tiles(maxTiles) {}

void ChartPicture::setDevicePixelRatio(qreal ratio)
{
    if (ratio <= 0 || ratio == m_ratio)
        return;
    m_ratio = ratio;
    // The cached images were sized for the old ratio.
    m_tiles.clear();
}

void ChartPicture::draw(QPainter& painter, const QRect& chartRect, QPoint shift, const Renderer& render)
{
    if (chartRect.isEmpty())
        return;
    const int s = m_tileSize;
    const int firstX = floorDiv(chartRect.left(), s);
    const int lastX = floorDiv(chartRect.right(), s);
    const int firstY = floorDiv(chartRect.top(), s);
    const int lastY = floorDiv(chartRect.bottom(), s);
    for (int ty = firstY; ty <= lastY; ++ty) {
        for (int tx = firstX; tx <= lastX; ++tx) {
            const QRect tile(tx * s, ty * s, s, s);
            QImage* image = m_tiles.object(key(tx, ty));
            if (!image) {
                const int pixels = qCeil(s * m_ratio);
                image = new QImage(pixels, pixels, QImage::Format_RGB32);
                image->setDevicePixelRatio(m_ratio);
                QPainter tilePainter(image);
                render(tilePainter, tile);
                // The painter must release the image before the cache may delete it.
                tilePainter.end();
                ++m_rendered;
                // The cache takes ownership and deletes an image it refuses, so the pointer has to
                // be looked up again.
                m_tiles.insert(key(tx, ty), image);
                image = m_tiles.object(key(tx, ty));
                if (!image)
                    continue; // the cache refused it (cap of 0)
            }
            const QRect part = tile.intersected(chartRect);
            // The source rectangle is in the image's own pixels.
            const QRect source = part.translated(-tile.topLeft());
            const QRectF sourcePixels(source.x() * m_ratio, source.y() * m_ratio, source.width() * m_ratio,
                                      source.height() * m_ratio);
            painter.drawImage(QRectF(part.topLeft() - shift, part.size()), *image, sourcePixels);
        }
    }
}
