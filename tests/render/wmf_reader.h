/*
 * Turns the bytes of a placeable metafile into bounds, scale, object count and a record list that
 * tests can search. Words are assembled low byte first. The checks use EXPECT, so a wrong header
 * marks the test as failed while reading goes on; a read past the end throws from at().
 */
#pragma once
// Reads back the files WmfSurface writes: the placeable header, the metafile header and the records
// as 16-bit words, checking the lengths the headers state.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

struct WmfRecord {
    std::uint16_t function = 0;
    std::vector<std::int16_t> words;
};

struct WmfFile {
    std::int16_t bounds[4] = {};
    std::uint16_t unitsPerInch = 0;
    std::uint16_t objects = 0;
    std::vector<WmfRecord> records; // the end record included

    static std::uint16_t u16(const std::vector<std::uint8_t>& b, std::size_t at)
    {
        return std::uint16_t(b.at(at) | (b.at(at + 1) << 8));
    }
    static std::uint32_t u32(const std::vector<std::uint8_t>& b, std::size_t at)
    {
        return u16(b, at) | (std::uint32_t(u16(b, at + 2)) << 16);
    }

    static WmfFile read(const std::vector<std::uint8_t>& b)
    {
        WmfFile f;
        EXPECT_EQ(u32(b, 0), 0x9AC6CDD7u);
        // XOR of the ten words at bytes 0 to 18; the stored sum at 20 is compared with it, not
        // included.
        std::uint16_t checksum = 0;
        for (std::size_t i = 0; i < 20; i += 2)
            checksum ^= u16(b, i);
        EXPECT_EQ(u16(b, 20), checksum);
        for (int i = 0; i < 4; ++i)
            f.bounds[i] = std::int16_t(u16(b, 6 + 2 * std::size_t(i)));
        f.unitsPerInch = u16(b, 14);
        const std::size_t start = 22;
        EXPECT_EQ(u16(b, start + 2), 9);
        EXPECT_EQ(u16(b, start + 4), 0x0300);
        // The header counts 16-bit words and leaves out the 22-byte placeable part in front.
        EXPECT_EQ(std::size_t(u32(b, start + 6)) * 2, b.size() - start);
        f.objects = u16(b, start + 10);
        const std::uint32_t maxRecord = u32(b, start + 12);
        std::uint32_t largest = 0;
        for (std::size_t at = start + 18; at < b.size();) {
            const std::uint32_t size = u32(b, at);
            largest = std::max(largest, size);
            WmfRecord r;
            r.function = u16(b, at + 4);
            // A record's size counts its own three leading words, so size 5 leaves two parameters.
            for (std::size_t w = 3; w < size; ++w)
                r.words.push_back(std::int16_t(u16(b, at + 2 * w)));
            at += 2 * std::size_t(size);
            f.records.push_back(r);
        }
        EXPECT_EQ(maxRecord, largest);
        EXPECT_FALSE(f.records.empty());
        EXPECT_EQ(f.records.back().function, 0);
        return f;
    }
};
