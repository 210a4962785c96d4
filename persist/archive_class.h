#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class ArchiveReader;
class ArchiveObject;

// The run-time class record of a serialisable class: the name and schema number written in class
// records, the factory that creates an empty object when reading, and the base class for the
// "of that class or derived from it" check. Instances are static constants; the archive refers to
// them by address.
struct ArchiveClass {
    std::string_view name;                      // shorter than 64 bytes, case-sensitive
    std::uint16_t schema = 0;                   // the current schema, written in class records
    std::unique_ptr<ArchiveObject> (*create)(); // an empty object that then reads its own data
    const ArchiveClass* base = nullptr;

    bool isDerivedFrom(const ArchiveClass& other) const;
};

// An object created by the archive while reading. The archive owns it for the whole read (every
// reference to it is a borrowed pointer into the index table) until the reader is destroyed.
class ArchiveObject {
public:
    virtual ~ArchiveObject() = default;
    virtual const ArchiveClass& archiveClass() const = 0;
    // Reads the object's own data. Failures are recorded in the reader, which then answers every
    // further read with zero values, so an implementation needs no early exits for safety.
    virtual void load(ArchiveReader& reader) = 0;
};

template <class T>
std::unique_ptr<ArchiveObject> createArchiveObject()
{
    return std::make_unique<T>();
}

// The classes a reader accepts in class records. The format that uses the archive fills it.
class ArchiveRegistry {
public:
    void add(const ArchiveClass& cls) { m_classes.push_back(&cls); }
    // null when no class has exactly this name
    const ArchiveClass* find(std::string_view name) const;

private:
    std::vector<const ArchiveClass*> m_classes;
};
