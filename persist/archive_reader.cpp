/*
 * Decodes little-endian values from a buffered byte source and rebuilds the object graph they
 * describe. Control is recursive: getObject reads a tag, finds the class, creates the object and
 * runs its load, which calls the reader again for its fields and nested objects. Class records and
 * objects share one table, numbered from 1 in the order they are met, so this order must match the
 * writer's numbering.
 */
#include "archive_reader.h"

#include "archive_bytes.h"
#include "archive_class.h"
#include "archive_tags.h"

#include <algorithm>

ArchiveReader::ArchiveReader(ByteSource& source, const ArchiveRegistry& registry)
    : m_source(source), m_registry(registry), m_remaining(source.size())
{
}

// Defined here because destroying m_owned needs the complete ArchiveObject type, which the header
// only declares.
ArchiveReader::~ArchiveReader() = default;

bool ArchiveReader::getBytes(std::uint8_t* data, std::size_t n)
{
    if (failed())
        return false;
    if (n > m_remaining) {
        fail(ArchiveFailure::EndOfFile);
        return false;
    }
    while (n > 0) {
        if (m_bufferPos == m_bufferEnd) {
            // The buffer is empty here, so m_remaining counts only bytes still in the source. A
            // 700-byte source is fetched as at most 512 bytes and then the rest, never past its
            // announced size.
            const std::size_t want =
                static_cast<std::size_t>(std::min<std::uint64_t>(m_buffer.size(), m_remaining));
            m_bufferPos = 0;
            m_bufferEnd = m_source.read(std::span(m_buffer.data(), want));
            if (m_bufferEnd == 0) {
                // The source is shorter than it said (a file cut while being read).
                fail(ArchiveFailure::EndOfFile);
                return false;
            }
        }
        const std::size_t chunk = std::min(n, m_bufferEnd - m_bufferPos);
        std::copy_n(m_buffer.begin() + static_cast<std::ptrdiff_t>(m_bufferPos), chunk, data);
        m_bufferPos += chunk;
        m_remaining -= chunk;
        data += chunk;
        n -= chunk;
    }
    return true;
}

std::uint8_t ArchiveReader::getByte()
{
    std::uint8_t value = 0;
    return getBytes(&value, 1) ? value : 0;
}

std::uint16_t ArchiveReader::getWord()
{
    std::uint8_t b[2];
    if (!getBytes(b, 2))
        return 0;
    // The low byte comes first: bytes 34 12 give 0x1234.
    return static_cast<std::uint16_t>(b[0] | (b[1] << 8));
}

