/*
 * Implements the in-memory ends of an archive: collecting, counting or supplying bytes.
 */
#include "archive_bytes.h"

#include <algorithm>

bool MemorySink::write(std::span<const std::uint8_t> data)
{
    m_bytes.insert(m_bytes.end(), data.begin(), data.end());
    return true;
}

bool NullSink::write(std::span<const std::uint8_t> data)
{
    m_written += data.size();
    return true;
}

std::size_t MemorySource::read(std::span<std::uint8_t> data)
{
    // Never more than what is left: at position 8 of 10, a request for 5 reads 2.
    const std::size_t n = std::min(data.size(), m_bytes.size() - m_position);
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(m_position), n, data.begin());
    m_position += n;
    return n;
}
