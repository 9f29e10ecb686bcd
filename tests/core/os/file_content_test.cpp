// Whole-file read and replace: a failing disk, links and special files never cost the
// old content, and every refusal says why.
#include "core/os/file_content.h"

#include "tests/support/failing_device.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Replaces and reads real files in a temporary folder while FailingDevice makes writes, fsync or
// reads fail. ReplaceFileContent answers nullopt on success and the reason as text otherwise; for
// ReadFileContent nullopt is the failure. Counting a folder's entries shows whether a replace left
// a temporary file behind.
std::size_t EntriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct DeviceCase {
    const char* name;
    FailingDevice::Plan plan;
    const char* reason;
};

class ReplaceOnAFailingDevice : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(ReplaceOnAFailingDevice, LeavesTheOldFileWholeAndSaysWhy)
{
    TempDir dir;
    const std::string path = dir.Write("q.ini", "old content\n");
    std::optional<std::string> failure;
    {
        // The device lives only for the replace; the checks after the block run without it.
        const FailingDevice device(GetParam().plan);
        // 100000 bytes are far more than the 4096 byte budget, so that case fails in the middle of
        // the content.
        failure = ReplaceFileContent(path, std::string(100000, 'n'));
    }
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, GetParam().reason);
    EXPECT_EQ(dir.Read("q.ini"), "old content\n");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left beside it";
}

INSTANTIATE_TEST_SUITE_P(FileContent, ReplaceOnAFailingDevice,
    ::testing::Values(DeviceCase{"DiskFullAtOnce", {.writeBudget = 0, .writeError = ENOSPC}, "No space left on device"},
        DeviceCase{"DiskFullHalfWay", {.writeBudget = 4096, .writeError = ENOSPC}, "No space left on device"},
        DeviceCase{"FsyncFails", {.fsyncError = EIO}, "Input/output error"}),
    [](const ::testing::TestParamInfo<DeviceCase>& row) { return std::string(row.param.name); });

TEST(FileContent, ReadingThatFailsHalfWayGivesNothing)
{
    TempDir dir;
    const std::string path = dir.Write("q.ini", std::string(200000, 'r'));
    // 70000 of the 200000 bytes can be read, and even that part must not be returned.
    const FailingDevice device({.readBudget = 70000, .readError = EIO});
    EXPECT_EQ(ReadFileContent(path), std::nullopt);
}

TEST(FileContent, ReplacingThroughALinkUpdatesItsTargetAndKeepsTheLink)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "real");
    const std::string target = dir.Write("real/q.ini", "old\n");
    const auto link = dir.Path() / "q.ini";
    // A relative target is resolved from the link's own folder, not from the working directory.
    std::filesystem::create_symlink("real/q.ini", link);
    EXPECT_EQ(ReplaceFileContent(link.string(), "new\n"), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(dir.Read("real/q.ini"), "new\n");
    EXPECT_EQ(EntriesIn(dir.Path() / "real"), 1u);
}

TEST(FileContent, SpecialFilesAreRefusedWithoutWaiting)
{
    TempDir dir;
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Opening a FIFO for reading normally waits for a writer, and /dev/zero never ends, so the
    // kind of file has to be known before any read.
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        EXPECT_EQ(ReadFileContent(path), std::nullopt) << path;
        EXPECT_EQ(ReplaceFileContent(path, "x"), "\"" + path + "\" is not a regular file");
    }
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(FileContent, ReadOnlyFilesAreRefusedAndKept)
{
    TempDir dir;
    const std::string path = dir.Write("ro.ini", "kept\n");
    // Renaming over a file needs write permission on the folder only, so the file's own mode must
    // be what refuses.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReplaceFileContent(path, "x"), "Permission denied");
    EXPECT_EQ(dir.Read("ro.ini"), "kept\n");
}

} // namespace
