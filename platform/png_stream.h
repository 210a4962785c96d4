#pragma once
#include <cstdint>
#include <memory>

class ByteSink;

// Writes a PNG image row by row through libpng, so that a picture of any height passes through
// memory one band at a time: the caller hands over rows as it draws them and the compressed bytes
// go to the sink as they come. Rows are 32-bit pixels as QImage::Format_RGB32 keeps them (blue,
// green, red, unused byte in memory order); the file is 8-bit RGB. A failure (of libpng or of the
// sink) is sticky: later calls do nothing and answer false.
class PngStream {
public:
    // width × height pixels (each at least 1) at dpi pixels per inch.
    PngStream(ByteSink& sink, int width, int height, int dpi);
    ~PngStream();
    PngStream(const PngStream&) = delete;
    PngStream& operator=(const PngStream&) = delete;

    // Writes `count` rows, rows[i] being the first byte of a row of width pixels.
    [[nodiscard]] bool writeRows(const std::uint8_t* const* rows, int count);
    // Ends the image once every row is written; false when rows are missing or anything failed.
    [[nodiscard]] bool finish();

private:
    struct Png;
    std::unique_ptr<Png> m_png;
    int m_height = 0;
    int m_written = 0;
    bool m_failed = false;
};
