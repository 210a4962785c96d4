#include "archive_file.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FileError errorFromErrno(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return FileError::NotFound;
    case EROFS:
        return FileError::ReadOnly;
    default:
        return FileError::Other;
    }
}

} // namespace

std::unique_ptr<FileSource> FileSource::open(const std::string& path, FileError& error)
{
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check below then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        error = errorFromErrno(errno);
        return nullptr;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        error = FileError::Other;
        ::close(fd);
        return nullptr;
    }
    if (!S_ISREG(info.st_mode)) {
        error = FileError::NotRegular;
        ::close(fd);
        return nullptr;
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::unique_ptr<FileSource>(new FileSource(fd, static_cast<std::uint64_t>(info.st_size)));
}

FileSource::~FileSource()
{
    ::close(m_fd);
}

std::size_t FileSource::read(std::span<std::uint8_t> data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::read(m_fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

std::unique_ptr<ReplacingFileSink> ReplacingFileSink::create(const std::string& target, FileError& error)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path real = fs::path(target);
    if (fs::is_symlink(fs::symlink_status(real, ec))) {
        real = fs::weakly_canonical(real, ec);
        if (ec) {
            error = FileError::Other;
            return nullptr;
        }
    }
    struct stat info {};
    const bool exists = ::stat(real.c_str(), &info) == 0;
    if (exists) {
        if (!S_ISREG(info.st_mode)) {
            error = FileError::NotRegular;
            return nullptr;
        }
        // Renaming would replace a read-only file that opening it for writing could not.
        if (::access(real.c_str(), W_OK) != 0) {
            error = FileError::ReadOnly;
            return nullptr;
        }
    }
    const fs::path folder = real.has_parent_path() ? real.parent_path() : fs::path(".");
    const std::string base = real.filename().string();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = (folder / ("." + base + "." + std::to_string(::getpid()) + "-" +
                                                 std::to_string(attempt) + ".tmp"))
                                          .string();
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0) {
            error = errorFromErrno(errno);
            return nullptr;
        }
        if (exists)
            ::fchmod(fd, info.st_mode & 07777);
        return std::unique_ptr<ReplacingFileSink>(new ReplacingFileSink(fd, temporary, real.string()));
    }
    error = FileError::Other;
    return nullptr;
}

ReplacingFileSink::~ReplacingFileSink()
{
    if (m_committed)
        return;
    if (m_fd >= 0)
        ::close(m_fd);
    std::remove(m_temporary.c_str()); // errors while removing are ignored
}

bool ReplacingFileSink::write(std::span<const std::uint8_t> data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(m_fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool ReplacingFileSink::commit()
{
    const bool synced = ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!synced || !closed || ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return false;
    m_committed = true;
    return true;
}
