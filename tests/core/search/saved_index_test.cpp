// The index saved with a dictionary: read back only when it is sound and made for the
// dictionary as it is, rebuilt and saved again otherwise, and the records read from the
// file by the saved offsets just as the loader cuts them.
#include "core/search/saved_index.h"

#include "core/loading/load_dictionary.h"
#include "core/search/index_cache.h"
#include "core/search/kana.h"
#include "tests/support/encodings.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>

namespace {

// Saves an index for a small dictionary in a temporary folder, reads it back through a new
// IndexCache, and compares it with one built straight from the loaded records. Later tests damage
// the index file or alter the dictionary and expect the cache to refuse the saved copy yet still
// answer searches. The fixture loads this text before each test, so the records are numbered from
// 0, the header line, to 4. A sound index must be absent before Save runs, because Save asserts
// that there is nothing to read back.
const std::string Dictionary = "　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/(P)/\n子猫 [こねこ] /(n) kitten/\n"
                               "食べる [たべる] /(v1,vt) to eat/(P)/\nあの人;彼の人 [あのひと;かのひと] /(pn) he/she/\n";

std::vector<std::string> Records(const RecordStore& store)
{
    std::vector<std::string> records;
    for (std::size_t i = 0; i < store.Count(); ++i) records.emplace_back(store[i]);
    return records;
}

// What an index finds for a word at the start of headwords and readings, "record:key",
// and as a whole gloss, "gloss@offset".
std::vector<std::string> Found(const HeadwordIndex& index, const std::string& word)
{
    std::vector<std::string> found;
    // Keys are looked up in folded, converted form, glosses by the word as given. One list
    // therefore serves both kinds of word.
    index.ForEach(FoldedKey(Euc(word)), false, [&](std::size_t record, std::string_view key, std::string_view) {
        found.push_back(std::to_string(record) + ":" + std::string(key));
    });
    index.ForEachGloss(word, [&](std::size_t offset) { found.push_back("gloss@" + std::to_string(offset)); });
    return found;
}

class SavedIndexTest : public ::testing::Test {
protected:
    // The work sits in Write because ASSERT macros need a function returning void, which a
    // constructor is not.
    SavedIndexTest() { Write(Euc(Dictionary)); }

    void Write(const std::string& bytes)
    {
        dictionary = dir.Write("edict", bytes);
        ASSERT_TRUE(LoadDictionary(dictionary, store).succeeded);
    }
    // Worked out from the dictionary as it is at the moment of the call, so a caller that is about
    // to change the dictionary must take the name first.
    std::string IndexFile() const { return SavedIndexFileName(folder, dictionary, IdentifyDictionary(dictionary)); }
    /// What a first smart search does: no index read back, one built and saved.
    void Save()
    {
        IndexCache cache(folder, dictionary);
        ASSERT_EQ(SavedHeadwords(cache.Saved(), store), nullptr) << "nothing to read back yet";
        // Index both builds and starts the save, so it has to come before WaitForSave, which
        // returns a message on failure and nothing on success.
        cache.Index(store);
        const auto failure = cache.WaitForSave();
        ASSERT_FALSE(failure) << *failure;
    }
    std::shared_ptr<const HeadwordIndex> ReadBack() const
    {
        // A new cache has nothing in memory from Save, so what it returns must come from the disk.
        // The shared pointer keeps the index alive after this local cache is gone.
        IndexCache cache(folder, dictionary);
        return SavedHeadwords(cache.Saved(), store);
    }

