#include "platform/qt_surface.h"

#include "platform/text_codec.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPrinter>

#include <algorithm>
#include <array>
#include <bitset>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

// std::lround of a summed width without the library call, which measuring pays twice a field: the
// nearest integer, halves away from zero. x - trunc(x) is exact, so its comparisons with one half
// are too.
int roundedWidth(double x)
{
    const auto whole = static_cast<long long>(x);
    const double part = x - static_cast<double>(whole);
    return static_cast<int>(part >= 0.5 ? whole + 1 : part <= -0.5 ? whole - 1 : whole);
}

} // namespace

// Chart text is Windows-1252 bytes drawn without kerning (see QFontFromLogFont), so a text's width is
// the sum of its characters' advances. The 256 advances of a font are read from QFontMetricsF once,
// on first use of each byte; measuring then costs one table look-up per byte instead of a shaping
// pass per text, which matters for a first recalculation that measures every box's texts.
struct QtSurface::Font {
    WLogFont request;
    QFont font;
    QFontMetrics metrics;
    QFontMetricsF metricsF;
    mutable std::array<double, 256> advances;
    mutable std::bitset<256> known;

    Font(const WLogFont& r, const QFont& f) : request(r), font(f), metrics(f), metricsF(f) {}

    double advance(char c) const
    {
        const auto byte = static_cast<unsigned char>(c);
        if (!known[byte]) {
            advances[byte] = metricsF.horizontalAdvance(FromWindows1252(std::string_view(&c, 1)));
            known[byte] = true;
        }
        return advances[byte];
    }

    // Summed left to right, rounded only at the end.
    double advanceSum(std::string_view text) const
    {
        double sum = 0;
        for (const char c : text)
            sum += advance(c);
        return sum;
    }

    int width(std::string_view text) const { return roundedWidth(advanceSum(text)); }
};

