// The progress dialog's texts: durations, sizes and shortened paths.
#include "gui/progress_texts.h"

#include <gtest/gtest.h>

namespace {

// Milliseconds are cut, not rounded: 3723999 is 3723 s and a rest of 999, shown as 1:02:03. Hours
// fill three columns and widen when they must: 4294967295 ms is 4294967 s, or 1193 h, 2 min and 47
// s.
TEST(ProgressTexts, DurationsInHoursMinutesAndSeconds)
{
    const struct {
        std::uint32_t ms;
        const char* text;
    } cases[] = {
        {0, "  0:00:00"},
        {999, "  0:00:00"},
        {61000, "  0:01:01"},
        {3723999, "  1:02:03"},
        {216000000, " 60:00:00"},
        {360000000, "100:00:00"},
        {4294967295u, "1193:02:47"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatDuration(c.ms), c.text) << c.ms;
}

TEST(ProgressTexts, SizesAndSpeedsInMegabytes)
{
    EXPECT_EQ(FormatMegabytes(0), "0.000[MB]");
    EXPECT_EQ(FormatMegabytes(2097152), "2.000[MB]");
    EXPECT_EQ(FormatMegabytes(11010048), "10.500[MB]");
    // The speed goes in as bytes per millisecond: 1048576 bytes in 1000 ms is 1 MB in a second.
    EXPECT_EQ(FormatSpeed(1048576.0 / 1000), "1.000[MB/s]");
}

// A width of one per byte: the label's width in characters.
int Bytes(std::string_view text) { return static_cast<int>(text.size()); }

// Narrows the label by one byte at a time and keeps each new result, giving the whole sequence of
// shortenings for a path.
std::vector<std::string> Steps(const std::string& name)
{
    std::vector<std::string> steps;
    // Width 0 is included, so the last step is what remains when nothing fits: the bare file name.
    for (int width = static_cast<int>(name.size()); width >= 0; --width) {
        const std::string shortened = ShortenPath(name, Bytes, width);
        if (steps.empty() || steps.back() != shortened) steps.push_back(shortened);
    }
    return steps;
}

TEST(ProgressTexts, ShortenPathDropsFoldersFromTheLeft)
{
    EXPECT_EQ(ShortenPath("/opt/q/edict", Bytes, 100), "/opt/q/edict") << "fits";
    EXPECT_EQ(Steps("/home/user/dict/edict"),
        (std::vector<std::string>{
            "/home/user/dict/edict", "/.../user/dict/edict", "/.../dict/edict", "/.../edict", ".../edict", "edict"}));
    EXPECT_EQ(Steps("/edict"), (std::vector<std::string>{"/edict", "edict"})) << "a file in the root";
    EXPECT_EQ(Steps("/home/u/.config/edict"),
        (std::vector<std::string>{
            "/home/u/.config/edict", "/.../u/.config/edict", "/.../.config/edict", "/.../edict", ".../edict", "edict"}))
        << "a hidden folder is a folder, not an ellipsis";
}

TEST(ProgressTexts, StripLeadingDir)
{
    // A leading slash stays and the first folder turns into an ellipsis. An ellipsis already there
    // takes in the next folder instead of adding a second one.
    EXPECT_EQ(StripLeadingDir("/"), "");
    EXPECT_EQ(StripLeadingDir("/usr/share/"), "/.../share/");
    EXPECT_EQ(StripLeadingDir("/.../share/"), "/.../");
    EXPECT_EQ(StripLeadingDir(".../"), "");
    EXPECT_EQ(StripLeadingDir("dict/"), ".../");
}

} // namespace
