// Whole-file read and replace: a failing disk, links and special files never cost the
// old content, and every refusal says why, in the system's words for the step that
// failed.
#include "core/os/file_content.h"

#include "core/os/system_calls.h"
#include "tests/support/failing_device.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Runs ReplaceFileContent, ReadFileContent and ReadFileStart on files in a fresh TempDir and
// checks both the answer and what is left on disk. Failures come from a FailingDevice, which lives
// for one scope, or from entries swapped in the shared SystemCalls table, which must be put back
// before the next check. After a failed replace the tests compare the reason, read the old text
// back and count the folder's entries, so a leftover temporary file shows as a second entry.
std::size_t EntriesIn(const std::filesystem::path& folder)
{
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// One way for the disk to fail: name becomes the end of the test's name, so it must be unique and
// made of letters, digits or underscores.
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
    errno = 0; // a reason taken from before the failing step would be "Success"
    // Starts as a success, so the test cannot pass unless the replace itself assigns a failure;
    // declared out here to outlive the device.
    Outcome<> written = Done{};
    {
        // The inner block ends the device before the checks below read the folder again.
        const FailingDevice device(GetParam().plan);
        // Longer than the 4096-byte budget of the half-way case, so that one runs out with 95904
        // bytes still to write.
        written = ReplaceFileContent(path, std::string(100000, 'n'));
    }
    ASSERT_FALSE(written);
    EXPECT_EQ(written.Reason(), GetParam().reason);
    EXPECT_EQ(dir.Read("q.ini"), "old content\n");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file is left beside it";
}

INSTANTIATE_TEST_SUITE_P(FileContent, ReplaceOnAFailingDevice,
    ::testing::Values(DeviceCase{"DiskFullAtOnce", {.writeBudget = 0, .writeError = ENOSPC}, "No space left on device"},
        DeviceCase{"DiskFullHalfWay", {.writeBudget = 4096, .writeError = ENOSPC}, "No space left on device"},
        DeviceCase{"FsyncFails", {.fsyncError = EIO}, "Input/output error"},
        DeviceCase{"CloseFailsAfterAGoodWrite", {.closeError = EDQUOT}, "Disk quota exceeded"}),
    [](const ::testing::TestParamInfo<DeviceCase>& row) { return std::string(row.param.name); });

// The steps around the write fail through the system-call table too, each with its
// own reason.
TEST(FileContent, EveryStepOfAReplaceThatFailsSaysWhyAndLeavesNothingBehind)
{
    struct Step {
        const char* name;
        // A plain function pointer, so the lambdas given for it cannot capture anything.
        void (*fail)(SystemCallTable& calls);
        const char* reason;
    };
    // In each stub the assignment binds tighter than the comma: errno is set first, then -1 is
    // returned, as the real call reports a failure.
    const Step steps[] = {
        {"mkstemp", [](SystemCallTable& calls) { calls.mkstemp = [](char*) { return errno = EMFILE, -1; }; },
            "Too many open files"},
        {"fchmod", [](SystemCallTable& calls) { calls.fchmod = [](int, mode_t) { return errno = EPERM, -1; }; },
            "Operation not permitted"},
        {"rename", [](SystemCallTable& calls) { calls.rename = [](const char*, const char*) { return errno = EXDEV, -1; }; },
            "Invalid cross-device link"},
    };
    for (const Step& step : steps) {
        TempDir dir;
        const std::string path = dir.Write("q.ini", "old content\n");
        // The whole table is copied, so one restore undoes whichever entry the step changed.
        const SystemCallTable saved = SystemCalls;
        step.fail(SystemCalls);
        const Outcome<> written = ReplaceFileContent(path, "new content\n");
        // Must come before the assertions: ASSERT_FALSE returns from the test when it fails, and
        // the stub would stay in place for later tests.
        SystemCalls = saved;
        ASSERT_FALSE(written) << step.name;
        EXPECT_EQ(written.Reason(), step.reason) << step.name;
        EXPECT_EQ(dir.Read("q.ini"), "old content\n") << step.name;
        EXPECT_EQ(EntriesIn(dir.Path()), 1u) << step.name << ": no temporary file is left beside it";
    }
}