namespace {

QColor toQColor(WColor c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

QRectF toQRectF(const WRect& r)
{
    return QRectF(r.left, r.top, r.width(), r.height());
}

QRect toQRect(const WRect& r)
{
    return QRect(r.left, r.top, r.width(), r.height());
}

WRect fromQRect(const QRect& r)
{
    return r.isEmpty() ? WRect{} : WRect{r.left(), r.top(), r.x() + r.width(), r.y() + r.height()};
}

QRegion shapeRegion(const WRegion::Step& step)
{
    const QRect r = toQRect(step.rect);
    switch (step.shape) {
    case RegionShape::Rect:
        return QRegion(r);
    case RegionShape::Ellipse:
        return QRegion(r, QRegion::Ellipse);
    case RegionShape::RoundRect: {
        QPainterPath path;
        path.addRoundedRect(QRectF(r), step.corner.cx / 2.0, step.corner.cy / 2.0);
        return QRegion(path.toFillPolygon().toPolygon());
    }
    }
    return {};
}

QPainter::CompositionMode compositionMode(RasterOp op)
{
    switch (op) {
    case RasterOp::Copy:
        return QPainter::CompositionMode_SourceOver;
    case RasterOp::Invert:
        return QPainter::RasterOp_NotDestination;
    case RasterOp::Xor:
        return QPainter::RasterOp_SourceXorDestination;
    }
    return QPainter::CompositionMode_SourceOver;
}

DeviceCaps capsOf(const QPaintDevice& device, const QPainter& painter)
{
    DeviceCaps caps;
    caps.pixelsPerInchX = device.logicalDpiX();
    caps.pixelsPerInchY = device.logicalDpiY();
    caps.width = device.width();
    caps.height = device.height();
    caps.widthMm = device.widthMM();
    caps.heightMm = device.heightMM();
    caps.physicalWidth = caps.width;
    caps.physicalHeight = caps.height;
    if (const auto* printer = dynamic_cast<const QPrinter*>(&device)) {
        const QRectF paper = printer->paperRect(QPrinter::DevicePixel);
        const QRectF page = printer->pageRect(QPrinter::DevicePixel);
        caps.physicalWidth = qRound(paper.width());
        caps.physicalHeight = qRound(paper.height());
        caps.offsetX = qRound(page.left() - paper.left());
        caps.offsetY = qRound(page.top() - paper.top());
    }
    caps.rasterOps = painter.paintEngine() && painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
    return caps;
}

} // namespace

QFont QFontFromLogFont(const WLogFont& request)
{
    QFont font(FromWindows1252(request.faceName));
    font.setPixelSize(request.height == 0 ? 16 : std::abs(int(request.height)));
    font.setWeight(QFont::Weight(request.weight <= 0 ? 400 : std::min(int(request.weight), 1000)));
    font.setItalic(request.italic != 0);
    font.setUnderline(request.underline != 0);
    font.setStrikeOut(request.strikeOut != 0);
    // Texts are measured as the sum of their characters' advances; kerning would make the drawn
    // text differ from the measured width.
    font.setKerning(false);
    return font;
}

QtSurface::QtSurface(int lpi) : m_kind(SurfaceKind::Information), m_lpi(lpi)
{
    m_caps.pixelsPerInchX = lpi;
    m_caps.pixelsPerInchY = lpi;
    m_state.font = resolve(m_state.logFont);
}

QtSurface::QtSurface(QPainter& painter, SurfaceKind kind, int lpi)
    : m_painter(&painter), m_kind(kind), m_lpi(lpi)
{
    m_caps = capsOf(*painter.device(), painter);
    m_state.font = resolve(m_state.logFont);
    painter.setRenderHint(QPainter::Antialiasing, false);
    applyAll();
}

QtSurface::~QtSurface() = default;

const QtSurface::Font* QtSurface::resolve(const WLogFont& request)
{
    for (const auto& font : m_fonts) {
        if (font->request == request)
            return font.get();
    }
    const QFont font = QFontFromLogFont(request);
    m_fonts.push_back(std::make_unique<Font>(request, font));
    return m_fonts.back().get();
}

bool QtSurface::canDraw() const
{
    if (!m_painter)
        return false;
    return m_state.rasterOp == RasterOp::Copy || m_caps.rasterOps;
}

// Length of one device pixel in logical units (the larger axis), for cosmetic outlines.
double QtSurface::devicePixel() const
{
    const WMapping& m = m_state.effective;
    const double sx = std::abs(double(m.viewportExtent.cx) / m.windowExtent.cx);
    const double sy = std::abs(double(m.viewportExtent.cy) / m.windowExtent.cy);
    return 1.0 / std::max(std::min(sx, sy), 1e-9);
}

void QtSurface::applyTransform()
{
    if (!m_painter)
        return;
    const WMapping& m = m_state.effective;
    const double sx = double(m.viewportExtent.cx) / m.windowExtent.cx;
    const double sy = double(m.viewportExtent.cy) / m.windowExtent.cy;
    m_painter->setWorldTransform(QTransform(sx, 0, 0, sy, m.viewportOrigin.x - m.windowOrigin.x * sx,
                                            m.viewportOrigin.y - m.windowOrigin.y * sy));
}

void QtSurface::applyPen()
{
    if (!m_painter)
        return;
    const WPen& pen = m_state.pen;
    switch (pen.style) {
    case PenStyle::None:
        m_painter->setPen(Qt::NoPen);
        return;
    case PenStyle::Solid: {
        // Round ends and joins, so that thick connection lines meet without notches.
        QPen qpen(QBrush(toQColor(pen.colour)), std::max(pen.width, 0), Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin);
        qpen.setCosmetic(pen.width <= 0);
        m_painter->setPen(qpen);
        return;
    }
    case PenStyle::Dotted: {
        QPen qpen(QBrush(toQColor(pen.colour)), 0, Qt::DotLine, Qt::FlatCap, Qt::MiterJoin);
        qpen.setCosmetic(true);
        m_painter->setPen(qpen);
        return;
    }
    }
}

void QtSurface::applyBrush()
{
    if (!m_painter)
        return;
    switch (m_state.brush.style) {
    case BrushStyle::Solid:
        m_painter->setBrush(toQColor(m_state.brush.colour));
        return;
    case BrushStyle::Hollow:
        m_painter->setBrush(Qt::NoBrush);
        return;
    }
}

void QtSurface::applyAll()
{
    if (!m_painter)
        return;
    applyTransform();
    applyPen();
    applyBrush();
    m_painter->setFont(m_state.font->font);
    m_painter->setBackground(toQColor(m_state.backColour));
    m_painter->setBackgroundMode(m_state.backMode == BackMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    if (m_caps.rasterOps)
        m_painter->setCompositionMode(compositionMode(m_state.rasterOp));
    setClip(m_state.clip);
}

void QtSurface::setMapping(const WMapping& mapping)
{
    m_state.requested = mapping;
    m_state.effective = mapping.effective(m_caps.pixelsPerInchX, m_caps.pixelsPerInchY);
    applyTransform();
}

int QtSurface::save()
{
    m_saved.push_back(m_state);
    return int(m_saved.size());
}

void QtSurface::restore(int token)
{
    if (token < 1 || token > int(m_saved.size()))
        return;
    m_state = m_saved[token - 1];
    m_saved.resize(token - 1);
    applyAll();
}

WPen QtSurface::selectPen(const WPen& pen)
{
    const WPen previous = m_state.pen;
    m_state.pen = pen;
    applyPen();
    return previous;
}

WBrush QtSurface::selectBrush(const WBrush& brush)
{
    const WBrush previous = m_state.brush;
    m_state.brush = brush;
    applyBrush();
    return previous;
}

WLogFont QtSurface::selectFont(const WLogFont& font)
{
    WLogFont previous = m_state.logFont;
    setFont(font);
    return previous;
}

void QtSurface::setFont(const WLogFont& font)
{
    if (font == m_state.logFont)
        return;
    m_state.logFont = font;
    m_state.font = resolve(font);
    if (m_painter)
        m_painter->setFont(m_state.font->font);
}

void QtSurface::setBackColour(WColor colour)
{
    m_state.backColour = colour;
    if (m_painter)
        m_painter->setBackground(toQColor(colour));
}

void QtSurface::setBackMode(BackMode mode)
{
    m_state.backMode = mode;
    if (m_painter)
        m_painter->setBackgroundMode(mode == BackMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
}

void QtSurface::setRasterOp(RasterOp op)
{
    m_state.rasterOp = op;
    if (m_painter && m_caps.rasterOps)
        m_painter->setCompositionMode(compositionMode(op));
}

WColor QtSurface::nearestColour(WColor colour) const
{
    if (!m_painter || m_painter->device()->depth() >= 24)
        return colour;
    // A shallow device: let Qt quantise the colour as it would on the device.
    QImage pixel(1, 1, QImage::Format_RGB16);
    pixel.setPixelColor(0, 0, toQColor(colour));
    const QColor shown = pixel.pixelColor(0, 0);
    return RGBColor(unsigned(shown.red()), unsigned(shown.green()), unsigned(shown.blue()));
}

// Invert and exclusive-or touch every pixel of the outline and interior exactly once: a stroke
// drawn over a fill would invert their overlap twice, so both become one area first.
void QtSurface::drawShape(const QPainterPath& path)
{
    if (!canDraw())
        return;
    if (m_state.rasterOp == RasterOp::Copy) {
        m_painter->drawPath(path);
        return;
    }
    QPainterPath area;
    if (m_state.brush.style != BrushStyle::Hollow)
        area = path;
    if (m_state.pen.style != PenStyle::None) {
        QPainterPathStroker stroker;
        const bool cosmetic = m_state.pen.style == PenStyle::Dotted || m_state.pen.width <= 0;
        stroker.setWidth(cosmetic ? devicePixel() : m_state.pen.width);
        if (m_state.pen.style == PenStyle::Dotted)
            stroker.setDashPattern(Qt::DotLine);
        area = area.united(stroker.createStroke(path));
    }
    m_painter->fillPath(
        area, toQColor(m_state.pen.style != PenStyle::None ? m_state.pen.colour : m_state.brush.colour));
}

void QtSurface::rectangle(const WRect& r)
{
    // The raster engine draws a plain rectangle far faster than the same rectangle as a path; the
    // other raster operations need the path to build one area.
    if (m_state.rasterOp == RasterOp::Copy) {
        if (canDraw())
            m_painter->drawRect(toQRectF(r));
        return;
    }
    QPainterPath path;
    path.addRect(toQRectF(r));
    drawShape(path);
}

void QtSurface::ellipse(const WRect& r)
{
    QPainterPath path;
    path.addEllipse(toQRectF(r));
    drawShape(path);
}

void QtSurface::roundRect(const WRect& r, int cornerW, int cornerH)
{
    // The corner sizes are the corner ellipse's width and height; Qt takes its radii.
    QPainterPath path;
    path.addRoundedRect(toQRectF(r), cornerW / 2.0, cornerH / 2.0);
    drawShape(path);
}

void QtSurface::fillRect(const WRect& r, const WBrush& brush)
{
    if (!canDraw() || brush.style == BrushStyle::Hollow)
        return;
    m_painter->fillRect(toQRectF(r), toQColor(brush.colour));
}

void QtSurface::lineTo(WPoint p)
{
    if (canDraw() && m_state.pen.style != PenStyle::None)
        m_painter->drawLine(QPointF(m_state.position.x, m_state.position.y), QPointF(p.x, p.y));
    m_state.position = p;
}

void QtSurface::drawText(WPoint p, std::string_view text, const std::optional<WRect>& opaqueRect)
{
    if (!canDraw())
        return;
    const QString qtext = FromWindows1252(text);
    const QFontMetrics& metrics = m_state.font->metrics;
    const int width = m_state.font->width(text);
    int left = p.x;
    switch (m_state.align) {
    case TextAlign::Left:
        break;
    case TextAlign::Centre:
        left -= width / 2;
        break;
    case TextAlign::Right:
        left -= width;
        break;
    }
    if (opaqueRect)
        m_painter->fillRect(toQRectF(*opaqueRect), toQColor(m_state.backColour));
    else if (m_state.backMode == BackMode::Opaque)
        m_painter->fillRect(QRectF(left, p.y, width, metrics.ascent() + metrics.descent()),
                            toQColor(m_state.backColour));
    // The text colour is a pen of its own; the shape pen comes back afterwards.
    m_painter->setPen(toQColor(m_state.textColour));
    m_painter->setBackgroundMode(Qt::TransparentMode);
    m_painter->drawText(QPointF(left, p.y + metrics.ascent()), qtext);
    m_painter->setBackgroundMode(m_state.backMode == BackMode::Opaque ? Qt::OpaqueMode : Qt::TransparentMode);
    applyPen();
}

void QtSurface::textOut(WPoint p, std::string_view text)
{
    drawText(p, text, std::nullopt);
}

void QtSurface::textOutOpaque(WPoint p, const WRect& r, std::string_view text)
{
    drawText(p, text, r);
}

WSize QtSurface::textExtent(std::string_view text) const
{
    const QFontMetrics& metrics = m_state.font->metrics;
    return {m_state.font->width(text), metrics.ascent() + metrics.descent()};
}

WTextWidths QtSurface::textWidths(std::string_view text, int spaces) const
{
    // The spaces continue the text's sum, so the second width is exactly width(text + spaces).
    const Font& font = *m_state.font;
    const double sum = font.advanceSum(text);
    double spaced = sum;
    for (int i = 0; i < spaces; ++i)
        spaced += font.advance(' ');
    return {roundedWidth(sum), roundedWidth(spaced)};
}

WTextMetrics QtSurface::textMetrics() const
{
    const QFontMetrics& metrics = m_state.font->metrics;
    return {metrics.ascent(), metrics.descent(), std::max(metrics.leading(), 0)};
}

QRegion QtSurface::deviceRegion() const
{
    if (m_state.clip)
        return *m_state.clip;
    return QRegion(0, 0, m_caps.width, m_caps.height);
}

void QtSurface::setClip(std::optional<QRegion> clip)
{
    m_state.clip = std::move(clip);
    if (!m_painter)
        return;
    // A page is its own band: what lies beyond it belongs to the neighbouring poster pages and must
    // not show, also where the device itself would not cut it off (preview pages are recorded).
    const bool page = m_kind == SurfaceKind::Printer || m_kind == SurfaceKind::Preview;
    if (!m_state.clip && !page) {
        m_painter->setClipping(false);
        return;
    }
    // Qt maps a clip through the world transform; ours is in device pixels already.
    const QTransform transform = m_painter->worldTransform();
    const QRegion region = m_state.clip ? *m_state.clip : deviceRegion();
    if (m_kind == SurfaceKind::Preview) {
        // Preview pages are recorded, and the recording reads a clip region under whatever
        // transform it writes next: a path in the current logical coordinates keeps its place.
        QPainterPath path;
        path.addRegion(region);
        m_painter->setClipPath(transform.inverted().map(path));
        return;
    }
    m_painter->resetTransform();
    m_painter->setClipRegion(region);
    m_painter->setWorldTransform(transform);
}

void QtSurface::intersectClip(const WRect& r)
{
    setClip(deviceRegion().intersected(toQRect(logicalToDevice(r))));
}

void QtSurface::excludeClip(const WRect& r)
{
    setClip(deviceRegion().subtracted(toQRect(logicalToDevice(r))));
}

void QtSurface::selectClip(const WRegion& region)
{
    QRegion area;
    bool first = true;
    for (const WRegion::Step& step : region.steps()) {
        const QRegion shape = shapeRegion(step);
        if (first) {
            area = shape;
            first = false;
            continue;
        }
        switch (step.op) {
        case RegionOp::Union:
            area = area.united(shape);
            break;
        case RegionOp::Intersect:
            area = area.intersected(shape);
            break;
        case RegionOp::Difference:
            area = area.subtracted(shape);
            break;
        }
    }
    setClip(area);
}

WRect QtSurface::clipBox() const
{
    return m_state.effective.toLogical(fromQRect(deviceRegion().boundingRect()));
}

bool QtSurface::rectVisible(const WRect& r) const
{
    return deviceRegion().intersects(toQRect(logicalToDevice(r)));
}

bool QtSurface::startDocument(std::string_view)
{
    m_pagesStarted = 0;
    return true;
}

bool QtSurface::startPage()
{
    auto* printer = m_painter ? dynamic_cast<QPrinter*>(m_painter->device()) : nullptr;
    // The painter opened the first page when it began; every further page needs a new sheet.
    if (printer && m_pagesStarted++ > 0)
        return printer->newPage();
    return true;
}

bool QtSurface::endPage()
{
    return true;
}

bool QtSurface::endDocument()
{
    return true;
}

void QtSurface::abortDocument()
{
    if (auto* printer = m_painter ? dynamic_cast<QPrinter*>(m_painter->device()) : nullptr)
        printer->abort();
}
