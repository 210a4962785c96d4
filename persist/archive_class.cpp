/*
 * Answers ancestry by comparing record addresses along the base links, and finds classes by name.
 */
#include "archive_class.h"

bool ArchiveClass::isDerivedFrom(const ArchiveClass& other) const
{
    // Starts at this class, so a class counts as derived from itself.
    for (const ArchiveClass* cls = this; cls != nullptr; cls = cls->base) {
        if (cls == &other)
            return true;
    }
    return false;
}

const ArchiveClass* ArchiveRegistry::find(std::string_view name) const
{
    for (const ArchiveClass* cls : m_classes) {
        if (cls->name == name)
            return cls;
    }
    return nullptr;
}