    TempDir dir;
    // Initialised from dir, so it must stay declared after it.
    std::string folder = (dir.Path() / "cache").string() + "/";
    std::string dictionary;
    RecordStore store;
};

TEST_F(SavedIndexTest, IsSavedOnceAndReadBackFindingWhatTheBuiltOneFinds)
{
    Save();
    EXPECT_TRUE(std::filesystem::exists(IndexFile()));
    const auto saved = ReadBack();
    ASSERT_NE(saved, nullptr);
    const HeadwordIndex built(store);
    for (const char* word : {"ねこ", "こねこ", "猫", "食べる", "あの", "かのひと", "いぬ", "cat", "kitten", "eat", "dog"})
        EXPECT_EQ(Found(*saved, word), Found(built, word)) << word;
    // Two indexes that both found nothing would agree as well, so the counts are pinned here: あの
    // begins both あの人 and あのひと in record 4.
    EXPECT_EQ(Found(*saved, "あの").size(), 2u) << "a headword and a reading of one record";
    EXPECT_EQ(Found(*saved, "cat").size(), 1u) << "a gloss";
}

TEST_F(SavedIndexTest, RecordsReadByTheSavedOffsetsAreTheLoadedOnes)
{
    const struct {
        const char* name;
        std::string bytes;
        // The length in bytes of the line end shared by the whole file, or 0 if the records cannot
        // be cut by one fixed length. With CR LF, "a" starts at 0 and "bb" at 3; taking off 2
        // leaves a record one byte long.
        std::size_t lineEnd;
    } cases[] = {
        {"LF", "a\nbb\n\nccc\n", 1},
        {"CR LF", "a\r\nbb\r\n\r\nccc\r\n", 2},
        {"no line end after the last", "a\nbb\nccc", 1},
        {"a Ctrl-Z line ends the file",
            "a\nbb\n\x1A"
            "after the end\n",
            1},
        {"an empty file", "", 1},
        {"line ends of both kinds", "a\r\nbb\nccc\n", 0},
        {"a lone CR, which the loader drops", "a\rb\nccc\n", 0},
    };
    for (const auto& c : cases) {
        Write(c.bytes);
        EXPECT_EQ(RecordLineEnd(store, c.bytes), c.lineEnd) << c.name;
        // The folder is not emptied between cases. Each case writes a different dictionary, and
        // the index of the one before must not be taken for it.
        Save();
        IndexCache cache(folder, dictionary);
        const auto saved = cache.Saved();
        ASSERT_NE(saved, nullptr) << c.name;
        EXPECT_EQ(saved->LineEnd(), c.lineEnd) << c.name;
        EXPECT_TRUE(saved->Describes(store)) << c.name;
        // An index with line end 0 is still saved and still describes the store; only reading the
        // records by offset is ruled out.
        if (c.lineEnd == 0) continue;
        RecordStore known;
        known.ReadKnownRecords(dictionary, saved->RecordOffsets(), saved->LineEnd());
        EXPECT_EQ(Records(known), Records(store)) << c.name;
        EXPECT_EQ(known.Bytes(), store.Bytes()) << c.name;
    }
}

TEST_F(SavedIndexTest, APartialLoadIsNoWholeFile)
{
    RecordStore partial;
    // Copies all records but the last. Writing i + 1 on the left avoids subtracting from an
    // unsigned count, which would wrap for an empty store.
    for (std::size_t i = 0; i + 1 < store.Count(); ++i) partial.Add(store[i]);
    EXPECT_EQ(RecordLineEnd(partial, Euc(Dictionary)), 0u);
    EXPECT_EQ(RecordLineEnd(store, Euc(Dictionary)), 1u);
}

TEST_F(SavedIndexTest, KnownRecordsThatTheFileCannotHoldAreRefused)
{
    // The first list points past the end of the short dictionary, the second steps back from 20 to
    // 10.
    const std::vector<std::uint32_t> beyond{0, 5, 500}, backwards{0, 20, 10, 30};
    for (const auto* offsets : {&beyond, &backwards}) {
        RecordStore known;
        // Gives the store something to lose, so the checks below show that a refusal empties it
        // and does not merely leave it untouched.
        known.Add("earlier");
        EXPECT_THROW(known.ReadKnownRecords(dictionary, *offsets, 1), std::runtime_error);
        EXPECT_EQ(known.Count(), 0u);
        EXPECT_EQ(known.Bytes(), "") << "nothing half read is kept";
    }
}

// Bytes of the index file, changed in place; with fixChecksum the trailer is made
// right again, as a careful forger (or another build of the program) would have it.
void Patch(const std::string& fileName, std::size_t offset, std::string_view bytes, bool fixChecksum)
{
    // Opening for both reading and writing keeps the content; opening for output alone would
    // truncate the file before it is read.
    std::fstream file(fileName, std::ios::in | std::ios::out | std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(file)), {});
    // Replaces as many bytes as it inserts, so the file keeps its length and the offsets stored in
    // it still hold.
    content.replace(offset, bytes.size(), bytes);
    if (fixChecksum) {
        // The last 8 bytes are the checksum of everything before them. With it recomputed, a patch
        // gets past the checksum and has to be caught by the checks on the content.
        const std::uint64_t sum = Checksum(std::as_bytes(std::span<const char>(content.data(), content.size() - 8)));
        std::memcpy(content.data() + content.size() - 8, &sum, 8);
    }
    // Reading left the position at the end; without this the patched content would be appended.
    file.seekp(0);
    file.write(content.data(), static_cast<std::streamsize>(content.size()));
}

// Follows the array table: entries are 16 bytes, so the headword entries' offset is at 72 + 16 =
// 88. ReadWord(file, 88) + 8 is then a place 8 bytes into that array, wherever it was written.
std::uint64_t ReadWord(const std::string& fileName, std::size_t offset)
{
    std::ifstream file(fileName, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    std::uint64_t word = 0;
    file.read(reinterpret_cast<char*>(&word), sizeof word);
    return word;
}

std::string Bytes(std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); }

