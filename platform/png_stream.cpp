#include "platform/png_stream.h"

#include "persist/archive_bytes.h"

#include <png.h>

#include <climits>
#include <cmath>
#include <csetjmp>
#include <span>

// libpng reports errors by a long jump back to the setjmp of the call that failed. Every call into
// libpng therefore goes through one of the plain functions below, whose frames hold nothing with a
// destructor for the jump to skip.
struct PngStream::Png {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ByteSink* sink = nullptr;
};

namespace {

void writeData(png_structp png, png_bytep data, png_size_t length)
{
    auto* sink = static_cast<ByteSink*>(png_get_io_ptr(png));
    if (!sink->write(std::span(static_cast<const std::uint8_t*>(data), length)))
        png_error(png, "the file could not be written");
}

void flushData(png_structp) {}

// Quiet: failures travel as results, not as text on stderr.
void reportError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void reportWarning(png_structp, png_const_charp) {}

bool startImage(png_structp png, png_infop info, int width, int height, int dpi)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    // libpng refuses images wider or taller than a million pixels unless told otherwise.
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    const auto perMetre = png_uint_32(std::lround(dpi / 0.0254));
    png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
    // Charts are mostly white: the fastest zlib level compresses them nearly as well as the default.
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    png_set_bgr(png);                         // memory order of a 32-bit pixel is blue, green, red
    png_set_filler(png, 0, PNG_FILLER_AFTER); // and the unused fourth byte is dropped
    return true;
}

bool putRows(png_structp png, png_bytepp rows, int count)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_rows(png, rows, png_uint_32(count));
    return true;
}

bool endImage(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_write_end(png, info);
    return true;
}

} // namespace

PngStream::PngStream(ByteSink& sink, int width, int height, int dpi)
    : m_png(std::make_unique<Png>()), m_height(height)
{
    m_png->sink = &sink;
    m_png->png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, reportError, reportWarning);
    if (m_png->png)
        m_png->info = png_create_info_struct(m_png->png);
    m_failed = !m_png->info || width < 1 || height < 1;
    if (m_failed)
        return;
    png_set_write_fn(m_png->png, m_png->sink, writeData, flushData);
    m_failed = !startImage(m_png->png, m_png->info, width, height, dpi);
}

PngStream::~PngStream()
{
    png_destroy_write_struct(&m_png->png, &m_png->info);
}

bool PngStream::writeRows(const std::uint8_t* const* rows, int count)
{
    if (m_failed || count < 0 || count > m_height - m_written) {
        m_failed = true;
        return false;
    }
    // libpng only reads the rows; its interface is older than const.
    m_failed = !putRows(m_png->png, const_cast<png_bytepp>(rows), count);
    m_written += count;
    return !m_failed;
}

bool PngStream::finish()
{
    if (m_failed || m_written != m_height) {
        m_failed = true;
        return false;
    }
    m_failed = !endImage(m_png->png, m_png->info);
    return !m_failed;
}
