#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Builds expected archive bytes by what they mean, so tests read like the format:
//   ArchiveBytes().newClass(1, "WTemplate").str("Default Template").byte(0)
class ArchiveBytes {
public:
    ArchiveBytes& byte(std::uint8_t value)
    {
        m_bytes.push_back(value);
        return *this;
    }
    ArchiveBytes& word(std::uint16_t value) { return byte(value & 0xFF).byte(value >> 8); }
    ArchiveBytes& dword(std::uint32_t value) { return word(value & 0xFFFF).word(value >> 16); }
    // bytes as they stand, without a length
    ArchiveBytes& raw(std::string_view text)
    {
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // an archive string: its length (one byte, or 0xFF and a word from 255 on), then its bytes
    ArchiveBytes& str(std::string_view text)
    {
        if (text.size() < 255)
            byte(static_cast<std::uint8_t>(text.size()));
        else
            byte(0xFF).word(static_cast<std::uint16_t>(text.size()));
        return raw(text);
    }
    ArchiveBytes& null() { return word(0); }
    // back-reference to the object with this index
    ArchiveBytes& ref(std::uint16_t index) { return word(index); }
    // the escape word 0x7FFF and its double word: a reference, or with bit 31 a new object of a class
    ArchiveBytes& escapedRef(std::uint32_t index) { return word(0x7FFF).dword(index); }
    ArchiveBytes& escapedClassRef(std::uint32_t classIndex)
    {
        return word(0x7FFF).dword(0x80000000 | classIndex);
    }
    // a count: a word below 0xFFFF, else 0xFFFF and a double word
    ArchiveBytes& count(std::uint32_t n)
    {
        return n < 0xFFFF ? word(static_cast<std::uint16_t>(n)) : word(0xFFFF).dword(n);
    }
    // 0xFFFF and a class record, introducing a new class and its first object
    ArchiveBytes& newClass(std::uint16_t schema, std::string_view name)
    {
        return word(0xFFFF).word(schema).word(static_cast<std::uint16_t>(name.size())).raw(name);
    }
    // a new object of the class recorded with this index
    ArchiveBytes& classRef(std::uint16_t classIndex) { return word(0x8000 | classIndex); }
    // A new object of the named class, numbering as the archive does: the first of a class brings
    // its class record (and takes an index for it), later ones refer to the class's index.
    ArchiveBytes& object(std::string_view name, std::uint16_t schema)
    {
        const auto known = m_classes.find(std::string(name));
        if (known == m_classes.end()) {
            m_classes.emplace(std::string(name), ++m_count);
            newClass(schema, name);
        } else if (known->second <= 0x7FFE) {
            classRef(static_cast<std::uint16_t>(known->second));
        } else {
            escapedClassRef(known->second);
        }
        m_last = ++m_count;
        return *this;
    }
    // Index of the object object() introduced last.
    std::uint32_t last() const { return m_last; }
    ArchiveBytes& append(const ArchiveBytes& other)
    {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }

    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    operator const std::vector<std::uint8_t>&() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::map<std::string, std::uint32_t, std::less<>> m_classes;
    std::uint32_t m_count = 0;
    std::uint32_t m_last = 0;
};
