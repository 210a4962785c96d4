/*
 * Serves a chart to the clipboard and reads pastes back. ChartMimeData stores its text forms at
 * once; a request for a picture form goes through retrieveData to picture, which renders it once
 * and keeps the bytes, while formats lists what is kept or can still be rendered. ChartClipboard
 * refreshes its paste flag on dataChanged and fetches the bytes only when asked. The last two
 * functions deal with size: one rewrites a metafile header's scale and checksum, the other picks a
 * PNG resolution within the limits.
 */
#include "platform/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t PLACEABLE_HEADER = 22;
constexpr std::size_t UNITS_PER_INCH_AT = 14;
constexpr std::size_t CHECKSUM_AT = 20;

// Words are stored low byte first: E8 03 reads as 1000. Nothing checks the range, so at + 1 must
// lie inside the file.
int get16(const std::vector<std::uint8_t>& file, std::size_t at)
{
    return file[at] | (file[at + 1] << 8);
}

void put16(std::vector<std::uint8_t>& file, std::size_t at, int value)
{
    file[at] = static_cast<std::uint8_t>(value & 0xFF);
    file[at + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// Corner coordinates can be negative: the word 0xFFFF becomes -1.
std::int16_t signed16(int word)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(word));
}

// The enumerators count from 0, so the value is the form's slot in m_rendered.
std::size_t indexOf(PictureForm form)
{
    return static_cast<std::size_t>(form);
}

std::optional<PictureForm> pictureFormOf(const QString& mimeType)
{
    for (const PictureForm form : PICTURE_FORMS) {
        if (mimeType == QLatin1String(MimeTypeOf(form)))
            return form;
    }
    return std::nullopt;
}

} // namespace

const char* MimeTypeOf(PictureForm form)
{
    switch (form) {
    case PictureForm::Wmf:
        return MIME_WMF;
    case PictureForm::Svg:
        return MIME_SVG;
    case PictureForm::Png:
        return MIME_PNG;
    }
    return MIME_PNG;
}

ChartMimeData::ChartMimeData(const QByteArray& outline, const std::optional<QByteArray>& text,
                             std::unique_ptr<PictureSource> picture)
    : m_picture(std::move(picture))
{
    setData(MIME_OUTLINE, outline);
    if (text)
        setData(MIME_TEXT, *text);
}

ChartMimeData::~ChartMimeData() = default;

QStringList ChartMimeData::formats() const
{
    QStringList list = QMimeData::formats();
    const bool available = m_picture && m_picture->isAvailable();
    for (const PictureForm form : PICTURE_FORMS) {
        // A rendered form is offered while it holds bytes, one still to render while it can be.
        const std::optional<QByteArray>& rendered = m_rendered[indexOf(form)];
        if (rendered ? !rendered->isEmpty() : available)
            list.append(QString::fromLatin1(MimeTypeOf(form)));
    }
    return list;
}

bool ChartMimeData::hasFormat(const QString& mimeType) const
{
    return formats().contains(mimeType);
}

std::optional<QByteArray> ChartMimeData::picture(PictureForm form) const
{
    std::optional<QByteArray>& rendered = m_rendered[indexOf(form)];
    if (!rendered && m_picture && m_picture->isAvailable()) {
        // An empty result is kept too, so a form that could not be made is not tried again.
        rendered = m_picture->render(form);
        ++m_renderedCount;
    }
    return rendered;
}

void ChartMimeData::freezePicture()
{
    if (m_picture && m_picture->isAvailable()) {
        for (const PictureForm form : PICTURE_FORMS)
            picture(form);
    }
    // From here on picture() can only return kept bytes, and a form never rendered is no longer
    // offered.
    m_picture.reset();
}

QVariant ChartMimeData::retrieveData(const QString& mimeType, QMetaType type) const
{
    if (const std::optional<PictureForm> form = pictureFormOf(mimeType)) {
        const std::optional<QByteArray> bytes = picture(*form);
        return bytes ? QVariant(*bytes) : QVariant();
    }
    return QMimeData::retrieveData(mimeType, type);
}

