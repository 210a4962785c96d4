#pragma once
#include <cstdint>

// Reference tags of the object archive (a word before every object reference).
inline constexpr std::uint16_t ARCHIVE_NULL_TAG = 0x0000;
inline constexpr std::uint16_t ARCHIVE_CLASS_TAG = 0x8000;     // | class index: new object of a known class
inline constexpr std::uint16_t ARCHIVE_NEW_CLASS_TAG = 0xFFFF; // class record, then a new object
// A string of this length or more is written as this byte followed by a word length.
inline constexpr std::uint8_t ARCHIVE_LONG_STRING = 0xFF;
// Class names in class records are shorter than this.
inline constexpr std::uint16_t ARCHIVE_MAX_CLASS_NAME = 64;
