// The cached chart picture at high-density device pixel ratios: a one-pixel line stays one device
// pixel wide and lands where an uncached drawing puts it.
#include "editor/chart_picture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

TEST(ChartPicture, TilesHoldDevicePixelsAtTheRatio)
{
    for (const qreal ratio : {1.0, 1.5, 2.0}) {
        SCOPED_TRACE(ratio);
        ChartPicture picture(64, 16);
        picture.setDevicePixelRatio(ratio);
        // A cosmetic vertical line at x = 70 (in the second tile column) on white.
        const auto render = [](QPainter& p, const QRect& tile) {
            p.fillRect(QRect(QPoint(0, 0), tile.size()), Qt::white);
            p.setPen(QPen(Qt::black, 0));
            p.drawLine(QPoint(70, 0) - tile.topLeft(), QPoint(70, 200) - tile.topLeft());
        };
        QImage screen(qRound(128 * ratio), qRound(32 * ratio), QImage::Format_RGB32);
        screen.setDevicePixelRatio(ratio);
        screen.fill(Qt::gray);
        QPainter painter(&screen);
        picture.draw(painter, QRect(0, 0, 128, 32), QPoint(0, 0), render);
        painter.end();
        int black = 0;
        int firstBlack = -1;
        for (int x = 0; x < screen.width(); ++x) {
            if (screen.pixel(x, 5) == qRgb(0, 0, 0)) {
                ++black;
                if (firstBlack < 0)
                    firstBlack = x;
            } else {
                EXPECT_EQ(screen.pixel(x, 5), qRgb(255, 255, 255)) << "column " << x << ": no grey seam";
            }
        }
        EXPECT_EQ(black, 1) << "one device pixel wide";
        EXPECT_EQ(firstBlack, qFloor(70 * ratio));
    }
}
