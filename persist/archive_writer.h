#pragma once
#include "archive_failure.h"
#include "archive_tags.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

class ByteSink;
struct ArchiveClass;

// The store side of the object archive: little-endian values, length-prefixed strings and object
// references that write each object's data once, numbered by one index counter shared by class
// records and objects. Indices up to 0x7FFE are tag words; later ones, and counts from 0xFFFF on,
// are escaped with a double word, so a chart within those limits is written as it always was.
// Bytes pass to the sink 512 at a time. A failure is sticky: every later put does nothing, and
// finish() reports the first failure.
class ArchiveWriter {
public:
    explicit ArchiveWriter(ByteSink& sink);
    ArchiveWriter(const ArchiveWriter&) = delete;
    ArchiveWriter& operator=(const ArchiveWriter&) = delete;

    void putByte(std::uint8_t value);
    void putWord(std::uint16_t value);
    void putDword(std::uint32_t value);
    // 0 to 254 bytes: one length byte; 255 to 65535: 0xFF and a word length. Longer strings do not
    // fit the format and fail with Generic rather than being cut.
    void putString(std::string_view text);
    // A count (of a collection's items, of a layout's uses): a word below 0xFFFF, else 0xFFFF and a
    // double word; more than 0xFFFFFFFF fails with Generic.
    void putCount(std::size_t count);

    void putNull() { putWord(0); }
    // A reference to an object that others may refer to again. The first time (object, class) is
    // seen the class record (or the class's index) and a new index are written and writeData(*this)
    // writes the object's data; later calls write only the index.
    template <class WriteData>
    void putObject(const void* object, const ArchiveClass& cls, WriteData&& writeData)
    {
        if (beginObject(object, cls))
            std::forward<WriteData>(writeData)(*this);
    }
    // A new object nobody refers to again (a value embedded in another object): it takes an index
    // like any new object but is not remembered.
    template <class WriteData>
    void putEmbedded(const ArchiveClass& cls, WriteData&& writeData)
    {
        if (beginObject(nullptr, cls))
            std::forward<WriteData>(writeData)(*this);
    }

    void fail(ArchiveFailure failure);
    bool failed() const { return m_failure.has_value(); }
    // Number of class records and objects written so far.
    std::uint32_t indexCount() const { return m_count; }
    // Passes the buffered bytes to the sink; answers the first failure, if any.
    [[nodiscard]] std::optional<ArchiveFailure> finish();

private:
    struct ObjectKey {
        const void* object;
        const ArchiveClass* cls;
        friend bool operator==(const ObjectKey&, const ObjectKey&) = default;
    };
    struct ObjectKeyHash {
        std::size_t operator()(const ObjectKey& key) const;
    };

    // Writes the reference; true when the object is new and its data must follow.
    bool beginObject(const void* object, const ArchiveClass& cls);
    bool takeIndex(std::uint32_t& index);
    // The tag of a reference to the object with this index, or of a new object of its class.
    void putIndexTag(std::uint32_t index, TagIndex kind);
    void putBytes(const std::uint8_t* data, std::size_t n);
    void flush();

    ByteSink& m_sink;
    std::array<std::uint8_t, 512> m_buffer{};
    std::size_t m_used = 0;
    std::optional<ArchiveFailure> m_failure;
    std::uint32_t m_count = 0;
    std::unordered_map<const ArchiveClass*, std::uint32_t> m_classIndex;
    std::unordered_map<ObjectKey, std::uint32_t, ObjectKeyHash> m_objectIndex;
};
