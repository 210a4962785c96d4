#pragma once
#include <QCache>
#include <QImage>
#include <QRect>

#include <functional>

class QPainter;

// A cached picture of the chart at one zoom, kept as square tiles in the chart's own device
// coordinates (logical (0, 0) at device (0, 0)), so that scrolling, the current-box frame and the
// selection marks are drawn from it without rendering the chart again. Tiles are rendered the first
// time they are needed; the least recently used ones are dropped beyond the cap. clear() forgets all
// of them: after a recalculation, a zoom or a change of colours.
//
// Tiles hold device pixels at the screen's device pixel ratio: a tile of s × s device-independent
// pixels is an image of s × ratio pixels a side, so a one-pixel line stays one device pixel wide and
// text is rasterised at the screen's density. Coordinates stay device-independent pixels throughout.
class ChartPicture {
public:
    // Fills one tile. `tile` is the tile's rectangle in chart device coordinates; the painter is
    // set up on the tile's image with (0, 0) at the tile's top-left.
    using Renderer = std::function<void(QPainter& painter, const QRect& tile)>;

    static constexpr int TILE_SIZE = 256;
    static constexpr int MAX_TILES = 192; // about 48 MB of 32-bit pixels

    explicit ChartPicture(int tileSize = TILE_SIZE, int maxTiles = MAX_TILES);

    void clear() { m_tiles.clear(); }
    // The device pixel ratio tiles are rendered at (1 at first); a change forgets every tile.
    void setDevicePixelRatio(qreal ratio);
    qreal devicePixelRatio() const { return m_ratio; }
    // Draws the part `chartRect` (chart device coordinates) of the picture with its top-left at
    // chartRect.topLeft() - shift on the painter, rendering missing tiles.
    void draw(QPainter& painter, const QRect& chartRect, QPoint shift, const Renderer& render);

    int tileSize() const { return m_tileSize; }
    int cachedTiles() const { return m_tiles.count(); }
    // Tiles rendered since construction: tells tests and benchmarks what was re-rendered.
    long long renderedTiles() const { return m_rendered; }

private:
    static qint64 key(int tx, int ty) { return (static_cast<qint64>(tx) << 32) ^ static_cast<quint32>(ty); }

    int m_tileSize;
    qreal m_ratio = 1;
    QCache<qint64, QImage> m_tiles;
    long long m_rendered = 0;
};
