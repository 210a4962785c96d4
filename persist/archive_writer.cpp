/*
 * Encodes values and object references into a buffer that is passed to the sink whenever it fills.
 * beginObject gives classes and objects consecutive numbers from one counter and writes either a
 * reference or the header of a new object; only when it returns true does the object's data
 * follow. The first failure stops further output, and finish must come last to send the buffered
 * rest and report the outcome.
 */
#include "archive_writer.h"

#include "archive_bytes.h"
#include "archive_class.h"
#include "archive_tags.h"

#include <algorithm>
#include <functional>

// Object and class together form the key, so one address written under two classes counts as two
// objects.
std::size_t ArchiveWriter::ObjectKeyHash::operator()(const ObjectKey& key) const
{
    return std::hash<const void*>()(key.object) * 31 + std::hash<const void*>()(key.cls);
}

ArchiveWriter::ArchiveWriter(ByteSink& sink) : m_sink(sink) {}

void ArchiveWriter::putByte(std::uint8_t value)
{
    putBytes(&value, 1);
}

void ArchiveWriter::putWord(std::uint16_t value)
{
    const std::uint8_t bytes[2] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)};
    putBytes(bytes, 2);
}

void ArchiveWriter::putDword(std::uint32_t value)
{
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16),
                                   static_cast<std::uint8_t>(value >> 24)};
    putBytes(bytes, 4);
}

void ArchiveWriter::putString(std::string_view text)
{
    if (text.size() > 0xFFFF) {
        fail(ArchiveFailure::Generic);
        return;
    }
    // Lengths up to 254 fit the single byte. 255 is the marker itself, so that length is written
    // as FF FF 00.
    if (text.size() < ARCHIVE_LONG_STRING) {
        putByte(static_cast<std::uint8_t>(text.size()));
    } else {
        putByte(ARCHIVE_LONG_STRING);
        putWord(static_cast<std::uint16_t>(text.size()));
    }
    putBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void ArchiveWriter::putCount(std::size_t count)
{
    if (count > 0xFFFFFFFF) {
        fail(ArchiveFailure::Generic);
        return;
    }
    // A count of exactly 65535 also takes the long form, because the reader would take the plain
    // word for the marker.
    if (count < ARCHIVE_LONG_COUNT) {
        putWord(static_cast<std::uint16_t>(count));
        return;
    }
    putWord(ARCHIVE_LONG_COUNT);
    putDword(static_cast<std::uint32_t>(count));
}

bool ArchiveWriter::takeIndex(std::uint32_t& index)
{
    if (m_count >= ARCHIVE_MAX_INDEX) {
        fail(ArchiveFailure::BadIndex);
        return false;
    }
    index = ++m_count;
    return true;
}

void ArchiveWriter::putIndexTag(std::uint32_t index, TagIndex kind)
{
    const bool newObject = kind == TagIndex::NewObjectOfClass;
    if (index <= ARCHIVE_MAX_WORD_INDEX) {
        // Index 3 gives 0x8003 for a new object and 0x0003 for a reference. The largest word index
        // gives 0xFFFE, which stays clear of the new-class tag.
        putWord(static_cast<std::uint16_t>(newObject ? ARCHIVE_CLASS_TAG | index : index));
        return;
    }
    putWord(ARCHIVE_ESCAPE_TAG);
    putDword(newObject ? ARCHIVE_ESCAPED_NEW | index : index);
}

bool ArchiveWriter::beginObject(const void* object, const ArchiveClass& cls)
{
    if (failed())
        return false;
    // A null address has no identity: it is neither looked up nor remembered, so each such call
    // writes a new object.
    if (object != nullptr) {
        const auto known = m_objectIndex.find({object, &cls});
        if (known != m_objectIndex.end()) {
            putIndexTag(known->second, TagIndex::Reference);
            return false;
        }
    }
    const auto recorded = m_classIndex.find(&cls);
    if (recorded != m_classIndex.end()) {
        putIndexTag(recorded->second, TagIndex::NewObjectOfClass);
    } else {
        std::uint32_t classIndex = 0;
        if (!takeIndex(classIndex))
            return false;
        // The class is numbered before its object, as the reader enters them.
        m_classIndex.emplace(&cls, classIndex);
        putWord(ARCHIVE_NEW_CLASS_TAG);
        putWord(cls.schema);
        putWord(static_cast<std::uint16_t>(cls.name.size()));
        putBytes(reinterpret_cast<const std::uint8_t*>(cls.name.data()), cls.name.size());
    }
    std::uint32_t objectIndex = 0;
    if (!takeIndex(objectIndex))
        return false;
    // Remembered before the data is written, so references to this object from inside its own data
    // resolve. An object without an address still uses up a number, since the reader counts it
    // too.
    if (object != nullptr)
        m_objectIndex.emplace(ObjectKey{object, &cls}, objectIndex);
    return true;
}

void ArchiveWriter::putBytes(const std::uint8_t* data, std::size_t n)
{
    while (n > 0 && !failed()) {
        const std::size_t chunk = std::min(n, m_buffer.size() - m_used);
        std::copy_n(data, chunk, m_buffer.begin() + static_cast<std::ptrdiff_t>(m_used));
        m_used += chunk;
        data += chunk;
        n -= chunk;
        // Flushing as soon as the buffer is full leaves room for the next chunk, so the loop
        // always advances.
        if (m_used == m_buffer.size())
            flush();
    }
}

void ArchiveWriter::flush()
{
    if (m_used > 0 && !failed() && !m_sink.write(std::span(m_buffer.data(), m_used)))
        fail(ArchiveFailure::Io);
    // Cleared even after a failure, when the buffered bytes are dropped.
    m_used = 0;
}

void ArchiveWriter::fail(ArchiveFailure failure)
{
    if (!m_failure)
        m_failure = failure;
}

std::optional<ArchiveFailure> ArchiveWriter::finish()
{
    flush();
    return m_failure;
}
