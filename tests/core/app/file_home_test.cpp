// Where the settings and the dictionary live: beside a portable program, in the
// user's folders for an installed one.
#include "core/app/file_home.h"

#include "core/app/app_files.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scoped_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

class FileHomeTest : public ::testing::Test {
protected:
    FileHomeTest()
    {
        fs::create_directories(dir.Path() / "bin");
        fs::create_directories(dir.Path() / "home");
    }
    ~FileHomeTest() override { fs::permissions(dir.Path() / "bin", fs::perms::owner_all); }
    std::string Bin() const { return (dir.Path() / "bin").string() + "/"; }
    std::string Home() const { return (dir.Path() / "home").string(); }
    void MakeBinReadOnly() const
    {
        fs::permissions(dir.Path() / "bin",
            fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                | fs::perms::others_exec);
    }

    TempDir dir;
    ScopedEnvironment homeVariable{"HOME", Home()};
    ScopedEnvironment configVariable{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnvironment dataVariable{"XDG_DATA_HOME", std::nullopt};
};

TEST_F(FileHomeTest, AWritableFolderKeepsEverythingBesideTheProgram)
{
    const FileHome home = ChooseFileHome(Bin(), "Quillmere");
    EXPECT_FALSE(home.installed);
    EXPECT_EQ(home.settingsFile, Bin() + "Quillmere.ini");
    EXPECT_EQ(home.dataPath, Bin());
}

TEST_F(FileHomeTest, ASettingsFileBesideTheProgramKeepsItPortable)
{
    dir.Write("bin/Quillmere.ini", "[Setting]\n");
    MakeBinReadOnly();
    const FileHome home = ChooseFileHome(Bin(), "Quillmere");
    EXPECT_FALSE(home.installed) << "its write error is the user's to see, as it always was";
    EXPECT_EQ(home.settingsFile, Bin() + "Quillmere.ini");
}

TEST_F(FileHomeTest, AnInstalledProgramUsesTheUsersFolders)
{
    MakeBinReadOnly();
    const FileHome home = ChooseFileHome(Bin(), "Quillmere");
    EXPECT_TRUE(home.installed);
    EXPECT_EQ(home.settingsFile, Home() + "/.config/quillmere/Quillmere.ini");
    EXPECT_EQ(home.dataPath, Home() + "/.local/share/quillmere/");
    const ScopedEnvironment xdgConfig("XDG_CONFIG_HOME", dir.Path().string() + "/cfg");
    const ScopedEnvironment xdgData("XDG_DATA_HOME", "relative/is/ignored");
    const FileHome xdg = ChooseFileHome(Bin(), "Quillmere");
    EXPECT_EQ(xdg.settingsFile, dir.Path().string() + "/cfg/quillmere/Quillmere.ini");
    EXPECT_EQ(xdg.dataPath, Home() + "/.local/share/quillmere/");
}

TEST_F(FileHomeTest, AnInstalledProgramFindsTheDictionaryInTheDataFolderThenThePackage)
{
    MakeBinReadOnly();
    const ScopedProgram program(Bin() + "Quillmere");
    UseFileHome();
    ASSERT_TRUE(InstalledFileHome());
    EXPECT_TRUE(fs::is_directory(Home() + "/.local/share/quillmere")) << "made at start";
    EXPECT_TRUE(fs::is_directory(Home() + "/.config/quillmere"));
    EXPECT_EQ(SettingsFileName(), Home() + "/.config/quillmere/Quillmere.ini");
    if (fs::exists(PackagedDictionary))
        EXPECT_EQ(DictionaryFile("edict"), PackagedDictionary);
    else
        EXPECT_EQ(DictionaryFile("edict"), Home() + "/.local/share/quillmere/edict");
    dir.Write("home/.local/share/quillmere/edict", "mine\n");
    EXPECT_EQ(DictionaryFile("edict"), Home() + "/.local/share/quillmere/edict");
    EXPECT_EQ(InAppPath("edict.zip"), Home() + "/.local/share/quillmere/edict.zip");
}

} // namespace
