/*
 * Carries lists of strings, words and object references through the archive as a count followed by
 * the items. The load methods append to their vectors and stop once the reader has recorded a
 * failure, and the put functions pass their item data to putEmbedded as a callback.
 */
#include "archive_collections.h"

#include "archive_reader.h"

const ArchiveClass ArchiveStringArray::s_class{"CStringArray", 0, createArchiveObject<ArchiveStringArray>};
const ArchiveClass ArchiveWordArray::s_class{"CWordArray", 0, createArchiveObject<ArchiveWordArray>};
const ArchiveClass ArchiveObArray::s_class{"CObArray", 0, createArchiveObject<ArchiveObArray>};

void ArchiveStringArray::load(ArchiveReader& reader)
{
    const std::uint32_t count = reader.getCount(1); // an empty string is one length byte
    // Reserving is bounded by the input: getCount answers 0 for a count that the remaining bytes
    // cannot hold.
    items.reserve(count);
    for (std::uint32_t i = 0; i < count && !reader.failed(); ++i)
        items.push_back(reader.getString());
}

void ArchiveWordArray::load(ArchiveReader& reader)
{
    const std::uint32_t count = reader.getCount(2);
    items.reserve(count);
    for (std::uint32_t i = 0; i < count && !reader.failed(); ++i)
        items.push_back(reader.getWord());
}

void ArchiveObArray::load(ArchiveReader& reader)
{
    readObjectList(reader, items, backReferences);
}

void readObjectList(ArchiveReader& reader, std::vector<ArchiveObject*>& items,
                    std::vector<bool>& backReferences)
{
    // A null reference is the tag alone, so a count of 3 needs at least 6 remaining bytes.
    const std::uint32_t count = reader.getCount(2); // every reference is at least its tag
    items.reserve(count);
    backReferences.reserve(count);
    for (std::uint32_t i = 0; i < count && !reader.failed(); ++i) {
        items.push_back(reader.getObject(nullptr));
        // Taken right after getObject, because the next call resets the flag. Both vectors grow
        // together, also for null.
        backReferences.push_back(reader.lastWasBackReference());
    }
}

void putStringArray(ArchiveWriter& writer, std::span<const std::string> items)
{
    writer.putEmbedded(ArchiveStringArray::s_class, [&](ArchiveWriter& w) {
        w.putCount(items.size());
        for (const std::string& item : items)
            w.putString(item);
    });
}

void putWordArray(ArchiveWriter& writer, std::span<const std::uint16_t> items)
{
    writer.putEmbedded(ArchiveWordArray::s_class, [&](ArchiveWriter& w) {
        w.putCount(items.size());
        for (std::uint16_t item : items)
            w.putWord(item);
    });
}
