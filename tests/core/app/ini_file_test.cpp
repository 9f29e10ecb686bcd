// The INI file on real files: value forms, defaults, where writes go, what they keep,
// and refused writes.
#include "core/app/ini_file.h"

#include "tests/support/bytes.h"
#include "tests/support/encodings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

// Runs TIniFile against real files in a temporary folder: a test writes exact bytes, reads or
// changes values through the class, and compares the result with the expected value or the bytes
// left on disk. Callers pass and receive Shift_JIS strings whatever encoding the file has. Reads
// fall back to the caller's default instead of failing, while a write that cannot be done throws
// std::runtime_error and leaves the old content as it was.
TEST(IniFile, ReadsStringsWithTheirDefaults)
{
    TempDir dir;
    // The second [download] holds a key that the first one lacks. Only the first section of a name
    // is searched, so EdictZip gives the default. In Shift_JIS ソ is 83 5C and ア is 83 41; their
    // second bytes equal an ASCII backslash and A, yet the names must still be found.
    const std::string content = "[download]\n"
                                "UserAgent=\n"
                                "  EdictUrl =  http://example.org/a b  \n"
                                "Long="
        + std::string(3000, 'x')
        + "\n"
          "[Setting]\n"
          "x=1\n"
          "[download]\n"
          "EdictZip=second section\n"
        + Sjis("[ソフト]\nア=kana a\n");
    const TIniFile ini(dir.Write("q.ini", content));
    const struct {
        const char* name;
        std::string section;
        std::string key;
        std::string expected;
    } cases[] = {
        {"present but empty", "download", "UserAgent", ""},
        {"blanks around key and value", "download", "EdictUrl", "http://example.org/a b"},
        {"names ignore letter case", "DOWNLOAD", "edicturl", "http://example.org/a b"},
        {"absent key", "download", "EdictZip", "default"},
        {"absent section", "nothing", "x", "default"},
        {"at most 2047 bytes", "download", "Long", std::string(2047, 'x')},
        {"Shift_JIS names", Sjis("ソフト"), Sjis("ア"), "kana a"},
        {"a second byte that looks like a letter is no letter", Sjis("ソフト"), Sjis("ャ"), "default"},
    };
    for (const auto& c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.expected) << c.name;
    // A file that does not exist reads like an empty one, without an error.
    EXPECT_EQ(TIniFile((dir.Path() / "missing.ini").string()).ReadString("download", "UserAgent", "d"), "d");
}

TEST(IniFile, ReadsIntegersAndBooleansByTheProfileRules)
{
    // The whole value must be a number, or the default 99 comes back; no valid row yields 99, so
    // the two cannot be confused. Decimal takes one sign, while hexadecimal after 0x or $ takes
    // none. Hexadecimal fills the 32 bits as they are, so $FFFFFFFF is -1 and 0x100000000 is too
    // long, whereas decimal 2147483648 is already out of range.
    const struct {
        const char* value;
        std::int32_t expected;
    } cases[] = {
        {"200", 200},
        {"-4", -4},
        {"+7", 7},
        {" 12 ", 12},
        {"0x10", 16},
        {"0X1f", 31},
        {"$20", 32},
        {"$FFFFFFFF", -1},
        {"-2147483648", -2147483647 - 1},
        {"2147483647", 2147483647},
        {"2147483648", 99},
        {"ten", 99},
        {"", 99},
        {"12abc", 99},
        {"0x", 99},
        {"$", 99},
        {"-$10", 99},
        {"+-5", 99},
        {"0x100000000", 99},
        {"1.5", 99},
    };
    TempDir dir;
    for (const auto& c : cases) {
        const TIniFile ini(dir.Write("q.ini", std::string("[Setting]\nLimitCount=") + c.value + "\n"));
        EXPECT_EQ(ini.ReadInteger("Setting", "LimitCount", 99), c.expected) << '"' << c.value << '"';
    }
    // A boolean is read as an integer, and anything but 0 is true. The values "false" and "" are
    // not integers, so they give the default, which is true in this loop.
    const struct {
        const char* value;
        bool expected;
    } bools[] = {{"0", false}, {"1", true}, {"2", true}, {"false", true}, {"", true}};
    for (const auto& c : bools) {
        const TIniFile ini(dir.Write("q.ini", std::string("[Setting]\nIgnoreCase=") + c.value + "\n"));
        EXPECT_EQ(ini.ReadBool("Setting", "IgnoreCase", true), c.expected) << '"' << c.value << '"';
    }
    EXPECT_FALSE(TIniFile(dir.Write("q.ini", "")).ReadBool("Setting", "IgnoreCase", false));
}

