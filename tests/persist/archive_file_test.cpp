/*
 * Drives FileSource and ReplacingFileSink against real files, because links, permissions, pipes
 * and signals cannot be imitated in memory. The fixture gives a test its own scratch folder and
 * small helpers to write, read and count files in it. A save runs create(), write(), commit(), and
 * then the sink is destroyed. The tests compare the target's contents and the folder's entry count
 * around those steps, so a left-over temporary shows up as an extra entry. Two tests need a second
 * process: one is killed in the middle of a save, the other runs under a lowered file-size limit.
 */
#include "persist/archive_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ArchiveFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep test processes running at the same time out of
        // each other's folder, which the entry counts depend on.
        m_folder =
            fs::temp_directory_path() / ("ov-archive-file-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_folder);
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // Gives the owner all rights back first: a folder without write permission could not be
        // emptied, and remove_all() would throw.
        fs::permissions(m_folder, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(m_folder);
    }
    std::string path(const char* name) const { return (m_folder / name).string(); }
    static void put(const std::string& file, const std::string& text)
    {
        // The unnamed stream is flushed and closed at the end of this statement, so the text is in
        // the file when put() returns. Existing contents are replaced.
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string get(const std::string& file)
    {
        // A missing file reads as an empty string, so comparing with "" would not prove that the
        // file exists.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t entries() const
    {
        // Counts direct children, names with a leading dot included, so the sinks' temporaries
        // count too. Files inside a subfolder do not.
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()));
    }
    static std::span<const std::uint8_t> bytes(const std::string& text)
    {
        // Only a view of the text. A temporary string passed in lives to the end of the full
        // expression, long enough for a write() call but not for a stored span.
        return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
    }

    fs::path m_folder;
};

TEST_F(ArchiveFileTest, SourceReadsRegularFilesOnly)
{
    put(path("chart.ovc"), "abc");
    // Opening a pipe without a writer for blocking reads waits for one, so a blocking open would
    // hang here instead of reporting NotRegular.
    ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        std::optional<FileError> expected;
    };
    const Case cases[] = {
        {"regular", path("chart.ovc"), std::nullopt},
        {"missing", path("missing.ovc"), FileError::NotFound},
        {"folder", m_folder.string(), FileError::NotRegular},
        {"fifoWithoutWriter", path("pipe"), FileError::NotRegular},
        {"device", "/dev/zero", FileError::NotRegular},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as Other, which no case expects, so a refusal that leaves the error unset is
        // noticed.
        FileError error = FileError::Other;
        const auto source = FileSource::open(c.path, error);
        EXPECT_EQ(source == nullptr, c.expected.has_value());
        if (c.expected) {
            EXPECT_EQ(error, *c.expected);
        }
    }
    FileError error{};
    auto source = FileSource::open(path("chart.ovc"), error);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->size(), 3u);
    // Larger than the file: read() has to return the 3 bytes present, not the 8 asked for.
    std::uint8_t data[8];
    EXPECT_EQ(source->read(data), 3u);
}

