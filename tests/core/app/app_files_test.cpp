// Where the program runs: its names, its settings file, and the application title.
#include "core/app/app_files.h"
#include "core/app/kanji_files.h"

#include "core/app/application_title.h"
#include "core/app/extra_dictionaries.h"
#include "tests/support/scoped_program.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>

namespace {

// InitAppFiles works on the path as text, so none of these programs has to exist. The names it
// sets are process-wide, and each case overwrites those of the case before.
TEST(AppFiles, DerivesNamesFromTheExecutablePath)
{
    const struct {
        const char* name;
        std::string exe;
        std::string base;
        std::string path;
        std::string ini;
    } cases[] = {
        {"plain", "/opt/tools/Quillmere", "Quillmere", "/opt/tools/", "/opt/tools/Quillmere.ini"},
        {"extension replaced", "/opt/tools/ZoviReve.exe", "ZoviReve", "/opt/tools/", "/opt/tools/ZoviReve.ini"},
        {"only the last dot counts", "/opt/my.tool.bin", "my.tool", "/opt/", "/opt/my.tool.ini"},
        {"a dot in a folder is no extension", "/opt/v1.2/quill", "quill", "/opt/v1.2/", "/opt/v1.2/quill.ini"},
        {"kanji folders", "/home/表示/ソフト/Quillmere", "Quillmere", "/home/表示/ソフト/", "/home/表示/ソフト/Quillmere.ini"},
    };
    for (const auto& c : cases) {
        InitAppFiles(c.exe);
        EXPECT_EQ(AppExeName, c.exe) << c.name;
        EXPECT_EQ(AppBaseName, c.base) << c.name;
        EXPECT_EQ(AppPath, c.path) << c.name;
        EXPECT_EQ(SettingsFileName(), c.ini) << c.name;
    }
}

// The names are joined as UTF-8 without a trip through Shift_JIS, which would lose the umlaut in
// the last one.
TEST(AppFiles, FilesInTheProgramFolderTakeUtf8Names)
{
    InitAppFiles("/opt/表示/Quillmere");
    EXPECT_EQ(InAppPath("edict"), "/opt/表示/edict");
    EXPECT_EQ(InAppPath("辞書"), "/opt/表示/辞書");
    EXPECT_EQ(InAppPath("wörterbuch"), "/opt/表示/wörterbuch") << "a name that Shift_JIS cannot hold";
}

TEST(AppFiles, FileNamesFromTheSettingsStayInTheProgramFolder)
{
    TempDir dir;
    // The program's file must exist for the quillmere link to lead somewhere. That link gives the
    // program a second name, and the here link leads back into the same folder, so comparing names
    // alone would miss both.
    dir.Write("Quillmere", "the program");
    std::filesystem::create_symlink("Quillmere", dir.Path() / "quillmere");
    std::filesystem::create_symlink(".", dir.Path() / "here");
    const ScopedProgram program((dir.Path() / "Quillmere").string());
    const std::string folder = dir.Path().string() + "/";
    // An accepted name is appended as it stands: "./edict" gives the folder followed by "./edict",
    // not a tidied path. None of these files exists, so a name is judged without its file being
    // there.
    for (const char* name : {"edict", "sub/edict", "edict.zip", "./edict"}) EXPECT_EQ(InAppPath(name), folder + name);
    // Each reason is a piece of the expected message. The name "sub/../../x" goes down one folder
    // and up two, so it ends outside, while "sub/edict" above stays within.
    const struct {
        const char* name;
        const char* why;
    } refused[] = {
        {"/etc/passwd", "not a file inside"},
        {"../victim/target.txt", "not a file inside"},
        {"sub/../../x", "not a file inside"},
        {"", "not a file inside"},
        {"Quillmere", "the program's own"},
        {"./Quillmere", "the program's own"},
        {"quillmere", "the program's own"},
        {"Quillmere.ini", "the program's own"},
        // The settings file is not there yet: the link on the way leads to it all the same.
        {"here/Quillmere.ini", "the program's own"},
    };
    for (const auto& row : refused) {
        // A plain EXPECT_THROW would not look at the message, and the two kinds of refusal differ
        // only there. ADD_FAILURE does not throw, so the remaining names are still tried.
        try {
            InAppPath(row.name);
            ADD_FAILURE() << row.name << " was taken";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(row.why), std::string::npos) << e.what();
        }
    }
}

