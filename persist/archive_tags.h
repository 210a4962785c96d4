#pragma once
#include <cstdint>

// Reference tags of the object archive (a word before every object reference).
inline constexpr std::uint16_t ARCHIVE_NULL_TAG = 0x0000;
inline constexpr std::uint16_t ARCHIVE_CLASS_TAG = 0x8000;     // | class index: new object of a known class
inline constexpr std::uint16_t ARCHIVE_NEW_CLASS_TAG = 0xFFFF; // class record, then a new object
// Tags number indices up to this one; the counter goes on past it only through the escape.
inline constexpr std::uint16_t ARCHIVE_MAX_WORD_INDEX = 0x7FFE;
// Followed by a double word: an index past ARCHIVE_MAX_WORD_INDEX, with ARCHIVE_ESCAPED_NEW set for
// a new object of the class recorded with that index and clear for a reference to that object.
// Charts within the word indices never contain it, so they keep the bytes they always had.
inline constexpr std::uint16_t ARCHIVE_ESCAPE_TAG = 0x7FFF;
inline constexpr std::uint32_t ARCHIVE_ESCAPED_NEW = 0x80000000;
// What an index in a tag names: an object read earlier, or the class of a new object.
enum class TagIndex { Reference, NewObjectOfClass };
// The most class records and objects one archive can number.
inline constexpr std::uint32_t ARCHIVE_MAX_INDEX = 0x7FFFFFFF;
// A count of this value or more is written as this word followed by a double word count.
inline constexpr std::uint16_t ARCHIVE_LONG_COUNT = 0xFFFF;
// A string of this length or more is written as this byte followed by a word length.
inline constexpr std::uint8_t ARCHIVE_LONG_STRING = 0xFF;
// Class names in class records are shorter than this.
inline constexpr std::uint16_t ARCHIVE_MAX_CLASS_NAME = 64;
