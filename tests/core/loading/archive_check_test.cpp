// Which downloads may be saved as the archive.
#include "core/loading/archive_check.h"

#include "tests/support/zip_archive.h"

#include <gtest/gtest.h>

namespace {

// Archive bytes are built by hand and passed to ArchiveProblem with a file name; the name's suffix
// picks the check, and an empty answer means the bytes may be saved. The lengths are given
// explicitly because these strings hold bytes such as NUL at which a plain literal would end.
const std::string ZipHeader("PK\x03\x04", 4);
// 22 bytes, the shortest end record a zip can have; its last two hold the length of the comment,
// here 0.
const std::string EndRecord = std::string("PK\x05\x06", 4) + std::string(18, '\0');

TEST(ArchiveCheck, OnlyWholeArchivesOfTheNamedKind)
{
    const std::string zip = ZipHeader + std::string(5000, 'z') + EndRecord;
    const std::string gz = Gzip(std::string(100000, 'e'));
    // The zip with a comment swaps those last two bytes for 5, low byte first, and adds the five
    // letters of "hello". The one cut to 3000 of its 5026 bytes keeps its header but loses the end
    // record.
    const struct {
        const char* name;
        const char* file;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"zip", "edict.zip", zip, ""},
        {"empty zip archive", "edict.zip", EndRecord, ""},
        {"upper-case suffix", "EDICT.ZIP", zip, ""},
        {"upper-case suffix, no archive", "EDICT.ZIP", "<html>", "[FAILED] The download for EDICT.ZIP is no whole zip archive"},
        {"zip with a comment", "edict.zip", zip.substr(0, zip.size() - 2) + std::string("\x05\x00", 2) + "hello", ""},
        {"empty body", "edict.zip", "", "[FAILED] The download for edict.zip is empty"},
        {"an HTML page", "edict.zip", "<html>login</html>", "[FAILED] The download for edict.zip is no whole zip archive"},
        {"zip cut short", "edict.zip", zip.substr(0, 3000), "[FAILED] The download for edict.zip is no whole zip archive"},
        {"gzip", "edict.gz", gz, ""},
        {"gzip cut short", "edict.gz", gz.substr(0, gz.size() - 9), "[FAILED] The download for edict.gz is no whole gzip file"},
        {"a zip named .gz", "edict.gz", zip, "[FAILED] The download for edict.gz is no whole gzip file"},
        {"another name takes any bytes", "edict", "<html>", ""},
        {"but not none", "edict", "", "[FAILED] The download for edict is empty"},
    };
    for (const auto& c : cases) EXPECT_EQ(ArchiveProblem(c.file, c.bytes), c.problem) << c.name;
}

} // namespace