// The files are created from the last place searched to the first, so each new one has to win over
// those already there. Creating them in another order would prove less.
TEST(AppFiles, KanjiDataIsLookedForBesideTheProgramThenInTheDataFolderThenThePackages)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "bin");
    std::filesystem::create_directories(dir.Path() / "data");
    const ScopedProgram program((dir.Path() / "bin" / "Quillmere").string());
    DataPath = (dir.Path() / "data").string() + "/";
    // What is installed differs between machines, so the expected name is worked out here. With
    // neither package file present, the plain kanjidic path is still expected.
    const std::string packaged = std::filesystem::exists("/usr/share/edict/kanjidic2.xml.gz")
        ? "/usr/share/edict/kanjidic2.xml.gz"
        : "/usr/share/edict/kanjidic";
    EXPECT_EQ(KanjiDictionaryFile(), packaged) << "KANJIDIC2 where it is installed";
    const std::string data = dir.Write("data/kanjidic", "");
    EXPECT_EQ(KanjiDictionaryFile(), data);
    const std::string beside = dir.Write("bin/kanjidic", "");
    EXPECT_EQ(KanjiDictionaryFile(), beside);
    const std::string besideXml = dir.Write("bin/kanjidic2.xml.gz", "");
    EXPECT_EQ(KanjiDictionaryFile(), besideXml) << "KANJIDIC2 before KANJIDIC in one folder";

    // No radkfile exists in the two test folders yet, so the package path is expected whether or
    // not that file is installed.
    EXPECT_EQ(KanjiDataFile(KanjiData::Radicals), "/var/lib/xjdic/radkfile") << "named where a load says it is missing";
    const std::string radicals = dir.Write("data/radkfile", "");
    EXPECT_EQ(KanjiDataFile(KanjiData::Radicals), radicals);
    EXPECT_EQ(KanjiDataFile(KanjiData::Handwriting), "/usr/share/tegaki/models/zinnia/handwriting-ja.model");
}

TEST(AppFiles, AnExtraDictionaryIsLookedForBesideTheProgramThenInTheDataFolderThenThePackages)
{
    TempDir dir;
    std::filesystem::create_directories(dir.Path() / "bin");
    std::filesystem::create_directories(dir.Path() / "data");
    const ScopedProgram program((dir.Path() / "bin" / "Quillmere").string());
    DataPath = (dir.Path() / "data").string() + "/";
    const std::string missing = "no-such-dictionary";
    // Unlike the kanji data, an extra dictionary found nowhere is named beside the program, not in
    // the package folder.
    EXPECT_EQ(ExtraDictionaryFile(missing), (dir.Path() / "bin" / missing).string()) << "named where a load says it is missing";
    // Checked only where the package is installed, and before the test writes its own compdic
    // files, which would come first.
    if (std::filesystem::exists("/usr/share/edict/compdic")) {
        EXPECT_EQ(ExtraDictionaryFile("compdic"), "/usr/share/edict/compdic");
    }
    // This absolute path also serves below as a name to refuse: the file exists and lies in a
    // searched folder, yet an absolute name is not accepted.
    const std::string data = dir.Write("data/compdic", "");
    EXPECT_EQ(ExtraDictionaryFile("compdic"), data);
    const std::string beside = dir.Write("bin/compdic", "");
    EXPECT_EQ(ExtraDictionaryFile("compdic"), beside);
    // The settings are the user's to edit: a name that leaves the folders is refused,
    // as the settings' other file names are.
    for (const std::string& leaving : {data, std::string("../../../../etc/passwd"), std::string("sub/../../compdic")})
        EXPECT_THROW(ExtraDictionaryFile(leaving), std::runtime_error) << leaving;
    // The file written to bin is found through the "./" step, and the step stays in the returned
    // path.
    EXPECT_EQ(ExtraDictionaryFile("./compdic"), (dir.Path() / "bin" / "./compdic").string()) << "a step that stays";
}