TEST(FileContent, AReadThatFailsSaysWhyInTheSystemsWords)
{
    TempDir dir;
    const std::string path = dir.Write("q.ini", std::string(200000, 'r'));
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string missing = (dir.Path() / "missing").string();
    struct Case {
        std::string path;
        FailingDevice::Plan plan;
        std::string reason;
        // The errno value the outcome carries; 0 where the file's kind is the reason and no system
        // call failed.
        int error;
    };
    const Case cases[] = {
        {path, {.readBudget = 70000, .readError = EIO}, "Cannot read \"" + path + "\": Input/output error", EIO},
        {missing, {}, "Cannot open \"" + missing + "\": No such file or directory", ENOENT},
        {fifo, {}, "\"" + fifo + "\" is not a regular file", 0},
        {"/dev/zero", {}, "\"/dev/zero\" is not a regular file", 0},
    };
    for (const Case& row : cases) {
        const FailingDevice device(row.plan);
        // Both reads share the row's device, and a braced list is evaluated left to right: the
        // whole read meets the 70000-byte limit before the read of 100 bytes begins.
        for (const Outcome<std::string>& read : {ReadFileContent(row.path), ReadFileStart(row.path, 100)}) {
            ASSERT_FALSE(read) << row.path;
            EXPECT_EQ(read.Reason(), row.reason);
            EXPECT_EQ(read.Error(), row.error) << row.reason;
        }
    }
}

TEST(FileContent, ReadsGiveTheWholeFileOrItsStart)
{
    TempDir dir;
    const std::string bytes(200000, 'r');
    const std::string path = dir.Write("q.ini", bytes);
    const Outcome<std::string> whole = ReadFileContent(path);
    ASSERT_TRUE(whole) << whole.Reason();
    EXPECT_EQ(*whole, bytes);
    EXPECT_EQ(ReadFileStart(path, 10).ValueOr("none"), "rrrrrrrrrr");
    // The fallback "none" tells a failed read from an empty file, which must succeed with no
    // bytes.
    EXPECT_EQ(ReadFileContent(dir.Write("empty", "")).ValueOr("none"), "");
    // Such a file has content although its size is given as 0, so a read that trusted the size
    // would return nothing; a failed read also ends up empty here and fails the check.
    EXPECT_FALSE(ReadFileContent("/proc/self/status").ValueOr("").empty()) << "a file whose entry says 0 bytes";
}

TEST(FileContent, ReplacingThroughALinkUpdatesItsTargetAndKeepsTheLink)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "real");
    const std::string target = dir.Write("real/q.ini", "old\n");
    const auto link = dir.Path() / "q.ini";
    // A relative target counts from the link's own folder, not from the working directory, so the
    // replace has to resolve it there.
    std::filesystem::create_symlink("real/q.ini", link);
    const auto chained = dir.Path() / "link-to-link";
    // Two hops: link-to-link leads to q.ini, which leads to real/q.ini.
    std::filesystem::create_symlink("q.ini", chained);
    EXPECT_TRUE(ReplaceFileContent(link.string(), "new\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(dir.Read("real/q.ini"), "new\n");
    EXPECT_TRUE(ReplaceFileContent(chained.string(), "newer\n"));
    EXPECT_TRUE(std::filesystem::is_symlink(chained));
    EXPECT_EQ(dir.Read("real/q.ini"), "newer\n");
    // Counted in the target's folder, where a temporary file made beside the real file would
    // remain.
    EXPECT_EQ(EntriesIn(dir.Path() / "real"), 1u);
}

TEST(FileContent, SpecialFilesAreRefusedWithoutWaiting)
{
    TempDir dir;
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")})
        EXPECT_EQ(ReplaceFileContent(path, "x").Reason(), "\"" + path + "\" is not a regular file");
    // The one entry is the fifo itself: neither refusal left a temporary file.
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(FileContent, ReadOnlyFilesAreRefusedAndKept)
{
    TempDir dir;
    const std::string path = dir.Write("ro.ini", "kept\n");
    // Only the file loses its write permission. The folder stays writable, so a rename over the
    // file would still succeed; the refusal has to come from the file's own mode.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_EQ(ReplaceFileContent(path, "x").Reason(), "Permission denied");
    EXPECT_EQ(dir.Read("ro.ini"), "kept\n");
}

} // namespace
