// The dictionary file taken out of real archives, and the reasons given for those that
// hold no good one.
#include "core/loading/dictionary_unpack.h"

#include "tests/support/temp_dir.h"
#include "tests/support/zip_archive.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Archives are made in memory and unpacked in two ways: UnpackedDictionary returns the entry's
// bytes, and UnpackDictionary writes them to a target path. An entry is chosen by the last part of
// its name, and failures come as a runtime_error whose text names the archive or the file. The
// tests cover the choice of entry, the reasons given, and what is left on disk afterwards. These
// records are the content expected from each archive that unpacks.
const std::string Records = "ＡＢＣ /(n) test/\nねこ [猫] /(n) cat/\n";

TEST(DictionaryUnpack, TakesTheDictionarysOwnEntryOrSaysWhyNot)
{
    // Only whether unpacked is null matters: the empty string marks a row that must succeed, and
    // the bytes are then compared with Records.
    const struct {
        const char* name;
        const char* archiveName;
        std::string bytes;
        const char* unpacked; // nullptr: refused with this text in the reason
        const char* reason;
    } cases[] = {
        {"the entry among others", "edict.zip", ZipArchive({{"README", "read me"}, {"edict", Records}, {"edict.jdx", "x"}}), "",
            nullptr},
        {"stored, not deflated", "EDICT.ZIP", ZipArchive({{"edict", Records}}, true), "", nullptr},
        {"in a folder of the archive", "edict.zip", ZipArchive({{"dict/edict", Records}}), "", nullptr},
        {"the top entry before one in a folder", "edict.zip", ZipArchive({{"old/edict", "old"}, {"edict", Records}}), "",
            nullptr},
        {"a gzip file", "edict.gz", Gzip(Records), "", nullptr},
        {"no entry of that name", "edict.zip", ZipArchive({{"edict2", Records}, {"edictX", "x"}}), nullptr,
            "Cannot unpack edict.zip: it holds no file named edict"},
        {"a broken entry", "edict.zip", ZipWithBrokenEntry("edict", Records), nullptr,
            "Cannot unpack edict.zip: edict in it is broken"},
        {"a page instead of an archive", "edict.zip", "<html>log in</html>", nullptr,
            "Cannot unpack edict.zip: it is no zip archive that can be read"},
        {"a gzip file cut short", "edict.gz", Gzip(Records).substr(0, 20), nullptr, "Cannot unpack edict.gz: it is broken"},
        {"no kind it knows", "edict.tar", Records, nullptr, "only zip archives and gzip files"},
    };
    for (const auto& c : cases) {
        if (c.unpacked) {
            EXPECT_EQ(UnpackedDictionary(c.archiveName, c.bytes, "edict"), Records) << c.name;
            continue;
        }
        try {
            // Reaching the line after this call means that a bad archive was accepted. ADD_FAILURE
            // notes it and lets the remaining rows run.
            UnpackedDictionary(c.archiveName, c.bytes, "edict");
            ADD_FAILURE() << c.name << ": unpacked";
        } catch (const std::runtime_error& e) {
            // The reason may stand anywhere in the message, as the row for edict.tar gives only
            // words from its middle.
            EXPECT_TRUE(std::string(e.what()).starts_with(c.reason) || std::string(e.what()).find(c.reason) != std::string::npos)
                << c.name << ": " << e.what();
        }
    }
}

// Names inside the archive are compared, never followed: an entry that climbs out of
// the folder is not written anywhere, and only the target is.
TEST(DictionaryUnpack, NoNameInTheArchiveBecomesAPath)
{
    TempDir dir;
    // The target lies one folder down, so that "../edict" followed as a path would land in the
    // temporary folder, where the check below would see it.
    std::filesystem::create_directories(dir.Path() / "data");
    // Only the third name ends in edict, so it alone matches; the other two must leave no trace.
    const std::string archive = ZipArchive({{"../../escaped", "no"}, {"/tmp/absolute-escape", "no"}, {"../edict", Records}});
    const std::string target = (dir.Path() / "data" / "edict").string();
    UnpackDictionary("edict.zip", archive, "edict", target);
    EXPECT_EQ(dir.Read("data/edict"), Records) << "the entry in a folder, written as the target";
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "edict"));
    // Where "../../escaped" would end up if it were followed from the data folder: two levels up,
    // beside the temporary folder.
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "escaped"));
    EXPECT_FALSE(std::filesystem::exists("/tmp/absolute-escape"));
}

TEST(DictionaryUnpack, AFailureLeavesTheFileThereWhole)
{
    TempDir dir;
    const std::string target = dir.Write("edict", "the old dictionary");
    // The entry is found but its content is broken, so the failure comes after the choice of
    // entry; the old file must not have been emptied or replaced by then.
    EXPECT_THROW(UnpackDictionary("edict.zip", ZipWithBrokenEntry("edict", Records), "edict", target), std::runtime_error);
    EXPECT_EQ(dir.Read("edict"), "the old dictionary");
    std::filesystem::create_directories(dir.Path() / "locked");
    // Read and search but no write: the folder can be entered, yet no new file can be made in it.
    std::filesystem::permissions(dir.Path() / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    try {
        // The archive itself is good this time, so the error can only come from writing.
        UnpackDictionary("edict.zip", ZipArchive({{"edict", Records}}), "edict", (dir.Path() / "locked" / "edict").string());
        ADD_FAILURE() << "written into a folder without write permission";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(std::string(e.what()).starts_with("Cannot create file \"")) << e.what();
    }
    // Placed after the catch so that the folder gets its rights back whether the call threw the
    // expected error or returned.
    std::filesystem::permissions(dir.Path() / "locked", std::filesystem::perms::owner_all);
}

} // namespace
