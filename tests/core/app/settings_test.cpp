// The window's own settings: a file without their section reads and writes as it
// always did, and a key joins the section only once its value is changed.
#include "core/app/settings.h"

#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace {

class SettingsTest : public ::testing::Test {
protected:
    ~SettingsTest() override { RestoreDefaultSettings(); }

    TempDir dir;
    WindowBounds bounds{1, 2, 3, 4};
};

TEST_F(SettingsTest, UntouchedSettingsAddNoSection)
{
    TIniFile ini(dir.Write("q.ini", "[Setting]\nLimitCount=50\n"));
    ReadSettings(ini, bounds);
    WriteSettings(ini, bounds);
    EXPECT_EQ(dir.Read("q.ini").find("[Quillmere]"), std::string::npos) << dir.Read("q.ini");
    EXPECT_EQ(LimitCount, 50);
}

TEST_F(SettingsTest, AChangedSettingIsWrittenAndKeptWhenChangedBack)
{
    TIniFile ini(dir.Write("q.ini", ""));
    SmartSearch = true;
    TextSize = 14;
    WriteSettings(ini, bounds);
    const std::string written = dir.Read("q.ini");
    EXPECT_NE(written.find("[Quillmere]\nSmartSearch=1\nTextSize=14\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("SearchMode"), std::string::npos) << "an untouched key stays out";

    // Back to the default: the key is there, so it must say so, or the next start
    // would read the old value again.
    SmartSearch = false;
    WriteSettings(ini, bounds);
    RestoreDefaultSettings();
    ReadSettings(ini, bounds);
    EXPECT_FALSE(SmartSearch);
    EXPECT_EQ(TextSize, 14);
}

TEST_F(SettingsTest, TheSectionIsRead)
{
    const TIniFile ini(dir.Write("q.ini", "[Quillmere]\nSmartSearch=1\nSearchMode=suffix\nWatchClipboard=1\nTextSize=20\n"));
    ReadSettings(ini, bounds);
    EXPECT_TRUE(SmartSearch);
    EXPECT_EQ(SearchModeName, "suffix");
    EXPECT_TRUE(WatchClipboard);
    EXPECT_EQ(TextSize, 20);
}

} // namespace
