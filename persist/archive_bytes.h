#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// Where an archive's bytes go. write() takes all of data or fails.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    [[nodiscard]] virtual bool write(std::span<const std::uint8_t> data) = 0;
};

// Where an archive's bytes come from. The size is known before reading starts (regular files and
// memory only), so readers can check every announced count and length against what remains.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    virtual std::uint64_t size() const = 0;
    // Fills data from the current position; answers the number of bytes read, less than asked only
    // at the end or on an error.
    virtual std::size_t read(std::span<std::uint8_t> data) = 0;
};

class MemorySink final : public ByteSink {
public:
    [[nodiscard]] bool write(std::span<const std::uint8_t> data) override;
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
};

// Counts and discards: for a trial write that finds out whether a transfer would succeed.
class NullSink final : public ByteSink {
public:
    [[nodiscard]] bool write(std::span<const std::uint8_t> data) override;
    std::uint64_t written() const { return m_written; }

private:
    std::uint64_t m_written = 0;
};

// Reads a borrowed block of memory, which must outlive the source.
class MemorySource final : public ByteSource {
public:
    explicit MemorySource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}
    std::uint64_t size() const override { return m_bytes.size(); }
    std::size_t read(std::span<std::uint8_t> data) override;

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
};
