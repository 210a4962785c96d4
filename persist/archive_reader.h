#pragma once
#include "archive_failure.h"
#include "archive_tags.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ArchiveObject;
class ArchiveRegistry;
class ByteSource;
struct ArchiveClass;

// The load side of the object archive. Nothing read from the source is trusted: every value,
// string and announced count is checked against the bytes that remain, every tag against the index
// table, every class name against the registry, and nesting is limited, so a damaged or hostile
// input ends in a failure instead of a crash, a hang or an unbounded allocation.
//
// A failure is sticky: from then on every get answers zero, an empty string or null without
// reading, and failure() tells the first cause. The reader owns every object it creates until it
// is destroyed; references handed out are borrowed pointers into its index table.
class ArchiveReader {
public:
    // Object data nested deeper than this fails with BadClass.
    static constexpr int MAX_DEPTH = 32;

    ArchiveReader(ByteSource& source, const ArchiveRegistry& registry);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;

    std::uint8_t getByte();
    std::uint16_t getWord();
    std::int16_t getShort() { return static_cast<std::int16_t>(getWord()); }
    std::uint32_t getDword();
    std::string getString();
    // A count (a word, or 0xFFFF and a double word) of items that take at least minItemBytes each:
    // a count the remaining bytes cannot hold fails with EndOfFile at once (and answers 0) instead
    // of being trusted.
    std::uint32_t getCount(std::size_t minItemBytes);

    // Reads an object reference: a tag word, or the escape word and a double word index (accepted
    // for any index, although the writer uses it only past the word tags). Answers null for the
    // null reference and after any failure. With a required class, an object (new or referenced)
    // not of that class or derived from it fails with BadClass; a new object is created and
    // entered into the table before it reads its data.
    ArchiveObject* getObject(const ArchiveClass* required);
    // The same with the class named by T::s_class, answered as T.
    template <class T>
    T* getObjectOf()
    {
        return static_cast<T*>(getObject(&T::s_class));
    }
    // Whether the last getObject() resolved a back-reference (as opposed to null or a new object).
    bool lastWasBackReference() const { return m_lastWasBackReference; }

    // The schema number of the first class record of cls read so far, or -1. Objects introduced
    // by a class index carry no schema of their own and use this one.
    int keptSchema(const ArchiveClass& cls) const;

    void fail(ArchiveFailure failure);
    bool failed() const { return m_failure.has_value(); }
    std::optional<ArchiveFailure> failure() const { return m_failure; }
    std::uint64_t remaining() const { return m_remaining; }

private:
    struct Entry {
        const ArchiveClass* cls;
        ArchiveObject* object; // null for a class record
    };

    bool getBytes(std::uint8_t* data, std::size_t n);
    const ArchiveClass* readClassRecord();
    // The entry a tag (or its escaped index) names; null, failing with BadIndex, when the index lies
    // beyond the table or names a class record where an object is wanted or the other way round.
    const Entry* entryAt(std::uint32_t index, TagIndex kind);
    bool addEntry(const Entry& entry);

    ByteSource& m_source;
    const ArchiveRegistry& m_registry;
    std::array<std::uint8_t, 512> m_buffer{};
    std::size_t m_bufferPos = 0;
    std::size_t m_bufferEnd = 0;
    std::uint64_t m_remaining = 0; // bytes not yet consumed, buffered ones included
    std::optional<ArchiveFailure> m_failure;
    int m_depth = 0;
    bool m_lastWasBackReference = false;
    std::vector<Entry> m_table;                                     // index i + 1
    std::vector<std::pair<const ArchiveClass*, int>> m_keptSchemas; // first record per class
    std::vector<std::unique_ptr<ArchiveObject>> m_owned;
};