TEST_F(ArchiveFileTest, CommitReplacesTheTargetKeepingItsPermissions)
{
    const std::string target = path("chart.ovc");
    put(target, "old contents");
    ::chmod(target.c_str(), 0640);
    FileError error{};
    auto sink = ReplacingFileSink::create(target, error);
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(sink->write(bytes("new")));
    EXPECT_EQ(get(target), "old contents"); // untouched until committed
    ASSERT_TRUE(sink->commit());
    sink.reset();
    EXPECT_EQ(get(target), "new");
    EXPECT_EQ(entries(), 1u);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // 0640 differs from the 0644 a new file gets under the common umask 022, so the mode must come
    // from the old file.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(ArchiveFileTest, AbandonedWriteLeavesTheOldFileAndNoLeftovers)
{
    const std::string target = path("chart.ovc");
    put(target, "old contents");
    {
        FileError error{};
        auto sink = ReplacingFileSink::create(target, error);
        ASSERT_NE(sink, nullptr);
        // The scope ends without commit(), so the destructor alone has to discard the temporary.
        ASSERT_TRUE(sink->write(bytes("half a chart")));
    }
    EXPECT_EQ(get(target), "old contents");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ArchiveFileTest, SymbolicLinkTargetReplacesTheFileItNames)
{
    const std::string real = path("real.ovc");
    const std::string link = path("link.ovc");
    put(real, "old");
    fs::create_symlink(real, link);
    FileError error{};
    auto sink = ReplacingFileSink::create(link, error);
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(sink->write(bytes("new")));
    ASSERT_TRUE(sink->commit());
    // is_symlink() does not follow the link. Renaming over the link's own path would turn it into
    // a regular file and leave real.ovc with "old".
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(get(real), "new");
}

TEST_F(ArchiveFileTest, RefusesTargetsThatCannotBeReplaced)
{
    put(path("readonly.ovc"), "keep");
    ::chmod(path("readonly.ovc").c_str(), 0444);
    struct Case {
        const char* name;
        std::string target;
        FileError expected;
    };
    const Case cases[] = {
        {"folder", m_folder.string(), FileError::NotRegular},
        {"missingFolder", path("nowhere/chart.ovc"), FileError::NotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileError error = FileError::Other;
        EXPECT_EQ(ReplacingFileSink::create(c.target, error), nullptr);
        EXPECT_EQ(error, c.expected);
    }
    if (::geteuid() != 0) { // root may write anything
        FileError error = FileError::Other;
        EXPECT_EQ(ReplacingFileSink::create(path("readonly.ovc"), error), nullptr);
        EXPECT_EQ(error, FileError::ReadOnly);
        // Renaming over a file takes write permission on its folder, not on the file, so a
        // read-only target is refused only if its own mode is looked at.
        EXPECT_EQ(get(path("readonly.ovc")), "keep");
    }
}

} // namespace

// A target name of 255 bytes, the most a file system takes, still saves: the temporary name is
// short whatever the target's.
TEST_F(ArchiveFileTest, LongestTargetNameSaves)
{
    const std::string target = (m_folder / std::string(251, 'n')).string() + ".ovc";
    FileError error{};
    auto sink = ReplacingFileSink::create(target, error);
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(sink->write(bytes("new")));
    ASSERT_TRUE(sink->commit());
    EXPECT_EQ(get(target), "new");
    EXPECT_EQ(entries(), 1u);
}

TEST_F(ArchiveFileTest, DanglingLinkCreatesTheFileItNames)
{
    fs::create_directories(m_folder / "real");
    // A relative link target counts from the link's folder, not from the working directory. Both
    // links dangle, but real/ exists and nowhere/ does not.
    fs::create_symlink("real/chart.ovc", path("link.ovc"));
    fs::create_symlink("nowhere/chart.ovc", path("broken.ovc"));
    FileError error{};
    auto sink = ReplacingFileSink::create(path("link.ovc"), error);
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(sink->write(bytes("new")));
    ASSERT_TRUE(sink->commit());
    EXPECT_TRUE(fs::is_symlink(path("link.ovc")));
    EXPECT_EQ(get(path("real/chart.ovc")), "new");

    EXPECT_EQ(ReplacingFileSink::create(path("broken.ovc"), error), nullptr) << "its folder is missing";
    EXPECT_EQ(error, FileError::NotFound);
    // The link names itself, so following it never reaches a file. The error still holds NotFound
    // from the call before, so Other must have been set anew.
    fs::create_symlink("loop.ovc", path("loop.ovc"));
    EXPECT_EQ(ReplacingFileSink::create(path("loop.ovc"), error), nullptr);
    EXPECT_EQ(error, FileError::Other);
}

// A process killed during a save leaves at most a temporary file with its id in the name; the next
// save into the folder removes those of dead processes and keeps everything else.
TEST_F(ArchiveFileTest, NextSaveRemovesTheTemporariesOfDeadProcesses)
{
    const pid_t killed = ::fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        FileError error{};
        auto sink = ReplacingFileSink::create(path("chart.ovc"), error);
        if (sink)
            (void)sink->write(bytes("half a chart"));
        ::kill(::getpid(), SIGKILL);
    }
    int status = 0;
    // Reaps the child. Until then its id belongs to a zombie, which still counts as an existing
    // process.
    ASSERT_EQ(::waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status));
    const std::string dead = ".orvanelle-" + std::to_string(killed) + "-0.tmp";
    // The parent process is still running, so its id stands for a save in progress. The other
    // names to be kept lack a numeric id, the counter or the prefix.
    const std::string alive = ".orvanelle-" + std::to_string(::getppid()) + "-0.tmp";
    const std::string others[] = {alive, ".orvanelle-x-0.tmp",
                                  ".orvanelle-" + std::to_string(killed) + ".tmp", "chart.tmp"};
    put(path(dead.c_str()), "left by a kill");
    for (const std::string& name : others)
        put(path(name.c_str()), "keep");

    FileError error{};
    auto sink = ReplacingFileSink::create(path("chart.ovc"), error);
    ASSERT_NE(sink, nullptr);
    ASSERT_TRUE(sink->commit());
    EXPECT_FALSE(fs::exists(path(dead.c_str())));
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(path(name.c_str()))) << name;
    // The new chart.ovc and the four kept files make 5, so whatever the killed child left itself
    // must be gone too.
    EXPECT_EQ(entries(), 1u + std::size(others));
}

// Under a file-size limit the write fails (the caller reports it) instead of the signal killing the
// program, and the temporary file goes.
TEST_F(ArchiveFileTest, FileSizeLimitFailsTheWriteAndLeavesNothing)
{
    // Runs in the child process of EXPECT_EXIT, because lowering the hard limit cannot be undone
    // without privileges and would hit later tests.
    const auto saveOverTheLimit = [this] {
        rlimit limit{};
        limit.rlim_cur = limit.rlim_max = 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FileError error{};
        auto sink = ReplacingFileSink::create(path("chart.ovc"), error);
        const bool failed = sink && !sink->write(bytes(std::string(4096, 'x')));
        // The temporary goes with the sink, so the entries are counted only after this.
        sink.reset();
        std::_Exit(failed && entries() == 0 ? 0 : 1);
    };
    EXPECT_EXIT(saveOverTheLimit(), ::testing::ExitedWithCode(0), "");
}
