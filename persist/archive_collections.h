#pragma once
#include "archive_class.h"
#include "archive_writer.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The collection classes of the archive as they appear inside object data: a word count, then the
// items (strings, words or object references). When reading, each is an ArchiveObject holding what
// was read; object elements stay borrowed pointers into the reader's table, read without a required
// class, so the format that uses them checks their classes.

class ArchiveStringArray final : public ArchiveObject {
public:
    static const ArchiveClass s_class; // "CStringArray", schema 0
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    std::vector<std::string> items;
};

class ArchiveWordArray final : public ArchiveObject {
public:
    static const ArchiveClass s_class; // "CWordArray", schema 0
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    std::vector<std::uint16_t> items;
};

class ArchiveObArray final : public ArchiveObject {
public:
    static const ArchiveClass s_class; // "CObArray", schema 0
    const ArchiveClass& archiveClass() const override { return s_class; }
    void load(ArchiveReader& reader) override;
    std::vector<ArchiveObject*> items; // null where the array holds null
    std::vector<bool> backReferences;  // per item: it referred to an object read earlier
};

// Reads a word count and that many object references (the list data of CObList and CObArray).
void readObjectList(ArchiveReader& reader, std::vector<ArchiveObject*>& items,
                    std::vector<bool>& backReferences);

// Embedded collection objects: each writes a new object of its class with the items as data.
void putStringArray(ArchiveWriter& writer, std::span<const std::string> items);
void putWordArray(ArchiveWriter& writer, std::span<const std::uint16_t> items);
// count elements, each written by putElement(writer, i) as one object reference.
template <class PutElement>
void putObArray(ArchiveWriter& writer, std::size_t count, PutElement&& putElement)
{
    writer.putEmbedded(ArchiveObArray::s_class, [&](ArchiveWriter& w) {
        w.putCount(count);
        for (std::size_t i = 0; i < count && !w.failed(); ++i)
            putElement(w, i);
    });
}
