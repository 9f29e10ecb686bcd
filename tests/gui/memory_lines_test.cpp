// The memory monitor's lines: their formats, their one column of colons, and the
// system's figures read as 64-bit counts.
#include "gui/memory_lines.h"

#include <gtest/gtest.h>

namespace {

// The first case is one byte short of 4096 MB and rounds up to 4096.00, so the second decimal is
// rounded, not cut.
TEST(MemoryLines, MegabytesWithTwoDecimals)
{
    const struct {
        std::uint64_t bytes;
        const char* text;
    } cases[] = {
        {4294967295u, "4096.00[MB]"},
        {1048576, "1.00[MB]"},
        {0, "0.00[MB]"},
        {25769803776ull, "24576.00[MB]"},
        {1572864, "1.50[MB]"},
    };
    for (const auto& c : cases) EXPECT_EQ(Megabytes(c.bytes), c.text) << c.bytes;
}

TEST(MemoryLines, NineLinesWithTheirColonsInOneColumn)
{
    // The figures after TotalPhys are 1 to 5 MB in turn, so two fields swapped in the lines would
    // show.
    TMemoryStatus status;
    status.MemoryLoad = 37;
    status.TotalPhys = 25769803776ull; // 24 GiB: beyond what 32 bits hold
    status.AvailPhys = 1048576;
    status.TotalPageFile = 2 * 1048576;
    status.AvailPageFile = 3 * 1048576;
    status.TotalVirtual = 4 * 1048576;
    status.AvailVirtual = 5 * 1048576;
    // The pair becomes the first two lines, as plain numbers without a unit.
    const auto lines = MemoryMonitorLines({12345, 6789012}, status);
    EXPECT_EQ(lines,
        (std::vector<std::string>{"動的メモリ確保数:12345", "動的メモリ確保量:6789012", "　使用中のメモリ:37[%]",
            "　　　物理メモリ:24576.00[MB]", "　　空物理メモリ:1.00[MB]", "　ページファイル:2.00[MB]",
            "空ページファイル:3.00[MB]", "　ユーザーメモリ:4.00[MB]", "空ユーザーメモリ:5.00[MB]"}));
    // Eight full-width characters (three bytes each in UTF-8) before every colon.
    for (const auto& line : lines) EXPECT_EQ(line.find(':'), 24u) << line;
}

TEST(MemoryStatus, SystemFiguresFromProc)
{
    // MemFree is set far below MemAvailable, so AvailPhys would be plainly wrong if it were read
    // from the free figure.
    const std::string meminfo = "MemTotal:       24683500 kB\nMemFree:        1000 kB\nMemAvailable:   12341750 kB\n"
                                "SwapTotal:       2097152 kB\nSwapFree:        1048576 kB\n";
    // The two texts give kB, while the last argument is a size in bytes and is not multiplied by
    // 1024.
    const TMemoryStatus status = MemoryStatusFrom(meminfo, "Name:\tQuillmere\nVmSize:\t  102400 kB\n", 0x7FFFFFFFF000ull);
    EXPECT_EQ(status.TotalPhys, 24683500ull * 1024);
    EXPECT_EQ(status.AvailPhys, 12341750ull * 1024);
    // 24683500 - 12341750 leaves 12341750 kB in use, exactly half, hence 50.
    EXPECT_EQ(status.MemoryLoad, 50u);
    // The page file figures are physical memory plus swap, both for the total and for what is
    // available.
    EXPECT_EQ(status.TotalPageFile, (24683500ull + 2097152) * 1024);
    EXPECT_EQ(status.AvailPageFile, (12341750ull + 1048576) * 1024);
    EXPECT_EQ(status.TotalVirtual, 0x7FFFFFFFF000ull);
    EXPECT_EQ(status.AvailVirtual, 0x7FFFFFFFF000ull - 102400 * 1024);
    EXPECT_GT(GlobalMemoryStatus().TotalPhys, 0u) << "this machine's own figures";
}

} // namespace