TEST(IniFile, FirstWritesCreateTheFileInOrder)
{
    TempDir dir;
    // Nothing exists at this path yet; the first write creates the file. Sections then stand in
    // the order of their first write, and each new key goes below the last one of its section.
    TIniFile ini((dir.Path() / "Quillmere.ini").string());
    ini.WriteString("download", "UserAgent", "Quillmere20030113");
    ini.WriteString("download", "EdictZip", "edict.zip");
    ini.WriteString("Setting", "LimitCount", "200");
    ini.WriteBool("Setting", "IgnoreCase", true);
    ini.WriteInteger("Setting", "FormLeft", -4);
    EXPECT_EQ(dir.Read("Quillmere.ini"),
        "[download]\nUserAgent=Quillmere20030113\nEdictZip=edict.zip\n"
        "[Setting]\nLimitCount=200\nIgnoreCase=1\nFormLeft=-4\n");
}

TEST(IniFile, WritesReplaceWhereTheKeyStandsAndKeepEveryOtherLine)
{
    // A replaced line is written anew as Key=value, so "limitcount = 5" loses its blanks and its
    // lower case, while the section line keeps its spelling. A new key goes right after the last
    // entry, before the blank line that parts the sections. Adding a section after "B=2" first has
    // to end that line, but replacing a last line leaves it without a line end.
    const struct {
        const char* name;
        std::string before;
        const char* section;
        const char* key;
        std::string after;
    } cases[] = {
        {"replaced in place", "; mine\n[Setting]\nLimitCount=5\nOther=x\n", "Setting", "LimitCount",
            "; mine\n[Setting]\nLimitCount=NEW\nOther=x\n"},
        {"name matched without case, written as asked", "[setting]\nlimitcount = 5\n", "Setting", "LimitCount",
            "[setting]\nLimitCount=NEW\n"},
        {"added after the section's last entry", "[Setting]\nA=1\n\n[download]\nB=2\n", "Setting", "LimitCount",
            "[Setting]\nA=1\nLimitCount=NEW\n\n[download]\nB=2\n"},
        {"section added at the end", "[download]\nB=2", "Setting", "LimitCount", "[download]\nB=2\n[Setting]\nLimitCount=NEW\n"},
        {"CR LF file keeps CR LF", "[Setting]\r\nA=1\r\n", "Setting", "LimitCount", "[Setting]\r\nA=1\r\nLimitCount=NEW\r\n"},
        {"Shift_JIS lines kept byte for byte", Sjis("[Setting]\nメモ=表示\n"), "Setting", "LimitCount",
            Sjis("[Setting]\nメモ=表示\nLimitCount=NEW\n")},
        {"last line without a line end", "[Setting]\nLimitCount=5", "Setting", "LimitCount", "[Setting]\nLimitCount=NEW"},
    };
    // Each row gets a folder of its own, so that the count below can be exactly one: the INI file
    // itself.
    for (const auto& c : cases) {
        TempDir dir;
        TIniFile ini(dir.Write("q.ini", c.before));
        ini.WriteString(c.section, c.key, "NEW");
        EXPECT_EQ(dir.Read("q.ini"), c.after) << c.name;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << c.name << ": nothing left beside it";
    }
}

