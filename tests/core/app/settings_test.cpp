// The settings on real files: value forms and defaults, the first run's file, the
// file's encoding kept, refused writes, one replacement a save, and the window's own
// section written only once it matters.
#include "core/app/settings.h"

#include "tests/support/bytes.h"
#include "tests/support/encodings.h"
#include "tests/support/system_call_counter.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <ostream>

// GoogleTest finds this function through the namespace of Settings, so it stands outside the
// unnamed namespace below. Without it a failed comparison would not show the values by name.
void PrintTo(const Settings& values, std::ostream* out)
{
    *out << "{UserAgent=" << values.UserAgent << " EdictUrl=" << values.EdictUrl << " EdictZip=" << values.EdictZip
         << " EdictFileName=" << values.EdictFileName << " LimitCount=" << values.LimitCount
         << " IgnoreCase=" << values.IgnoreCase << " SmartSearch=" << values.SmartSearch
         << " SearchMode=" << values.SearchModeName << " SplitSentence=" << values.SplitSentence
         << " WatchClipboard=" << values.WatchClipboard << " TextSize=" << values.TextSize
         << " KeepHistory=" << values.KeepHistory << " WrapLines=" << values.WrapLines << " KanjiPanel=" << values.KanjiPanel
         << " bounds=" << values.bounds.left << "," << values.bounds.top << "," << values.bounds.height << ","
         << values.bounds.width << "}";
}

