#pragma once
#include "archive_bytes.h"

#include <memory>
#include <string>

// Why a file could not be opened, created or replaced (file system errors, not archive failures).
enum class FileError : std::uint8_t {
    NotFound,
    NotRegular, // a directory, FIFO, device or socket: refused without reading from it
    ReadOnly,   // an existing target that may not be written
    Other,      // any other refusal of the file system (permissions, disk full, I/O error)
};

// Reads a regular file. open() never blocks on a FIFO and never reads a device.
class FileSource final : public ByteSource {
public:
    // null with error set when the path cannot be opened or is not a regular file
    static std::unique_ptr<FileSource> open(const std::string& path, FileError& error);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t size() const override { return m_size; }
    std::size_t read(std::span<std::uint8_t> data) override;

private:
    FileSource(int fd, std::uint64_t size) : m_fd(fd), m_size(size) {}
    int m_fd;
    std::uint64_t m_size;
};

// Writes a file that replaces its target only once complete: the bytes go to a new file in the
// target's folder, and commit() flushes it to disk and renames it over the target. The new file is
// unnamed (O_TMPFILE) where the file system allows, and linked in under a short temporary name
// (".orvanelle-PID-N.tmp", whatever the target's length) only at commit; elsewhere it has that name
// from the start. Temporary files that dead processes left in the folder are removed on create.
// Destroying the sink without a successful commit removes the new file and leaves any old target
// untouched. A symbolic link as target is followed, so the file it names is replaced (or, for a
// dangling link, created) and the link stays; an existing target keeps its permission bits. A
// file-size limit makes write() fail (SIGXFSZ is ignored from the first create on).
class ReplacingFileSink final : public ByteSink {
public:
    static std::unique_ptr<ReplacingFileSink> create(const std::string& target, FileError& error);
    ~ReplacingFileSink() override;
    ReplacingFileSink(const ReplacingFileSink&) = delete;
    ReplacingFileSink& operator=(const ReplacingFileSink&) = delete;

    [[nodiscard]] bool write(std::span<const std::uint8_t> data) override;
    [[nodiscard]] bool commit();

private:
    ReplacingFileSink(int fd, std::string folder, std::string temporary, std::string target)
        : m_fd(fd), m_folder(std::move(folder)), m_temporary(std::move(temporary)),
          m_target(std::move(target))
    {
    }
    // Gives the unnamed file a temporary name in m_folder; false when no name could be linked.
    bool linkUnnamed();

    int m_fd;
    std::string m_folder;
    std::string m_temporary; // empty while the file is unnamed
    std::string m_target;
    bool m_committed = false;
};