TEST(IniFile, RefusedWritesRaiseAndLeaveTheFileWhole)
{
    TempDir dir;
    const std::string readOnly = dir.Write("ro.ini", "[Setting]\nLimitCount=5\n");
    // Replacing a file by renaming another over it needs write permission only for the folder. The
    // refusal must therefore heed the permissions of the file itself.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const std::string inFile = (dir.Path() / "ro.ini" / "q.ini").string(); // its folder is a file
    for (const std::string& path : {readOnly, inFile}) {
        TIniFile ini(path);
        try {
            ini.WriteInteger("Setting", "LimitCount", 7);
            ADD_FAILURE() << "no error for " << path;
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), path + " に書き込めません");
        }
    }
    EXPECT_EQ(dir.Read("ro.ini"), "[Setting]\nLimitCount=5\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

TEST(IniFile, SpecialFilesReadAsEmptyAndAreNeverWritten)
{
    TempDir dir;
    const std::string fifo = (dir.Path() / "fifo.ini").string();
    // Opening a FIFO for reading normally blocks until a writer appears, and /dev/zero never ends.
    // A plain read of either would hang the test.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {fifo, std::string("/dev/zero")}) {
        TIniFile ini(path);
        EXPECT_EQ(ini.ReadString("Setting", "LimitCount", "default"), "default") << path << ": read without waiting";
        EXPECT_THROW(ini.WriteInteger("Setting", "LimitCount", 7), std::runtime_error) << path;
    }
    // The refused write must not have put a regular file in the FIFO's place.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(IniFile, WritesThroughALinkReachItsTarget)
{
    TempDir dir;
    std::filesystem::create_directory(dir.Path() / "config");
    dir.Write("config/q.ini", "[Setting]\nLimitCount=5\n");
    // A relative link target is resolved from the folder of the link, so this one leads to
    // config/q.ini inside dir.
    std::filesystem::create_symlink("config/q.ini", dir.Path() / "q.ini");
    TIniFile ini((dir.Path() / "q.ini").string());
    ini.WriteInteger("Setting", "LimitCount", 7);
    // A rename onto the link's own path would turn it into a regular file and leave the target at
    // LimitCount=5.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "q.ini"));
    EXPECT_EQ(dir.Read("config/q.ini"), "[Setting]\nLimitCount=7\n");
}

TEST(IniFile, Utf8FilesAreReadAndWrittenInUtf8)
{
    const std::string bom = "\xEF\xBB\xBF";
    // The content decides the encoding of a write. Kanji in UTF-8 or a byte-order mark make it
    // UTF-8, and the mark stays. Plain ASCII would fit either encoding, and there the new value
    // goes in as Shift_JIS.
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"UTF-8 with kanji", "[download]\nEdictFileName=辞書.txt\n", "[download]\nEdictFileName=辞典\n"},
        {"UTF-8 with a byte-order mark", bom + "[download]\nEdictFileName=edict\n", bom + "[download]\nEdictFileName=辞典\n"},
        {"Shift_JIS stays Shift_JIS", Sjis("[download]\nEdictFileName=辞書.txt\n"), Sjis("[download]\nEdictFileName=辞典\n")},
        {"ASCII takes Shift_JIS", "[download]\nEdictFileName=edict\n", Sjis("[download]\nEdictFileName=辞典\n")},
    };
    for (const auto& c : cases) {
        TempDir dir;
        TIniFile ini(dir.Write("q.ini", c.before));
        EXPECT_NE(ini.ReadString("download", "EdictFileName", ""), "") << c.name;
        ini.WriteString("download", "EdictFileName", Sjis("辞典"));
        // Compared as hex, so that a difference in encoding shows byte by byte; the Shift_JIS rows
        // are not valid UTF-8 text.
        EXPECT_EQ(ToHex(dir.Read("q.ini")), ToHex(c.after)) << c.name;
        EXPECT_EQ(ini.ReadString("download", "EdictFileName", ""), Sjis("辞典")) << c.name << ": the program sees Shift_JIS";
    }
    TempDir dir;
    EXPECT_EQ(TIniFile(dir.Write("q.ini", "[download]\nEdictFileName=辞書.txt\n")).ReadString("download", "EdictFileName", ""),
        Sjis("辞書.txt"));
}

} // namespace