namespace {

// These bounds are handed to Read as the defaults for the four Form keys: left 310, top 194,
// height 336 and width 287.
const WindowBounds Window{310, 194, 336, 287};
const std::string Bom = "\xEF\xBB\xBF";

// A settings file that holds every classic key, with the download address and the
// dictionary name given as the file's bytes.
std::string WholeFile(std::string_view edictUrl, std::string_view edictFileName)
{
    // The keys stand in the order a first save writes them, and the numbers are the defaults
    // together with Window. The first-run test compares against this text, so a change to Window
    // has to be made here too.
    return "[download]\nUserAgent=Quillmere20030113\nEdictUrl=" + std::string(edictUrl)
        + "\nEdictZip=edict.zip\nEdictFileName=" + std::string(edictFileName)
        + "\n[Setting]\nLimitCount=200\nIgnoreCase=1\nFormLeft=310\nFormTop=194\nFormHeight=336\nFormWidth=287\n";
}

std::size_t EntriesIn(const std::filesystem::path& folder)
{
    // A default-made iterator marks the end, so the distance is the number of entries directly in
    // the folder, subfolders not searched.
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Each row turns a set of defaults into what its file should give, so a row that changes nothing
// says that the value was refused or equals the default.
TEST(Settings, ReadsTheValueFormsOfTheProfileFunctions)
{
    const std::string long3000(3000, 'x');
    // 0x10 and $20 are both hexadecimal, giving 16 and 32. A word or an empty text is no integer
    // and leaves the default, while an empty UserAgent is a value of its own and replaces the
    // default.
    const struct {
        const char* name;
        std::string content;
        std::function<void(Settings&)> expect;
    } cases[] = {
        {"an empty file keeps every default", "", [](Settings&) {}},
        {"LimitCount 0x10", "[Setting]\nLimitCount=0x10\n", [](Settings& s) { s.LimitCount = 16; }},
        {"LimitCount $20", "[Setting]\nLimitCount=$20\n", [](Settings& s) { s.LimitCount = 32; }},
        {"LimitCount ten is no integer", "[Setting]\nLimitCount=ten\n", [](Settings&) {}},
        {"LimitCount empty", "[Setting]\nLimitCount=\n", [](Settings&) {}},
        {"IgnoreCase 0", "[Setting]\nIgnoreCase=0\n", [](Settings& s) { s.IgnoreCase = false; }},
        {"IgnoreCase 2", "[Setting]\nIgnoreCase=2\n", [](Settings&) {}},
        {"IgnoreCase false is no integer", "[Setting]\nIgnoreCase=false\n", [](Settings&) {}},
        {"UserAgent present but empty", "[download]\nUserAgent=\n", [](Settings& s) { s.UserAgent = ""; }},
        {"at most 2047 bytes", "[download]\nUserAgent=" + long3000 + "\n",
            [](Settings& s) { s.UserAgent = std::string(2047, 'x'); }},
        {"names in other letter case", "[SETTING]\nlimitcount=5\n[DownLoad]\nEDICTZIP=a.zip\n",
            [](Settings& s) {
                // Section and key names match whatever their letter case.
                s.LimitCount = 5;
                s.EdictZip = "a.zip";
            }},
        {"bounds as read, a negative edge too", "[Setting]\nFormLeft=-4\nFormWidth=500\n",
            [](Settings& s) {
                // The negative edge is passed on without being clamped. The top and the height are
                // missing from the file and so keep those of Window.
                s.bounds.left = -4;
                s.bounds.width = 500;
            }},
        {"the window's own section",
            "[Quillmere]\nSmartSearch=1\nSearchMode=suffix\nSplitSentence=1\nWatchClipboard=1\nTextSize=20\nKeepHistory=1\n"
            "WrapLines=1\nKanjiPanel=1\nDictionaries=enamdict;compdic\n",
            [](Settings& s) {
                s.SmartSearch = true;
                // The mode is held as the text from the file, not as a number.
                s.SearchModeName = "suffix";
                s.SplitSentence = true;
                s.WatchClipboard = true;
                s.TextSize = 20;
                s.KeepHistory = true;
                s.WrapLines = true;
                s.KanjiPanel = true;
                s.Dictionaries = "enamdict;compdic";
            }},
    };
    TempDir dir;
    for (const auto& c : cases) {
        Settings expected;
        // The bounds have no fixed default; they come from the caller, here as in Read.
        expected.bounds = Window;
        c.expect(expected);
        EXPECT_EQ(SettingsFile::Read(dir.Write("q.ini", c.content), Window).Values(), expected) << c.name;
    }
    // A missing file is no error in reading and gives the same values as an empty one.
    Settings defaults;
    defaults.bounds = Window;
    EXPECT_EQ(SettingsFile::Read((dir.Path() / "missing.ini").string(), Window).Values(), defaults) << "no file";

    // A cut that would split a character ends before it: 1500 kanji are 3000 bytes in
    // Shift_JIS (1023 whole ones fit) and 4500 in UTF-8 (682 fit).
    std::string kanji;
    // The character takes two bytes in Shift_JIS and three in UTF-8, so the same text reaches the
    // limit at different places.
    for (int i = 0; i < 1500; ++i) kanji += "辞";
    const std::string sjisFile = Sjis("[download]\nUserAgent=" + kanji + "\n");
    const std::string utf8File = "[download]\nUserAgent=" + kanji + "\n";
    // The limit of 2047 counts the bytes of the file: 2047 / 2 leaves 1023 characters and one odd
    // byte. The value itself is held in UTF-8, hence three bytes for each character in the
    // comparison.
    EXPECT_EQ(SettingsFile::Read(dir.Write("q.ini", sjisFile), Window).Values().UserAgent, kanji.substr(0, 1023 * 3));
    // Here 2047 / 3 gives 682 characters, or 2046 bytes, and the one byte left over is dropped.
    EXPECT_EQ(SettingsFile::Read(dir.Write("q.ini", utf8File), Window).Values().UserAgent, kanji.substr(0, 682 * 3));
}

TEST(Settings, TheFirstRunWritesTheFileInTheSettingsOrder)
{
    TempDir dir;
    const std::string path = (dir.Path() / "Quillmere.ini").string();
    const SettingsFile file = SettingsFile::Read(path, Window);
    // Nothing differs from what was read, yet all classic keys are written because the file has
    // none of them. The window's own section stays out.
    file.Write(file.Values());
    EXPECT_EQ(dir.Read("Quillmere.ini"), WholeFile("http://ftp.edrdg.org/pub/nihongo/edict.zip", "edict"));
}

TEST(Settings, IntegersAndBooleansAreWrittenInTheirPlainForm)
{
    TempDir dir;
    // Both values are readable but not in the form the program writes: 0x10 is 16, and 2 counts as
    // true.
    const std::string path = dir.Write("q.ini", "[setting]\nlimitcount = 0x10\nIgnoreCase=2\n");
    const SettingsFile file = SettingsFile::Read(path, Window);
    file.Write(file.Values());
    // The section line keeps the user's spelling, while the two rewritten lines take the
    // program's. Keys missing from the section follow those already there. Only the start is
    // compared, as other keys and the download section come after it.
    EXPECT_TRUE(dir.Read("q.ini").starts_with("[setting]\nLimitCount=16\nIgnoreCase=1\nFormLeft=310\n")) << dir.Read("q.ini");
}

// A value that reads as no number gives the default; saved with the default kept, the
// user's line goes back as it stood, and only a change replaces it.
TEST(Settings, UnreadableValuesTheUserNeverChangedAreWrittenBackAsTheyWere)
{
    // A value that cannot be read must be told apart from one equal to the default. LimitCount=abc
    // reads as 200; saving 200 leaves the line alone, and saving 50 replaces it.
    const struct {
        const char* name;
        // The text is both what goes into the file and what is searched for afterwards, so it has
        // to be the exact line without its line end.
        std::string line; // in [Setting] or [Quillmere], as the section says
        const char* section;
        std::function<void(Settings&)> change; // nullptr: saved unchanged
        std::string written; // the line after the save
    } cases[] = {
        {"LimitCount of letters", "LimitCount=abc", "Setting", nullptr, "LimitCount=abc"},
        {"LimitCount past 32 bits", "LimitCount=99999999999", "Setting", nullptr, "LimitCount=99999999999"},
        {"LimitCount empty", "LimitCount=", "Setting", nullptr, "LimitCount="},
        {"IgnoreCase as a word", "IgnoreCase=false", "Setting", nullptr, "IgnoreCase=false"},
        {"FormLeft of letters", "FormLeft=left", "Setting", nullptr, "FormLeft=left"},
        {"TextSize past 32 bits", "TextSize=99999999999", "Quillmere", nullptr, "TextSize=99999999999"},
        {"LimitCount of letters, then changed", "LimitCount=abc", "Setting", [](Settings& v) { v.LimitCount = 50; },
            "LimitCount=50"},
        {"IgnoreCase as a word, then turned off", "IgnoreCase=false", "Setting", [](Settings& v) { v.IgnoreCase = false; },
            "IgnoreCase=0"},
        {"TextSize past 32 bits, then stepped", "TextSize=99999999999", "Quillmere", [](Settings& v) { v.TextSize = 12; },
            "TextSize=12"},
        {"a readable number still takes its plain form", "LimitCount=0x10", "Setting", nullptr, "LimitCount=16"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("q.ini", "[" + std::string(c.section) + "]\n" + c.line + "\n");
        const SettingsFile file = SettingsFile::Read(path, Window);
        Settings values = file.Values();
        // An empty std::function counts as false, and calling it would throw.
        if (c.change) c.change(values);
        file.Write(values);
        const std::string after = dir.Read("q.ini");
        // The line ends on both sides make this a match of the whole line: LimitCount=50 would not
        // be found in LimitCount=500.
        EXPECT_NE(after.find("\n" + c.written + "\n"), std::string::npos) << c.name << ":\n" << after;
        // The old line must be there exactly when it was to be kept. This catches a save that adds
        // the new line and leaves the old one beside it.
        EXPECT_EQ(after.find(c.line) != std::string::npos, c.written == c.line) << c.name << ":\n" << after;
    }
}

// Each row's file holds every classic key, so that a save with nothing changed must
// give the very same bytes back.
struct EncodingCase {
    // The name becomes part of the test's name, so it may hold only letters and digits and must
    // differ from row to row.
    const char* name;
    std::string before;
    /// What the program reads as the dictionary name and the address.
    std::string edictFileName;
    // Both expected values are UTF-8, whatever the encoding of the file.
    std::string edictUrl;
    /// The file once the dictionary name is changed to 辞典.
    std::string after;
};

// Prints only the name, since the other members may hold bytes that are no valid text.
void PrintTo(const EncodingCase& row, std::ostream* out) { *out << row.name; }

// The class adds nothing of its own; TEST_P needs a fixture that carries the row.
class SettingsEncoding : public ::testing::TestWithParam<EncodingCase> {};

// Each row is saved twice from one SettingsFile, first unchanged and then with a new dictionary
// name. The first save must leave the bytes as they were, so the second starts from the file that
// was read.
TEST_P(SettingsEncoding, KeepsWhatWasNotChangedAndWritesChangesInTheFilesEncoding)
{
    const EncodingCase& c = GetParam();
    TempDir dir;
    const std::string path = dir.Write("q.ini", c.before);
    const SettingsFile file = SettingsFile::Read(path, Window);
    EXPECT_EQ(file.Values().EdictFileName, c.edictFileName);
    EXPECT_EQ(file.Values().EdictUrl, c.edictUrl);

    file.Write(file.Values());
    // Compared as hex so that a difference in encoding shows in the failure, where the raw bytes
    // might not print.
    EXPECT_EQ(ToHex(dir.Read("q.ini")), ToHex(c.before)) << "nothing changed, nothing rewritten";

    Settings changed = file.Values();
    changed.EdictFileName = "辞典";
    file.Write(changed);
    EXPECT_EQ(ToHex(dir.Read("q.ini")), ToHex(c.after));
}

// Plain ASCII, and so the same bytes in Shift_JIS and in UTF-8.
const std::string Url = "http://ftp.edrdg.org/pub/nihongo/edict.zip";
// The letter ö does not exist in Shift_JIS, so a file that holds this address has to be UTF-8.
const std::string Worterbuch = "https://example.org/wörterbuch/edict.zip";
// The literal is split because c and d are hex digits too: written in one piece, the escape would
// swallow them. The byte FD is valid in neither encoding; it reads as U+FFFD, and an unchanged
// save must put FD back.
const std::string NoCharacter = std::string("ab\xFD") + "cd";

// Every classic key, in other letter case, with blanks and CR LF line ends.
std::string OwnSpelling(std::string_view edictFileNameLine)
{
    // The caller gives the whole line of the dictionary name, not just its value, because a change
    // replaces the key's spelling as well. The blanks around the other values belong to the lines
    // and not to the values, so the address reads as Worterbuch without them.
    return "[Download]\r\nuseragent = Quillmere20030113\r\n  edictUrl =  " + Worterbuch + "  \r\nEdictZip=edict.zip\r\n"
        + std::string(edictFileNameLine)
        + "\r\n[setting]\r\nlimitcount = 200\r\nIgnoreCase=1\r\nFormLeft = 310\r\nFormTop=194\r\nFormHeight=336\r\n"
          "FormWidth=287\r\n";
}

// In each row the two file texts differ only in the dictionary name. The new name is written in
// UTF-8 if the file has a mark or its bytes are valid UTF-8, and in Shift_JIS otherwise, even when
// the old bytes were valid in neither.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsEncoding,
    ::testing::Values(EncodingCase{"ShiftJis", WholeFile(Url, Sjis("辞書.txt")), "辞書.txt", Url, WholeFile(Url, Sjis("辞典"))},
        EncodingCase{"Utf8", WholeFile(Url, "辞書.txt"), "辞書.txt", Url, WholeFile(Url, "辞典")},
        EncodingCase{"ByteOrderMarkAndUtf8", Bom + WholeFile(Url, "辞書.txt"), "辞書.txt", Url, Bom + WholeFile(Url, "辞典")},
        // An editor gave the file a mark; its values are still the program's Shift_JIS.
        EncodingCase{"ByteOrderMarkAndShiftJisBytes", Bom + WholeFile(Url, Sjis("辞書.txt")), "辞書.txt", Url,
            Bom + WholeFile(Url, "辞典")},
        // C3 BD C4 B3 is UTF-8 too (ýĳ), and so the file is read as UTF-8.
        EncodingCase{"ShiftJisThatIsValidUtf8", WholeFile(Url, Sjis("ﾃｽﾄｳ")), "ýĳ", Url, WholeFile(Url, "辞典")},
        EncodingCase{"Utf8OutsideShiftJis", WholeFile(Worterbuch, "edict"), "edict", Worterbuch, WholeFile(Worterbuch, "辞典")},
        EncodingCase{"BytesValidInNoEncoding", WholeFile(Url, NoCharacter), "ab\uFFFDcd", Url, WholeFile(Url, Sjis("辞典"))},
        // Lines as a person wrote them: only the changed value's line takes the
        // program's spelling.
        EncodingCase{"LinesInTheirOwnSpelling", OwnSpelling("EDICTFILENAME = 辞書.txt "), "辞書.txt", Worterbuch,
            OwnSpelling("EdictFileName=辞典")}),
    [](const ::testing::TestParamInfo<EncodingCase>& row) { return std::string(row.param.name); });

TEST(Settings, AValueTheFilesEncodingCannotHoldIsRefusedAndNothingIsWritten)
{
    TempDir dir;
    // The dictionary name's bytes are no valid UTF-8, which settles the file's encoding as
    // Shift_JIS.
    const std::string before = WholeFile(Url, Sjis("辞書.txt"));
    const std::string path = dir.Write("q.ini", before);
    const SettingsFile file = SettingsFile::Read(path, Window);
    const struct {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing.
        void (*change)(Settings&);
        const char* why;
    } cases[] = {
        {"a character outside Shift_JIS", [](Settings& s) { s.EdictUrl = Worterbuch; },
            "EdictUrl holds a character that Shift_JIS"},
        {"a line break, which would make a line of its own", [](Settings& s) { s.UserAgent = "a\n[Setting]"; },
            "UserAgent holds a line break"},
    };
    for (const auto& c : cases) {
        Settings changed = file.Values();
        // This change is valid by itself. It goes along to show that a refused value stops the
        // whole save, and not just its own line.
        changed.LimitCount = 7;
        c.change(changed);
        try {
            file.Write(changed);
            // ADD_FAILURE notes the failure and goes on, so the bytes are still compared and the
            // next row still runs.
            ADD_FAILURE() << c.name << ": written";
        } catch (const std::runtime_error& e) {
            const std::string message = e.what();
            // The first line of the message names the file, and the reason follows it.
            EXPECT_TRUE(message.starts_with(path + " に書き込めません\n")) << message;
            EXPECT_NE(message.find(c.why), std::string::npos) << message;
        }
        EXPECT_EQ(ToHex(dir.Read("q.ini")), ToHex(before)) << c.name;
    }
}

TEST(Settings, ARefusedWriteSaysWhyAndLeavesTheFileWhole)
{
    TempDir dir;
    const std::string readOnly = dir.Write("ro.ini", "[Setting]\nLimitCount=5\n");
    // A save puts a new file in the old one's place, which by itself needs only permission on the
    // folder. The file's own mode therefore has to be respected on purpose.
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    const std::string fifo = (dir.Path() / "fifo.ini").string();
    // Opening a FIFO for reading normally waits for a writer, so a plain open in Read would hang
    // the test here.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        const char* name;
        // The second path goes through ro.ini as if it were a folder, which the system refuses
        // with "Not a directory".
        std::string path;
        const char* reason;
    } cases[] = {
        {"a read-only file", readOnly, "Permission denied"},
        {"a folder that is a file", (dir.Path() / "ro.ini" / "q.ini").string(), "Not a directory"},
        {"a FIFO, read as empty without waiting", fifo, "could not be read"},
    };
    for (const auto& c : cases) {
        const SettingsFile file = SettingsFile::Read(c.path, Window);
        // Only the read-only file can be read, and it gives its 5. The other two give the default
        // of 200 without an error, and the refusal comes with the write.
        EXPECT_EQ(file.Values().LimitCount, c.path == readOnly ? 5 : 200) << c.name;
        try {
            file.Write(file.Values());
            ADD_FAILURE() << c.name << ": written";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()).find(c.path + " に書き込めません\n"), 0u) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(dir.Read("ro.ini"), "[Setting]\nLimitCount=5\n");
    // Replacing the path with a new file would have turned the FIFO into a regular one.
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    // The two entries are ro.ini and fifo.ini; a third would be a new file that a refused save had
    // left behind.
    EXPECT_EQ(EntriesIn(dir.Path()), 2u) << "nothing left beside them";
}

TEST(Settings, ASaveIsOneWriteAndOneFsync)
{
    TempDir dir;
    const std::string path = dir.Write("q.ini", "[Setting]\nLimitCount=5\n");
    const SettingsFile file = SettingsFile::Read(path, Window);
    Settings changed = file.Values();
    // The two changes belong to different sections, so a save that wrote key by key or section by
    // section would be counted more than once.
    changed.SmartSearch = true;
    changed.EdictUrl = "http://example.org/edict.zip";
    {
        // The counter lives only for this block, so that it sees the save and not the reading back
        // below.
        const SystemCallCounter counter;
        file.Write(changed);
        EXPECT_EQ(counter.Writes(), 1u);
        ASSERT_EQ(counter.SyncedFiles().size(), 1u);
        // The synced path is the settings file's name followed by a dot and more, so it is the new
        // file that reaches the disk and not the old one being overwritten in place.
        EXPECT_TRUE(counter.SyncedFiles()[0].starts_with(path + ".")) << "the new file beside it: " << counter.SyncedFiles()[0];
    }
    EXPECT_EQ(SettingsFile::Read(path, Window).Values(), changed) << "every setting in that one write";
}

// The classic sections are written in every case; they are cut out of the result so that only the
// window's own section is left to compare.
TEST(Settings, TheWindowsOwnSectionIsWrittenOnlyOnceItMatters)
{
    const struct {
        const char* name;
        std::string before;
        // Applied to the values just read, so that a row names only what the user changed.
        std::function<void(Settings&)> change;
        std::string section; // what the file holds besides the classic sections
    } cases[] = {
        {"absent while at their defaults", "", [](Settings&) {}, ""},
        {"written when changed, in the table's order", "",
            [](Settings& s) {
                // The values are set in another order than the one expected in the file, which
                // shows that the order of the changes plays no part.
                s.KanjiPanel = true;
                s.TextSize = 14;
                s.SmartSearch = true;
                s.KeepHistory = true;
            },
            "[Quillmere]\nSmartSearch=1\nTextSize=14\nKeepHistory=1\nKanjiPanel=1\n"},
        {"the extra dictionaries once there are some", "", [](Settings& s) { s.Dictionaries = "enamdict"; },
            "[Quillmere]\nDictionaries=enamdict\n"},
        {"kept when in the file, also back at the default", "[Quillmere]\nSmartSearch=1\nSearchMode=no such mode\n",
            [](Settings& s) { s.SmartSearch = false; }, "[Quillmere]\nSmartSearch=0\nSearchMode=no such mode\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        const std::string path = dir.Write("q.ini", c.before);
        const SettingsFile file = SettingsFile::Read(path, Window);
        Settings changed = file.Values();
        c.change(changed);
        file.Write(changed);
        const std::string written = dir.Read("q.ini");
        // "FormWidth=287" and its line end are 14 characters, and this is the last classic line.
        // It is found because no row changes the width that Window gives.
        const std::size_t classicEnd = written.find("FormWidth=287\n") + 14;
        // The window's section may lie on either side: after the classic ones when the save adds
        // it, and before them when the file already began with it, as in the last row. Joining
        // both ends covers the two cases.
        const std::string rest = written.substr(0, written.find("[download]")) + written.substr(classicEnd);
        EXPECT_EQ(rest, c.section) << c.name << ":\n" << written;
    }
}

} // namespace
