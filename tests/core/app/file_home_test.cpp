// Where the settings and the dictionary live: beside a portable program, in the
// user's folders for an installed one. Other users and root are simulated through
// the system-call table, so that the rule is tested whoever runs the tests.
#include "core/app/file_home.h"

#include "core/app/app_files.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/scoped_program.h"
#include "tests/support/scoped_value.h"
#include "tests/support/simulated_user.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// The system gives id 0 to root. The other id needs only to differ from it, because the cases
// compare owners by these two numbers.
constexpr uid_t Root = 0;
constexpr uid_t User = 4242;

// The user database through the table: no entry for the user, or one whose home
// folder is databaseHome.
using UserLookup = passwd* (*)(uid_t);
// A null result is how getpwuid reports that it found no such user.
passwd* NoEntry(uid_t) { return nullptr; }
// This stands outside the lookup because UserLookup is a plain function pointer, which can carry
// no captured state. A test sets it before the first lookup.
std::string databaseHome;
passwd* EntryWithHome(uid_t)
{
    // The entry is static so that the returned pointer outlives the call, as callers of getpwuid
    // expect. Every field but pw_dir stays zero or null.
    static passwd entry{};
    // pw_dir points into the buffer of databaseHome itself, so that string must not change while a
    // caller still uses the entry.
    entry.pw_dir = databaseHome.data();
    return &entry;
}

// A folder "bin" plays the program's folder and "home" the user's. HOME points at the latter and
// both XDG variables are cleared, so that the environment of whoever runs the tests cannot change
// the expected paths.
class FileHomeTest : public ::testing::Test {
protected:
    FileHomeTest()
    {
        fs::create_directories(dir.Path() / "bin");
        fs::create_directories(dir.Path() / "home");
    }
    // This body runs before the members are destroyed, so bin is writable again by the time dir
    // goes. A file cannot be removed from a folder without write permission on that folder.
    ~FileHomeTest() override { fs::permissions(dir.Path() / "bin", fs::perms::owner_all); }
    // The trailing slash lets a file name be appended directly. The owner tables name the same
    // folder without it.
    std::string Bin() const { return (dir.Path() / "bin").string() + "/"; }
    std::string Home() const { return (dir.Path() / "home").string(); }
    void MakeBinReadOnly() const
    {
        // The whole mode is replaced: everyone may still list and enter the folder, and nobody may
        // create or remove files in it.
        fs::permissions(dir.Path() / "bin",
            fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read
                | fs::perms::others_exec);
    }

