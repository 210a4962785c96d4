#include "archive_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string_view>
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

constexpr std::string_view TEMPORARY_PREFIX = ".orvanelle-";
constexpr std::string_view TEMPORARY_SUFFIX = ".tmp";
constexpr int MAX_LINKS = 40; // symbolic links followed before the target counts as a loop

// A temporary file's name: short whatever the target's length, and naming the process that wrote
// it, so that a later save can tell a dead process's leftover from a save in progress.
std::string temporaryName(pid_t pid, int attempt)
{
    return std::string(TEMPORARY_PREFIX) + std::to_string(pid) + "-" + std::to_string(attempt) +
           std::string(TEMPORARY_SUFFIX);
}

// The process id in a temporary file's name, or 0 when the name is not one of ours.
pid_t temporaryOwner(std::string_view name)
{
    if (!name.starts_with(TEMPORARY_PREFIX) || !name.ends_with(TEMPORARY_SUFFIX))
        return 0;
    name.remove_prefix(TEMPORARY_PREFIX.size());
    name.remove_suffix(TEMPORARY_SUFFIX.size());
    const std::size_t dash = name.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash == name.size() - 1 ||
        name.find_first_not_of("0123456789-") != std::string_view::npos ||
        name.find('-', dash + 1) != name.npos)
        return 0;
    long long pid = 0;
    for (const char c : name.substr(0, dash)) {
        pid = pid * 10 + (c - '0');
        if (pid > 0x7FFFFFFF)
            return 0;
    }
    return static_cast<pid_t>(pid);
}

// Removes the temporary files that processes no longer running left in folder (killed during a
// save), only regular files of this user; errors are ignored.
void removeStaleTemporaries(const std::filesystem::path& folder)
{
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t owner = temporaryOwner(name);
        if (owner == 0 || owner == ::getpid())
            continue;
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
            continue;
        if (::kill(owner, 0) != 0 && errno == ESRCH)
            ::unlink(it->path().c_str());
    }
}

// A new file with a temporary name in folder, its name in `name`; -1 with errno on failure.
int createNamed(const std::filesystem::path& folder, std::string& name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = (folder / temporaryName(::getpid(), attempt)).string();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

// The file a path names once every symbolic link is followed, also a dangling one (whose target is
// then created); nullopt for a loop.
std::optional<std::filesystem::path> followLinks(std::filesystem::path path)
{
    std::error_code ec;
    for (int hop = 0; hop < MAX_LINKS; ++hop) {
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)))
            return path;
        const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
        if (ec)
            return std::nullopt;
        path = next.is_absolute() ? next : path.parent_path() / next;
    }
    return std::nullopt;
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
    // A file-size limit then shows as EFBIG from write(), which fails the save, instead of a signal
    // that kills the program and leaves the temporary file behind.
    static const bool ignoringFileSize = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
    (void)ignoringFileSize;
    std::error_code ec;
    const std::optional<fs::path> resolved = followLinks(fs::path(target));
    if (!resolved) {
        error = FileError::Other;
        return nullptr;
    }
    const fs::path& real = *resolved;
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
    removeStaleTemporaries(folder);
    // An unnamed file leaves nothing behind when the program dies; it gets a name only at commit.
    // Linking it in goes through /proc; without /proc the file is named from the start.
    static const bool canLink = ::access("/proc/self/fd", X_OK) == 0;
    int fd = canLink ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
    std::string temporary;
    if (canLink && fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        error = errorFromErrno(errno);
        return nullptr;
    }
    if (fd < 0) {
        fd = createNamed(folder, temporary);
        if (fd < 0) {
            error = errorFromErrno(errno);
            return nullptr;
        }
    }
    if (exists)
        ::fchmod(fd, info.st_mode & 07777);
    return std::unique_ptr<ReplacingFileSink>(
        new ReplacingFileSink(fd, folder.string(), temporary, real.string()));
}

ReplacingFileSink::~ReplacingFileSink()
{
    if (m_committed)
        return;
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temporary.empty())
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
    if (::fsync(m_fd) != 0)
        return false;
    // An unnamed file is linked in under a temporary name first: linking cannot replace the target.
    if (m_temporary.empty() && !linkUnnamed())
        return false;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    if (!closed || ::rename(m_temporary.c_str(), m_target.c_str()) != 0)
        return false;
    m_committed = true;
    return true;
}

bool ReplacingFileSink::linkUnnamed()
{
    const std::string self = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name =
            (std::filesystem::path(m_folder) / temporaryName(::getpid(), attempt)).string();
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = name;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}
