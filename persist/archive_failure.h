#pragma once
#include <cstdint>

// Why an archive read or write stopped. Every failure aborts the whole transfer; the caller turns
// the kind into a message. The first four are the archive's own causes and carry the cause codes
// that stored error reports use (see archiveCauseCode).
enum class ArchiveFailure : std::uint8_t {
    EndOfFile, // fewer bytes remain than a value, string or announced count needs
    BadIndex,  // index table full, or a tag that refers beyond the table or to the wrong kind of entry
    BadClass,  // unknown or over-long class name, an object of the wrong class, or nesting too deep
    BadSchema, // raised by a class whose schema number it does not accept
    Generic,   // any other archive failure: a value too large for its stored width
    Io,        // the file system refused a transfer; not an archive failure
};

// The archive cause code of a failure: end of file 3, bad index 5, bad class 6, bad schema 7,
// generic 1; 0 for Io, which is not an archive failure.
constexpr int archiveCauseCode(ArchiveFailure failure)
{
    switch (failure) {
    case ArchiveFailure::EndOfFile:
        return 3;
    case ArchiveFailure::BadIndex:
        return 5;
    case ArchiveFailure::BadClass:
        return 6;
    case ArchiveFailure::BadSchema:
        return 7;
    case ArchiveFailure::Generic:
        return 1;
    case ArchiveFailure::Io:
        return 0;
    }
    return 0;
}
