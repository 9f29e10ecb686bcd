// The text file reader's failures: a read that fails half-way, and files that are
// not regular files, which must be refused at once rather than block or never end.
#include "core/os/text_file_reader.h"

#include "tests/support/failing_device.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <stdexcept>
#include <sys/stat.h>

namespace {

TEST(TextFileReader, ReadErrorHalfWayIsReportedWithItsReason)
{
    TempDir dir;
    std::string text;
    for (int i = 0; i < 100000; ++i) text += "line\n";
    const std::string path = dir.Write("edict", text);
    const FailingDevice device({.readBudget = 300000, .readError = EIO});
    TextFileReader reader(path);
    std::size_t lines = 0;
    try {
        while (!reader.Eof()) {
            reader.ReadLine();
            ++lines;
        }
        ADD_FAILURE() << "the failed read went unnoticed";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot read \"" + path + "\": Input/output error");
    }
    EXPECT_EQ(lines, 60000u) << "the lines before the failure came through";
}

TEST(TextFileReader, SpecialFilesAreRefusedAtOnce)
{
    TempDir dir;
    const std::string fifo = (dir.Path() / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        try {
            TextFileReader reader(path);
            ADD_FAILURE() << path << " was opened";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "\"" + path + "\" is not a regular file");
        }
    }
}

} // namespace