std::optional<PasteData> ReadPasteData(const QMimeData* data)
{
    if (!data)
        return std::nullopt;
    if (data->hasFormat(MIME_OUTLINE))
        return PasteData{data->data(MIME_OUTLINE).toStdString(), true};
    for (const char* type : {MIME_TEXT, MIME_TEXT_UTF8}) {
        if (data->hasFormat(type))
            return PasteData{data->data(type).toStdString(), false};
    }
    return std::nullopt;
}

bool CanPaste(const QMimeData* data)
{
    return data &&
           (data->hasFormat(MIME_OUTLINE) || data->hasFormat(MIME_TEXT) || data->hasFormat(MIME_TEXT_UTF8));
}

std::unique_ptr<ChartClipboard> ChartClipboard::open()
{
    if (!QGuiApplication::clipboard())
        return nullptr;
    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<ChartClipboard> clipboard(new ChartClipboard());
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, clipboard.get(), &ChartClipboard::follow);
    // No signal announces what the clipboard already holds, so the flag is read once here.
    clipboard->follow();
    return clipboard;
}

ChartClipboard::ChartClipboard() = default;

void ChartClipboard::follow()
{
    // Set before the signal, so that a slot asking canPaste() sees the new state.
    m_canPaste = CanPaste(QGuiApplication::clipboard()->mimeData());
    emit changed();
}

std::optional<PasteData> ChartClipboard::pasteData() const
{
    return ReadPasteData(QGuiApplication::clipboard()->mimeData());
}

void ChartClipboard::setData(ChartMimeData* data)
{
    // Recorded first because setMimeData can emit dataChanged before it returns, and a slot may
    // then ask for ownData(). The QPointer turns null by itself when the clipboard deletes the
    // data.
    m_own = data;
    QGuiApplication::clipboard()->setMimeData(data);
}

void SetPlaceableExtent(std::vector<std::uint8_t>& file, WSize extent)
{
    // A positive extent also keeps the division below from dividing by zero.
    if (file.size() < PLACEABLE_HEADER || extent.cx <= 0 || extent.cy <= 0)
        return;
    // The side with more units sets the scale, so rounding costs the least.
    const std::int64_t width = signed16(get16(file, 10)) - std::int64_t{signed16(get16(file, 6))};
    const std::int64_t height = signed16(get16(file, 12)) - std::int64_t{signed16(get16(file, 8))};
    const bool byWidth = width >= height;
    const std::int64_t units = byWidth ? width : height;
    const std::int64_t himetric = byWidth ? extent.cx : extent.cy;
    if (units <= 0)
        return;
    // Units per inch, rounded to nearest and held to what an unsigned word can store. 2000 units
    // across 5080 hundredths of a millimetre (2 inches) give (5080000 + 2540) / 5080 = 1000.
    const std::int64_t unitsPerInch =
        std::clamp<std::int64_t>((units * 2540 + himetric / 2) / himetric, 1, 0xFFFF);
    put16(file, UNITS_PER_INCH_AT, int(unitsPerInch));
    // The checksum is the XOR of the ten words before it. They include the scale just written, so
    // this must come after it.
    int checksum = 0;
    for (std::size_t at = 0; at < CHECKSUM_AT; at += 2)
        checksum ^= get16(file, at);
    put16(file, CHECKSUM_AT, checksum);
}

std::optional<int> ClipboardPngDpi(WSize picture, int lpi)
{
    const std::int64_t units = std::max(1, lpi);
    // As the PNG form sizes its image: the sides at dpi, rounded, plus the edge pixel.
    const auto fits = [&](std::int64_t dpi) {
        const auto side = [&](int u) { return std::max<std::int64_t>(1, (u * dpi + units / 2) / units) + 1; };
        const std::int64_t w = side(std::max(0, picture.cx));
        const std::int64_t h = side(std::max(0, picture.cy));
        return w <= PNG_MAX_SIDE && h <= PNG_MAX_SIDE && w * h <= PNG_MAX_PIXELS;
    };
    // For 14400 x 7200 at 1440 lpi, k = 1 gives a side of 14401, too long; k = 2 gives 7201 x
    // 3601, too many pixels; k = 3 gives 4801 x 2401, which fits, so the result is 480. The loop
    // ends once k exceeds units.
    for (std::int64_t k = 1; units / k >= 1; ++k) {
        if (fits(units / k))
            return int(units / k);
    }
    return std::nullopt;
}