// What the window and the companion leave out of the dictionaries searched, and why.
TEST(ExtraDictionaries, AFileThatCannotBeSearchedIsToldByWhy)
{
    TempDir dir;
    const std::string file = dir.Write("enamdict", "x /y/\n");
    const std::string fifo = (dir.Path() / "fifo").string();
    // Opening a FIFO to read waits until something writes to it, and /dev/zero never ends. A
    // search of either would hang, so both must be told apart from regular files.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string file;
        std::optional<std::string> reason;
    } cases[] = {
        {file, std::nullopt},
        {dir.Path().string(), "it is a folder"},
        {fifo, "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {(dir.Path() / "missing").string(), "No such file or directory"},
    };
    // An empty optional means the file can be searched. The missing file's reason is the system's
    // own error text.
    for (const auto& c : cases) EXPECT_EQ(UnsearchableReason(c.file), c.reason) << c.file;

    // Sameness is about the file, not its path or content. A link and a path with an extra "."
    // count as the same, a copy with equal bytes does not, and a missing file gives false rather
    // than an exception.
    const std::filesystem::path link = dir.Path() / "link";
    std::filesystem::create_symlink(file, link);
    EXPECT_TRUE(IsSameFile(file, link.string()));
    EXPECT_TRUE(IsSameFile(file, (dir.Path() / "." / "enamdict").string()));
    EXPECT_FALSE(IsSameFile(file, dir.Write("copy", "x /y/\n")));
    EXPECT_FALSE(IsSameFile(file, (dir.Path() / "missing").string()));
}

// Names are trimmed, empty pieces dropped and repeats kept once. The value " enamdict ;; compdic;"
// splits into four pieces, two of them empty, which leaves enamdict and compdic. A space inside a
// name stays, as in "my names.txt".
TEST(ExtraDictionaries, TheSettingNamesFilesBetweenSemicolons)
{
    const struct {
        const char* value;
        std::vector<std::string> names;
    } cases[] = {
        {"", {}},
        {"enamdict", {"enamdict"}},
        {"enamdict;compdic", {"enamdict", "compdic"}},
        {" enamdict ;; compdic;", {"enamdict", "compdic"}},
        {"enamdict;enamdict", {"enamdict"}},
        {"my names.txt", {"my names.txt"}},
    };
    for (const auto& c : cases) EXPECT_EQ(DictionaryNames(c.value), c.names) << c.value;
    // The way back joins the names with bare semicolons, and an empty list gives the empty value
    // that DictionaryNames reads as no names.
    EXPECT_EQ(DictionariesValue({"enamdict", "compdic"}), "enamdict;compdic");
    EXPECT_EQ(DictionariesValue({}), "");
}

// The folder goes first, then all from the first dot on, so "my.tool.exe" gives "my" where
// AppBaseName keeps "my.tool". The first character stays as it is, so "quillmere" gets no capital.
// In "表示ABC" the first character is a kanji, so all three Latin letters count as later ones and
// become small.
TEST(ApplicationTitle, FileNameCutAtTheFirstDotWithLaterLettersInLowerCase)
{
    const struct {
        const char* exe;
        const char* title;
    } cases[] = {
        {"C/ZoviReve.exe", "Zovireve"},
        {"/x/my.tool.exe", "my"},
        {"/opt/Quillmere", "Quillmere"},
        {"/opt/quillmere", "quillmere"},
        {"/opt/ABC", "Abc"},
        {"/opt/表示ABC", "表示abc"},
    };
    for (const auto& c : cases) EXPECT_EQ(ApplicationTitleOf(c.exe), c.title) << c.exe;
}

} // namespace