    // dir has to stay the first member: Home() reads it while homeVariable is being initialised,
    // and members are built in the order of their declaration.
    TempDir dir;
    ScopedEnvironment homeVariable{"HOME", Home()};
    ScopedEnvironment configVariable{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnvironment dataVariable{"XDG_DATA_HOME", std::nullopt};
};

// The rows fix the order of the questions. An install folder always means installed; elsewhere the
// user's own folder means portable; someone else's folder means installed unless a settings file
// there belongs to the user.
TEST_F(FileHomeTest, WhereTheProgramLivesComesBeforeWhoMayWriteThere)
{
    const struct {
        const char* name;
        bool installFolder; // the folder the build installs into
        uid_t user; // who runs the program
        uid_t folderOwner;
        std::optional<uid_t> settingsOwner; // a settings file beside the program, and whose
        bool readOnly;
        bool installed;
    } cases[] = {
        {"a folder of one's own", false, User, User, std::nullopt, false, false},
        {"a read-only folder of one's own: its write error is the user's to see", false, User, User, std::nullopt, true, false},
        {"someone else's folder", false, User, Root, std::nullopt, false, true},
        {"someone else's folder with a settings file the user may write", false, User, Root, User, false, false},
        {"root's folder with root's settings file, run by another user", false, User, Root, Root, false, true},
        {"root's own copy elsewhere, run by root", false, Root, Root, std::nullopt, false, false},
        {"the install folder, run by root, with a settings file beside it", true, Root, Root, Root, false, true},
        {"the install folder, run by its owner", true, User, User, User, false, true},
    };
    const std::string ini = Bin() + "Quillmere.ini";
    for (const auto& c : cases) {
        // An earlier row may have left the folder read-only, and then neither the removal nor the
        // new settings file below would succeed.
        fs::permissions(dir.Path() / "bin", fs::perms::owner_all);
        fs::remove(ini);
        std::map<std::string, uid_t> owners{{(dir.Path() / "bin").string(), c.folderOwner}};
        if (c.settingsOwner) {
            dir.Write("bin/Quillmere.ini", "[Setting]\n");
            owners[ini] = *c.settingsOwner;
        }
        // The write permission goes last, since the settings file above could not be created
        // without it.
        if (c.readOnly) MakeBinReadOnly();
        const SimulatedUser user(c.user, owners);
        // The test's folder joins the list only where the row asks for it; "/nowhere" fills the
        // place otherwise and matches nothing.
        const std::string installFolders[] = {"/usr/bin", c.installFolder ? (dir.Path() / "bin").string() : "/nowhere"};
        const FileHome home = ChooseFileHome(Bin(), "Quillmere", installFolders);
        EXPECT_EQ(home.installed, c.installed) << c.name;
        // For "someone else's folder" user 4242 meets owner 0 and no settings file, so the path is
        // under HOME, with the folder name in small letters. With a settings file owned by 4242
        // the answer turns back to bin.
        EXPECT_EQ(home.settingsFile, c.installed ? Home() + "/.config/quillmere/Quillmere.ini" : ini) << c.name;
        EXPECT_EQ(home.dataPath, c.installed ? Home() + "/.local/share/quillmere/" : Bin()) << c.name;
        EXPECT_EQ(home.settingsProblem, "") << c.name;
    }
}

TEST_F(FileHomeTest, TheInstallFoldersAreThePrefixesOfTheBuildAndThePackage)
{
    const auto folders = InstallFolders();
    ASSERT_EQ(folders.size(), 2u);
    // The first folder depends on how the build was configured, so only its being absolute can be
    // checked.
    EXPECT_TRUE(fs::path(folders[0]).is_absolute()) << folders[0];
    EXPECT_EQ(folders[1], "/usr/bin");
    const FileHome home = ChooseFileHome("/usr/bin/", "Quillmere");
    EXPECT_TRUE(home.installed) << "whoever runs it, whatever lies beside it";
}

TEST_F(FileHomeTest, AnInstalledProgramUsesTheXdgFolders)
{
    // Root owns the folder and no settings file lies in it, which makes the program count as
    // installed for this user.
    const SimulatedUser user(User, {{(dir.Path() / "bin").string(), Root}});
    const ScopedEnvironment xdgConfig("XDG_CONFIG_HOME", dir.Path().string() + "/cfg");
    // A relative path is passed over as if the variable were unset, so the data folder falls back
    // to the one under HOME.
    const ScopedEnvironment xdgData("XDG_DATA_HOME", "relative/is/ignored");
    const FileHome xdg = ChooseFileHome(Bin(), "Quillmere");
    EXPECT_EQ(xdg.settingsFile, dir.Path().string() + "/cfg/quillmere/Quillmere.ini");
    EXPECT_EQ(xdg.dataPath, Home() + "/.local/share/quillmere/");
}

TEST_F(FileHomeTest, WithoutAHomeFolderTheSettingsSayWhyTheyCannotBeKept)
{
    const SimulatedUser user(User, {{(dir.Path() / "bin").string(), Root}});
    const ScopedEnvironment noHome("HOME", std::nullopt);
    // HOME and the user database are both sources of the home folder, so both have to fail before
    // the problem is reported.
    const ScopedValue<UserLookup> database(SystemCalls.getpwuid, NoEntry);
    const FileHome home = ChooseFileHome(Bin(), "Quillmere");
    EXPECT_TRUE(home.installed);
    EXPECT_EQ(home.dataPath, "/.local/share/quillmere/") << "never a relative folder";
    EXPECT_EQ(home.settingsFile, "/.config/quillmere/Quillmere.ini");
    EXPECT_NE(home.settingsProblem.find("HOME is not set"), std::string::npos) << home.settingsProblem;
    // Only the settings get a folder here. The data folder still has none, yet settingsProblem
    // must be empty, as it speaks of the settings alone.
    const ScopedEnvironment xdgConfig("XDG_CONFIG_HOME", dir.Path().string() + "/cfg");
    const FileHome xdg = ChooseFileHome(Bin(), "Quillmere");
    EXPECT_EQ(xdg.settingsFile, dir.Path().string() + "/cfg/quillmere/Quillmere.ini");
    EXPECT_EQ(xdg.settingsProblem, "") << "the variable alone is enough";
}

TEST_F(FileHomeTest, WithoutHomeTheUserDatabaseNamesTheHomeFolder)
{
    const SimulatedUser user(User, {{(dir.Path() / "bin").string(), Root}});
    const ScopedEnvironment noHome("HOME", std::nullopt);
    databaseHome = Home();
    const ScopedValue<UserLookup> database(SystemCalls.getpwuid, EntryWithHome);
    const FileHome home = ChooseFileHome(Bin(), "Quillmere");
    EXPECT_EQ(home.settingsFile, Home() + "/.config/quillmere/Quillmere.ini");
    EXPECT_EQ(home.dataPath, Home() + "/.local/share/quillmere/");
    EXPECT_EQ(home.settingsProblem, "");
}

TEST_F(FileHomeTest, AnInstalledProgramFindsTheDictionaryInTheDataFolderThenThePackage)
{
    const ScopedProgram program(Bin() + "Quillmere");
    {
        // The simulated user is needed only while the choice is made. The checks after this block
        // run as the real user, and so also show that the choice is remembered.
        const SimulatedUser user(User, {{(dir.Path() / "bin").string(), Root}});
        UseFileHome();
    }
    ASSERT_TRUE(InstalledFileHome());
    EXPECT_TRUE(fs::is_directory(Home() + "/.local/share/quillmere")) << "made at start";
    EXPECT_FALSE(fs::exists(Home() + "/.config/quillmere")) << "made when the settings are saved";
    EXPECT_EQ(SettingsFileName(), Home() + "/.config/quillmere/Quillmere.ini");
    // The machine running the tests may have the packaged dictionary or not. The data folder holds
    // none yet, so the package wins if it is there, and otherwise the data folder's path is given
    // although no file exists.
    if (fs::exists(PackagedDictionary))
        EXPECT_EQ(DictionaryFile("edict"), PackagedDictionary);
    else
        EXPECT_EQ(DictionaryFile("edict"), Home() + "/.local/share/quillmere/edict");
    // Once the user has a dictionary in the data folder, it goes before the packaged one.
    dir.Write("home/.local/share/quillmere/edict", "mine\n");
    EXPECT_EQ(DictionaryFile("edict"), Home() + "/.local/share/quillmere/edict");
    EXPECT_EQ(InAppPath("edict.zip"), Home() + "/.local/share/quillmere/edict.zip");
}

} // namespace