TEST_F(SavedIndexTest, AnIndexThatCannotBeTrustedIsBuiltAndSavedAgain)
{
    // The header: magic 0, format 8, headword version 12, ..., the array table at 72
    // ({offset, size} per array: the record offsets, then the headword entries).
    const struct {
        const char* name;
        std::function<void(const std::string& indexFile)> spoil;
    } cases[] = {
        {"stale: the dictionary changed since",
            [&](const std::string&) {
                // The temporary stream closes at the end of this statement, so the new line is on
                // disk before the dictionary is loaded again. The store then matches the file, and
                // only the index is behind.
                std::ofstream(dictionary, std::ios::app) << "犬 [いぬ] /(n) dog/\n";
                store.Clear();
                ASSERT_TRUE(LoadDictionary(dictionary, store).succeeded);
            }},
        {"stale: only its time changed",
            [&](const std::string&) {
                // The first entry leaves the access time alone, the second sets the modification
                // time. The content stays the same, so the time alone must make the index stale.
                const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, dictionary.c_str(), times, 0), 0);
            }},
        {"truncated", [](const std::string& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
        {"empty", [](const std::string& file) { std::filesystem::resize_file(file, 0); }},
        {"no index at all", [](const std::string& file) { std::ofstream(file) << "this is not an index\n"; }},
        {"another file format", [](const std::string& file) { Patch(file, 8, Bytes(SavedIndexFormat + 1), true); }},
        {"another headword index version",
            [](const std::string& file) { Patch(file, 12, Bytes(HeadwordIndex::Version + 1), true); }},
        {"a byte edited by hand", [](const std::string& file) { Patch(file, ReadWord(file, 88) + 3, "\x7F", false); }},
        {"forged: a headword beyond the records",
            [](const std::string& file) { Patch(file, ReadWord(file, 88) + 8, Bytes(0xFFFFFF00), true); }},
        {"forged: record offsets out of order",
            [](const std::string& file) { Patch(file, ReadWord(file, 72) + 4, Bytes(0xFFFF), true); }},
        {"forged: an array beyond the file", [](const std::string& file) { Patch(file, 88, Bytes(0x7FFFFFC0), true); }},
    };
    for (const auto& c : cases) {
        Save();
        ASSERT_NE(ReadBack(), nullptr) << c.name << ": sound before it was spoilt";
        c.spoil(IndexFile());
        // A failed ASSERT inside a lambda or helper returns from that function only, so the test
        // has to stop itself here.
        if (HasFatalFailure()) return;
        {
            IndexCache cache(folder, dictionary);
            EXPECT_EQ(SavedHeadwords(cache.Saved(), store), nullptr) << c.name << ": not trusted";
            // Record 0 is the header, so 猫 is record 1. こねこ is not listed, as a key must begin
            // with the word. The dog line added by one case comes last and shifts no number.
            EXPECT_EQ(Found(*cache.Index(store), "ねこ"), std::vector<std::string>{"1:" + Euc("ねこ")}) << c.name;
            EXPECT_FALSE(cache.WaitForSave()) << c.name << ": saved again";
        }
        EXPECT_NE(ReadBack(), nullptr) << c.name << ": sound again";
        // Undoes the cases that changed the dictionary; removing the folder then lets the next
        // Save find nothing to read back.
        Write(Euc(Dictionary));
        std::filesystem::remove_all(folder);
    }
}

TEST_F(SavedIndexTest, AReadOnlyFolderStillSearchesWithoutSaving)
{
    std::filesystem::create_directories(folder);
    // Takes away write permission but leaves reading and entering, so the folder exists and only
    // saving can fail.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    IndexCache cache(folder, dictionary);
    // The search gets its index even though the save fails; the failure shows up only in
    // WaitForSave.
    EXPECT_EQ(Found(*cache.Index(store), "こねこ"), std::vector<std::string>{"2:" + Euc("こねこ")});
    const auto failure = cache.WaitForSave();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("read-only"), std::string::npos) << *failure;
    // A failed save must leave no partial file behind.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    ::chmod(folder.c_str(), 0755);
}

TEST_F(SavedIndexTest, ADictionaryThatCannotBeReadHasNoSavedIndex)
{
    IndexCache cache(folder, (dir.Path() / "missing").string());
    EXPECT_EQ(cache.Saved(), nullptr);
    // The store still holds the records loaded by the fixture, and the index is built from those,
    // not from the missing path.
    EXPECT_EQ(Found(*cache.Index(store), "ねこ"), std::vector<std::string>{"1:" + Euc("ねこ")}) << "built for the store";
    EXPECT_FALSE(cache.WaitForSave()) << "nothing to save for";
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(Checksum, EveryByteCounts)
{
    std::string bytes(1000, 'a');
    const auto sum = [&] { return Checksum(std::as_bytes(std::span<const char>(bytes))); };
    const std::uint64_t original = sum();
    // Covers the first and last bytes, both sides of byte 32 and places between, so a stretch
    // skipped at either end would show.
    for (const std::size_t at : {0, 7, 31, 32, 500, 990, 999}) {
        bytes[at] ^= 1;
        EXPECT_NE(sum(), original) << at;
        // The second flip restores the byte, so each position is tested alone; the check after the
        // loop confirms that the bytes are back as they were.
        bytes[at] ^= 1;
    }
    EXPECT_EQ(sum(), original);
    // Every byte is 'a', so after this only the length differs.
    bytes.pop_back();
    EXPECT_NE(sum(), original) << "the length counts";
}

} // namespace