std::uint32_t ArchiveReader::getDword()
{
    std::uint8_t b[4];
    if (!getBytes(b, 4))
        return 0;
    return static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
           (static_cast<std::uint32_t>(b[2]) << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
}

std::string ArchiveReader::getString()
{
    std::size_t length = getByte();
    if (length == ARCHIVE_LONG_STRING)
        length = getWord();
    if (failed())
        return {};
    // Checked before the string is allocated. A 300-character string arrives as FF 2C 01 and then
    // its text.
    if (length > m_remaining) {
        fail(ArchiveFailure::EndOfFile);
        return {};
    }
    std::string text(length, '\0');
    if (!getBytes(reinterpret_cast<std::uint8_t*>(text.data()), length))
        return {};
    return text;
}

std::uint32_t ArchiveReader::getCount(std::size_t minItemBytes)
{
    std::uint32_t count = getWord();
    if (count == ARCHIVE_LONG_COUNT)
        count = getDword();
    // The product is formed in 64 bits, since a count of 0x80000000 with 2-byte items would wrap
    // to 0 in 32 bits. A failed read leaves count at 0, passes this test and is caught by the
    // return.
    if (static_cast<std::uint64_t>(count) * minItemBytes > m_remaining) {
        fail(ArchiveFailure::EndOfFile);
        return 0;
    }
    return failed() ? 0 : count;
}

bool ArchiveReader::addEntry(const Entry& entry)
{
    if (m_table.size() >= ARCHIVE_MAX_INDEX) {
        fail(ArchiveFailure::BadIndex);
        return false;
    }
    m_table.push_back(entry);
    return true;
}

const ArchiveClass* ArchiveReader::readClassRecord()
{
    const std::uint16_t schema = getWord();
    const std::uint16_t length = getWord();
    if (failed())
        return nullptr;
    if (length >= ARCHIVE_MAX_CLASS_NAME) {
        fail(ArchiveFailure::BadClass);
        return nullptr;
    }
    // The name has no terminator, so the view below carries its length.
    char name[ARCHIVE_MAX_CLASS_NAME];
    if (!getBytes(reinterpret_cast<std::uint8_t*>(name), length))
        return nullptr;
    const ArchiveClass* cls = m_registry.find(std::string_view(name, length));
    if (cls == nullptr) {
        fail(ArchiveFailure::BadClass);
        return nullptr;
    }
    // The record takes its number before the object that follows it, even when its class was
    // already recorded. Skipping it would shift every later index.
    if (!addEntry({cls, nullptr}))
        return nullptr;
    if (keptSchema(*cls) < 0)
        m_keptSchemas.emplace_back(cls, schema);
    return cls;
}

const ArchiveReader::Entry* ArchiveReader::entryAt(std::uint32_t index, TagIndex kind)
{
    const bool wantClass = kind == TagIndex::NewObjectOfClass;
    // A null object pointer marks a class record. After a first object the table holds its class
    // at 1 and the object at 2: tag 0x8001 makes another object of that class, 0x0002 refers back,
    // and 0x0001 fails.
    if (index == 0 || index > m_table.size() || (m_table[index - 1].object == nullptr) != wantClass) {
        fail(ArchiveFailure::BadIndex);
        return nullptr;
    }
    // The pointer is valid only until the table grows, so getObject takes what it needs before the
    // next addEntry.
    return &m_table[index - 1];
}

ArchiveObject* ArchiveReader::getObject(const ArchiveClass* required)
{
    m_lastWasBackReference = false;
    const std::uint16_t tag = getWord();
    if (failed() || tag == ARCHIVE_NULL_TAG)
        return nullptr;

    const ArchiveClass* cls = nullptr;
    // Tested first because 0xFFFF also has the class bit set and would otherwise pass as a class
    // index.
    if (tag == ARCHIVE_NEW_CLASS_TAG) {
        cls = readClassRecord();
    } else {
        // A word tag, or the escape and a double word that carries the index past the word tags.
        std::uint32_t index = tag & ~ARCHIVE_CLASS_TAG;
        bool newObject = (tag & ARCHIVE_CLASS_TAG) != 0;
        if (tag == ARCHIVE_ESCAPE_TAG) {
            const std::uint32_t escaped = getDword();
            if (failed())
                return nullptr;
            // For example, 0x80008000 after the escape means a new object of the class at index
            // 0x8000.
            index = escaped & ~ARCHIVE_ESCAPED_NEW;
            newObject = (escaped & ARCHIVE_ESCAPED_NEW) != 0;
        }
        const Entry* entry = entryAt(index, newObject ? TagIndex::NewObjectOfClass : TagIndex::Reference);
        if (entry == nullptr)
            return nullptr;
        if (!newObject) {
            if (required != nullptr && !entry->object->archiveClass().isDerivedFrom(*required)) {
                fail(ArchiveFailure::BadClass);
                return nullptr;
            }
            m_lastWasBackReference = true;
            return entry->object;
        }
        cls = entry->cls;
    }
    if (cls == nullptr)
        return nullptr;
    if (required != nullptr && !cls->isDerivedFrom(*required)) {
        fail(ArchiveFailure::BadClass);
        return nullptr;
    }
    // m_depth counts the load calls in progress, so the 33rd nested object is refused.
    if (m_depth >= MAX_DEPTH) {
        fail(ArchiveFailure::BadClass);
        return nullptr;
    }
    std::unique_ptr<ArchiveObject> created = cls->create();
    ArchiveObject* object = created.get();
    // Entered before load, so the object is numbered ahead of its children and they can refer back
    // to it, even though it is still being filled.
    if (!addEntry({cls, object}))
        return nullptr;
    // Ownership moves before load; nested objects may grow m_owned, but this object's address
    // stays the same.
    m_owned.push_back(std::move(created));
    ++m_depth;
    object->load(*this);
    --m_depth;
    m_lastWasBackReference = false; // the object's own references may have set it
    // After a failure the half-read object stays owned and in the table, but the caller gets null.
    return failed() ? nullptr : object;
}

int ArchiveReader::keptSchema(const ArchiveClass& cls) const
{
    for (const auto& [known, schema] : m_keptSchemas) {
        if (known == &cls)
            return schema;
    }
    return -1;
}

void ArchiveReader::fail(ArchiveFailure failure)
{
    if (!m_failure)
        m_failure = failure;
}
