// The index saved with a dictionary: read back only when it is sound and made for the
// dictionary as it is, rebuilt and saved again otherwise, and the records viewed in the
// file by the saved offsets just as the loader cuts them, within the file whatever the
// offsets say.
#include "core/search/saved_index.h"

#include "core/encoding/euc_codec.h"
#include "core/loading/load_dictionary.h"
#include "core/os/mapped_file.h"
#include "core/search/gloss_core.h"
#include "core/search/index_cache.h"
#include "core/search/kana.h"
#include "core/search/record_fields.h"
#include "core/search/run_search.h"
#include "core/search/searched_dictionary.h"
#include "core/search/text_costs.h"
#include "tests/support/encodings.h"
#include "tests/support/hit_sinks.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace {

// Five records, numbered from 0 with the header line first, so the expectations further down can
// say record 1 for ねこ and 2 for こねこ. The literal is UTF-8, and tests write it through Euc, which
// makes each Japanese character two bytes: 160 bytes in the file, with the records starting at 0,
// 24, 48, 75 and 112.
const std::string Dictionary = "　？？？ /EDICT header/\n猫 [ねこ] /(n) cat/(P)/\n子猫 [こねこ] /(n) kitten/\n"
                               "食べる [たべる] /(v1,vt) to eat/(P)/\nあの人;彼の人 [あのひと;かのひと] /(pn) he/she/\n";

// Copies each record out as a string, so two stores can be compared record by record whatever
// bytes lie between their records.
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
    // Headwords are looked up by their folded EUC form, while the gloss look-up below takes the
    // word as given: the English words used here have the same bytes in both encodings. Matches
    // keep the order in which the index reports them, so comparing two results compares that order
    // too.
    index.ForEach(FoldedKey(Euc(word)), false, [&](std::size_t record, std::string_view key, std::string_view) {
        found.push_back(std::to_string(record) + ":" + std::string(key));
    });
    index.ForEachGloss(word, [&](std::size_t offset) { found.push_back("gloss@" + std::to_string(offset)); });
    return found;
}

class SavedIndexTest : public ::testing::Test {
protected:
    // The store is loaded before each test body runs. The assertion sits in Write because a fatal
    // assertion needs a function returning void, which a constructor is not; when it fails it
    // leaves Write alone.
    SavedIndexTest() { Write(Euc(Dictionary)); }

    // Puts these bytes in the dictionary's place and loads them, so that file and store agree.
    // Tests that change the file by other means must reload the store themselves if they go on to
    // compare the two.
    void Write(const std::string& bytes)
    {
        dictionary = dir.Write("edict", bytes);
        ASSERT_TRUE(LoadDictionary(dictionary, store).succeeded);
    }
    // The name depends on the dictionary as it is at the moment of the call, so a test that
    // changes the dictionary must take the name beforehand if it still wants the older index.
    std::string IndexFile() const { return SavedIndexFileName(folder, dictionary, IdentifyDictionary(dictionary)); }
    /// What a first smart search does: no index read back, one built and saved.
    void Save()
    {
        // The folder must hold no index that fits the current dictionary and store, or the first
        // assertion fails. Loops that save repeatedly therefore remove the folder, or change the
        // dictionary, between rounds.
        IndexCache cache(folder, dictionary);
        ASSERT_EQ(SavedHeadwords(cache.Saved(), store), nullptr) << "nothing to read back yet";
        cache.Index(store);
        // The result is empty when the save succeeded and holds a message when it failed. Waiting
        // also makes sure that the file is complete before a test reads or spoils it.
        const auto failure = cache.WaitForSave();
        ASSERT_FALSE(failure) << *failure;
    }
    std::shared_ptr<const HeadwordIndex> ReadBack() const
    {
        // A new cache knows only the folder and the dictionary's name, so what it returns comes
        // from the saved file and not from the index that Save built. The returned pointer stays
        // usable after this cache is gone.
        IndexCache cache(folder, dictionary);
        return SavedHeadwords(cache.Saved(), store);
    }

    // The order of these members matters: folder is initialised from dir, so dir must be declared
    // before it.
    TempDir dir;
    std::string folder = (dir.Path() / "cache").string() + "/";
    std::string dictionary;
    RecordStore store;
};

// An index built from the store serves as the reference. いぬ and dog are in no record, so a false
// match in the saved index would show as well as a missing one.
TEST_F(SavedIndexTest, IsSavedOnceAndReadBackFindingWhatTheBuiltOneFinds)
{
    Save();
    EXPECT_TRUE(std::filesystem::exists(IndexFile()));
    const auto saved = ReadBack();
    ASSERT_NE(saved, nullptr);
    const HeadwordIndex built(store);
    for (const char* word : {"ねこ", "こねこ", "猫", "食べる", "あの", "かのひと", "いぬ", "cat", "kitten", "eat", "dog"})
        EXPECT_EQ(Found(*saved, word), Found(built, word)) << word;
    // Asked only after the look-ups, since it is the look-ups that check the entries they touch.
    EXPECT_FALSE(saved->FoundUnsound());
    // The word matches あの人 and あのひと, both of record 4. The record's other headword and reading
    // begin with 彼 and か and so do not count.
    EXPECT_EQ(Found(*saved, "あの").size(), 2u) << "a headword and a reading of one record";
    EXPECT_EQ(Found(*saved, "cat").size(), 1u) << "a gloss";
    // The records' costs in text, as a search would look them up; none where no
    // analyser is installed, and a search then looks them up as it goes.
    const std::vector<std::int16_t> costs = EveryRecordCost(store).value_or(std::vector<std::int16_t>());
    const std::span<const std::int16_t> savedCosts = saved->SavedTextCosts();
    EXPECT_EQ(std::vector<std::int16_t>(savedCosts.begin(), savedCosts.end()), costs);
    // Without an analyser the list is empty and has no element 1 to look at.
    if (!costs.empty()) {
        EXPECT_LT(costs[1], RecordCosts::Unknown) << "猫 [ねこ] is in the analyser's dictionary";
    }
    EXPECT_EQ(HeadwordIndex(store).SavedTextCosts().size(), 0u) << "an index built here has none";
}

TEST_F(SavedIndexTest, RecordsReadByTheSavedOffsetsAreTheLoadedOnes)
{
    // lineEnd is how many bytes end every line of the file, or 0 when the file cannot be cut by
    // one fixed width into the records the loader makes. The Ctrl-Z literal is split in two
    // because the a and f of "after" are hexadecimal digits and would otherwise be read as part of
    // the escape.
    const struct {
        const char* name;
        std::string bytes;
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
        // No folder needs removing here: each round has written another dictionary, and the index
        // of the round before does not fit it.
        Save();
        IndexCache cache(folder, dictionary);
        const auto saved = cache.Saved();
        ASSERT_NE(saved, nullptr) << c.name;
        // An index is saved even for a file with lineEnd 0, and it still describes the loaded
        // store; what it does not allow is viewing the records in the file.
        EXPECT_EQ(saved->LineEnd(), c.lineEnd) << c.name;
        EXPECT_TRUE(saved->Describes(store)) << c.name;
        RecordStore known;
        ASSERT_EQ(ViewSavedRecords(saved, dictionary, known), c.lineEnd != 0) << c.name;
        if (c.lineEnd == 0) continue;
        // Equal pointers mean that the store reads its offsets straight from the saved index,
        // which must therefore stay alive as long as the store is used.
        EXPECT_EQ(known.PackedOffsets().data(), saved->RecordOffsets().data()) << c.name << ": viewed, not copied";
        EXPECT_TRUE(saved->Describes(known)) << c.name;
        EXPECT_EQ(Records(known), Records(store)) << c.name;
        // A view of the file: each record where the file has it, found there again.
        for (std::size_t i = 0; i < known.Count(); ++i) {
            // EndOf stops before the line end, so the bytes between the two offsets are the record
            // alone, also where lines end in CR LF.
            EXPECT_EQ(known.Bytes().substr(known.OffsetOf(i), known.EndOf(i) - known.OffsetOf(i)), known[i]) << c.name;
            // An empty record has no byte of its own that could lead back to it, so the search by
            // offset is asked only for the others.
            EXPECT_TRUE(known[i].empty() || known.RecordAt(known.OffsetOf(i)) == i) << c.name << ": " << i;
            // The packed offsets are the same in both stores although the file may hold two bytes
            // at each line end; OffsetOf is what gives the place in the file.
            EXPECT_EQ(known.PackedOffsetOf(i), store.PackedOffsetOf(i)) << c.name;
        }
        // Some of these keywords would match only across two records. In the file "a\nbb\nccc" the
        // bytes b, LF, c do stand next to each other, but they belong to records 1 and 2, so
        // viewed and loaded store must give the same answer.
        for (const char* keyword : {"a", "bb", "bc", "b\r\nc", "b\nc", "c"})
            EXPECT_EQ(SearchLines(keyword, known, true, 100), SearchLines(keyword, store, true, 100))
                << c.name << ": " << keyword;
    }
}

// The width is given only when the records account for the whole file. The copy lacks the last of
// the five records, so it gets 0, while the full store gets 1 for the same bytes.
TEST_F(SavedIndexTest, APartialLoadIsNoWholeFile)
{
    RecordStore partial;
    for (std::size_t i = 0; i + 1 < store.Count(); ++i) partial.Add(store[i]);
    EXPECT_EQ(RecordLineEnd(partial, Euc(Dictionary)), 0u);
    EXPECT_EQ(RecordLineEnd(store, Euc(Dictionary)), 1u);
}

TEST_F(SavedIndexTest, KnownRecordsThatTheFileCannotHoldAreRefused)
{
    const auto file = std::make_shared<const MappedFile>(dictionary);
    // The offsets run to one past the last record, so the entry at Count() marks where the records
    // end.
    const std::uint32_t end = static_cast<std::uint32_t>(store.PackedOffsetOf(store.Count()));
    // Each list breaks one rule: beyond ends at 500, past the 160 bytes of the file; late starts
    // at 3 instead of 0; short_ stops at 10, well before the end; none has no entries at all. A
    // list must start at 0 and end where the file's records do.
    const std::vector<std::uint32_t> beyond{0, 5, 500}, late{3, end}, short_{0, 5, 10}, none{};
    for (const auto* offsets : {&beyond, &late, &short_, &none}) {
        RecordStore known;
        // With a record already in it, the store shows that a refused view leaves it empty rather
        // than as it was before.
        known.Add("earlier");
        EXPECT_THROW(known.ViewKnownRecords(file, *offsets, 1, nullptr), std::runtime_error);
        EXPECT_EQ(known.Count(), 0u);
        EXPECT_EQ(known.Bytes(), "") << "nothing half read is kept";
    }
}

// Bytes of the index file, changed in place, as a careful forger would have them.
void Patch(const std::string& fileName, std::size_t offset, std::string_view bytes)
{
    // Opening for both reading and writing keeps the file's contents; opening for output alone
    // would empty it first. The size stays the same as long as the patch lies within the file.
    std::fstream file(fileName, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uint64_t ReadWord(const std::string& fileName, std::size_t offset)
{
    // Reads eight bytes in the machine's own byte order, as the header stores its offsets and
    // sizes. The word starts as 0, which is what remains if the place lies beyond the file.
    std::ifstream file(fileName, std::ios::binary);
    file.seekg(static_cast<std::streamoff>(offset));
    std::uint64_t word = 0;
    file.read(reinterpret_cast<char*>(&word), sizeof word);
    return word;
}

// Four bytes in the machine's order. Patched over an eight-byte header field on a little-endian
// machine they replace its low half; the high half is already zero in files as small as these.
std::string Bytes(std::uint32_t value) { return std::string(reinterpret_cast<const char*>(&value), sizeof value); }

// The header: magic 0, format 8, headword version 12, the dictionary's identity 16,
// records 56, ..., the array table at 88 ({offset, size} per array: the record
// offsets, the headword entries, the glosses, the records' costs in text).
constexpr std::size_t RecordCountAt = 56;
// Each entry takes 16 bytes, the offset first and the size in bytes 8 further on: the costs, array
// 3, have their offset at 88 + 48 = 136 and their size at 144.
std::size_t ArrayAt(std::size_t array) { return 88 + 16 * array; }
constexpr std::size_t TextCostsArray = 3;

// The dictionary edited in place, its size kept and its times put back once the clock
// has moved on: only its change time tells.
void EditInPlace(const std::string& file)
{
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Turns cat into cot, so the contents differ while the length does not.
    bytes[bytes.find("cat") + 1] = 'o';
    struct stat after {};
    // File times move in steps that may be coarser than the gap between two writes, so the edit is
    // repeated until the change time differs from the first: at most 200 rounds of 5 ms, about a
    // second of sleeping.
    for (int tries = 0; tries < 200; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The temporary stream is closed at the end of this statement, so its write is done before
        // the times are put back; a later flush would set the modification time again. Opened this
        // way the file is overwritten, not replaced, and stays the same file.
        std::ofstream(file, std::ios::in | std::ios::out | std::ios::binary) << bytes;
        const timespec times[2] = {before.st_atim, before.st_mtim};
        // Access and modification time can be set by a program, but the change time cannot: this
        // call itself moves it to the present.
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        if (after.st_ctim.tv_sec != before.st_ctim.tv_sec || after.st_ctim.tv_nsec != before.st_ctim.tv_nsec) break;
    }
    ASSERT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    ASSERT_EQ(after.st_size, before.st_size);
}

// Another file of the same bytes and times put in the dictionary's place.
void ReplaceByACopy(const std::string& file)
{
    // The copy lies beside the original, hence on the same file system, so the rename can put it
    // in place in one step. The rename also takes the copy's name away, which leaves it free for
    // the next call.
    const std::string copy = file + ".copy";
    std::filesystem::copy_file(file, copy);
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    std::filesystem::rename(copy, file);
}

// The 4-byte items of an array, changed by change and written back.
void ChangeArray(const std::string& file, std::size_t array, const std::function<void(std::vector<std::uint32_t>&)>& change)
{
    // The table gives the size in bytes, and the items are 4 bytes each. The change must keep
    // their number, because they are written back to the same place and the header, which is not
    // touched, still states the old size.
    std::vector<std::uint32_t> items(ReadWord(file, ArrayAt(array) + 8) / 4);
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(ReadWord(file, ArrayAt(array))));
    in.read(reinterpret_cast<char*>(items.data()), static_cast<std::streamsize>(items.size() * 4));
    change(items);
    Patch(file, ReadWord(file, ArrayAt(array)), std::string_view(reinterpret_cast<const char*>(items.data()), items.size() * 4));
}

TEST_F(SavedIndexTest, AnIndexForAnotherFileOrOtherRecordsIsBuiltAndSavedAgain)
{
    // The forged sizes are worked out from the store: costs take 2 bytes a record, so five records
    // need 10 bytes, and the cases state 8 and 12. The spoilers that use fatal assertions leave
    // only themselves on failure, so the loop below has to ask whether one occurred.
    const struct {
        const char* name;
        std::function<void(const std::string& indexFile)> spoil;
    } cases[] = {
        {"stale: the dictionary changed since",
            [&](const std::string&) {
                std::ofstream(dictionary, std::ios::app) << "犬 [いぬ] /(n) dog/\n";
                // The store is cleared and loaded again so that it matches the longer file;
                // otherwise the index would be turned down for the store's sake and not for the
                // file's. The new line comes last, so ねこ keeps record 1.
                store.Clear();
                ASSERT_TRUE(LoadDictionary(dictionary, store).succeeded);
            }},
        {"stale: only its time changed",
            [&](const std::string&) {
                // UTIME_OMIT leaves the access time alone. The modification time becomes a fixed
                // moment in the past, and any value other than the file's own would serve.
                const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
                ASSERT_EQ(::utimensat(AT_FDCWD, dictionary.c_str(), times, 0), 0);
            }},
        {"stale: written again in place, its size and times put back", [&](const std::string&) { EditInPlace(dictionary); }},
        {"stale: another file in its place, of its size and times", [&](const std::string&) { ReplaceByACopy(dictionary); }},
        {"truncated", [](const std::string& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
        {"empty", [](const std::string& file) { std::filesystem::resize_file(file, 0); }},
        {"no index at all", [](const std::string& file) { std::ofstream(file) << "this is not an index\n"; }},
        {"another file format", [](const std::string& file) { Patch(file, 8, Bytes(SavedIndexFormat + 1)); }},
        {"another headword index version", [](const std::string& file) { Patch(file, 12, Bytes(HeadwordIndex::Version + 1)); }},
        {"forged: an array beyond the file", [](const std::string& file) { Patch(file, ArrayAt(1), Bytes(0x7FFFFFC0)); }},
        {"forged: costs of one record fewer",
            [&](const std::string& file) { Patch(file, ArrayAt(TextCostsArray) + 8, Bytes(2 * store.Count() - 2)); }},
        {"forged: costs of one record more",
            [&](const std::string& file) { Patch(file, ArrayAt(TextCostsArray) + 8, Bytes(2 * store.Count() + 2)); }},
        {"forged: costs beyond the file",
            [](const std::string& file) { Patch(file, ArrayAt(TextCostsArray), Bytes(0x7FFFFFC0)); }},
        {"forged: no records",
            [](const std::string& file) {
                // Count and offsets are forged to agree with each other: no records need a single
                // 4-byte offset, just as n records need n + 1. The header is consistent in itself,
                // and only comparison with the dictionary's real records can tell.
                Patch(file, RecordCountAt, std::string(8, '\0'));
                Patch(file, ArrayAt(0) + 8, Bytes(4));
            }},
    };
    for (const auto& c : cases) {
        Save();
        ASSERT_NE(ReadBack(), nullptr) << c.name << ": sound before it was spoilt";
        // The file name is worked out before the spoiler runs, so the cases that change the
        // dictionary still concern the index saved for it before.
        c.spoil(IndexFile());
        if (HasFatalFailure()) return;
        {
            IndexCache cache(folder, dictionary);
            EXPECT_EQ(SavedHeadwords(cache.Saved(), store), nullptr) << c.name << ": not trusted";
            // The cache may still hand out an index here, since a file can be well formed and yet
            // not fit. The records must then be refused in their own right, without relying on the
            // check of the headwords.
            if (const auto saved = cache.Saved(); saved) {
                RecordStore known;
                EXPECT_FALSE(ViewSavedRecords(saved, dictionary, known)) << c.name << ": the records are not cut by its offsets";
            }
            // A search at this moment must already get a right answer, from an index built for the
            // store, whether or not the new file has been written yet.
            EXPECT_EQ(Found(*cache.Index(store), "ねこ"), std::vector<std::string>{"1:" + Euc("ねこ")}) << c.name;
            EXPECT_FALSE(cache.WaitForSave()) << c.name << ": saved again";
        }
        EXPECT_NE(ReadBack(), nullptr) << c.name << ": sound again";
        // Restores the dictionary that some cases changed and empties the cache, so that the next
        // round's Save again finds nothing to read back.
        Write(Euc(Dictionary));
        std::filesystem::remove_all(folder);
    }
}

// An index whose arrays were changed to look sound: every entry a look-up touches is
// checked, and one found out of place has the index built anew at once, so the
// look-ups find what a fresh index finds; the file is then removed and saved anew.
TEST_F(SavedIndexTest, AForgedHeadwordIndexFindsWhatAFreshOneFinds)
{
    // Index entries are byte offsets into the records, so a forged entry can be aimed at a chosen
    // text. The first match counts: ねこ is found in the reading of record 1, and 猫 [こねこ] begins at
    // the second character of 子猫 in record 2.
    const auto placeOf
        = [&](std::string_view text) { return static_cast<std::uint32_t>(store.Bytes().find(Euc(std::string(text)))); };
    const auto every = [](std::uint32_t value) {
        // The value is captured by copy because the returned function outlives the call that
        // received it.
        return [value](std::vector<std::uint32_t>& items) { std::fill(items.begin(), items.end(), value); };
    };
    const auto reversed = [](std::vector<std::uint32_t>& items) { std::reverse(items.begin(), items.end()); };
    const struct {
        const char* name;
        std::size_t array;
        // Only the array's contents are changed, so the header still reads as sound and the fault
        // can be noticed only by look-ups. In the last case the flipped bits add 768 to an offset,
        // since the offsets in this 160-byte dictionary are below 256, and the entry then points
        // past the end.
        std::function<void(std::vector<std::uint32_t>&)> change;
    } cases[] = {
        {"entries in reverse", 1, reversed},
        {"glosses in reverse", 2, reversed},
        {"entries beyond the records", 1, every(0xFFFFFF00)},
        {"every entry the same key", 1, every(placeOf("ねこ"))},
        {"entries in a gloss", 1, every(placeOf("cat"))},
        {"entries in the middle of a headword", 1, every(placeOf("猫 [こねこ]"))},
        {"glosses on a headword", 2, every(placeOf("ねこ"))},
        {"one entry in the middle edited", 1, [](std::vector<std::uint32_t>& items) { items[items.size() / 2] ^= 0x00000300; }},
    };
    const HeadwordIndex built(store);
    const char* const words[] = {"ねこ", "こねこ", "猫", "食べる", "あの", "かのひと", "いぬ", "cat", "kitten", "eat", "dog"};
    for (const auto& c : cases) {
        Save();
        ChangeArray(IndexFile(), c.array, c.change);
        {
            IndexCache cache(folder, dictionary);
            const auto index = cache.Index(store);
            ASSERT_NE(index, nullptr);
            // The index that was read back is the one being asked, so the correct answers show
            // that it replaces its own damaged contents during a look-up and the caller need not
            // ask again.
            for (const char* word : words) EXPECT_EQ(Found(*index, word), Found(built, word)) << c.name << ": " << word;
            EXPECT_TRUE(index->FoundUnsound()) << c.name;
            // The cache is waited for, and then destroyed with its scope, before the folder is
            // examined, so the removal of the file is complete by then.
            cache.WaitForSave();
        }
        EXPECT_FALSE(std::filesystem::exists(IndexFile())) << c.name << ": removed";
        Save();
        const auto saved = ReadBack();
        ASSERT_NE(saved, nullptr) << c.name << ": saved anew";
        // The results do not matter here; the look-ups are made so that the entries are checked
        // before the next line asks about them.
        for (const char* word : words) Found(*saved, word);
        EXPECT_FALSE(saved->FoundUnsound()) << c.name << ": sound again";
        std::filesystem::remove_all(folder);
    }
}

// The dictionary put in another's place between the look at its name and its mapping:
// the file mapped is compared, not the one named a moment before.
TEST_F(SavedIndexTest, RecordsAreViewedOnlyInTheFileTheirIndexWasMadeFor)
{
    Save();
    IndexCache cache(folder, dictionary);
    const auto saved = cache.Saved();
    ASSERT_NE(saved, nullptr);
    // The new file has the same bytes, size and times, so its contents would suit the offsets
    // perfectly. It is refused because it is not the file for which the index was made.
    ReplaceByACopy(dictionary);
    RecordStore known;
    EXPECT_FALSE(ViewSavedRecords(saved, dictionary, known));
    EXPECT_EQ(known.Count(), 0u);
    EXPECT_FALSE(ViewSavedRecords(saved, (dir.Path() / "missing").string(), known)) << "no file, no records";
}

// The ranked and the plain search of a store viewed by offsets that were forged (or
// written over since): whatever records they cut, each lies within the file, and every
// search keeps within them.
void SearchEverything(SearchedDictionary& viewed)
{
    SearchedDictionary* const one[] = {&viewed};
    for (const bool ranked : {true, false})
        for (const char* keyword : {"ねこ", "neko", "cat", "食べた", "あの人", "/", "e", "\n"}) {
            SearchRequest request;
            request.ranked = ranked;
            request.keyword = Euc(keyword);
            CollectedHits sink;
            RunSearch(request, one, sink);
            for (const OwnedHit& hit : sink.hits) EXPECT_LT(hit.record, viewed.Records().Count()) << keyword;
        }
    const RecordStore& records = viewed.Records();
    // Compares addresses, not contents: a record may hold the wrong text here, but it must begin
    // and end within the bytes of the store.
    for (std::size_t i = 0; i < records.Count(); ++i) {
        EXPECT_GE(records[i].data(), records.Bytes().data());
        EXPECT_LE(records[i].data() + records[i].size(), records.Bytes().data() + records.Bytes().size());
    }
}

TEST_F(SavedIndexTest, ForgedRecordOffsetsAreReadWithinTheFile)
{
    // Five records have six offsets. All the cases leave the first at 0 and the last at the end,
    // because a list that breaks either rule is refused outright and would never reach the
    // searches; only the four between them are forged.
    const std::uint32_t end = static_cast<std::uint32_t>(store.PackedOffsetOf(store.Count()));
    const struct {
        const char* name;
        std::function<void(std::vector<std::uint32_t>&)> change;
    } cases[] = {
        {"one byte late",
            [](auto& offsets) {
                for (std::size_t i = 1; i + 1 < offsets.size(); ++i) ++offsets[i];
            }},
        {"out of order", [](auto& offsets) { std::swap(offsets[1], offsets[3]); }},
        {"in reverse between the first and the last",
            [](auto& offsets) { std::reverse(offsets.begin() + 1, offsets.end() - 1); }},
        {"beyond the file between the first and the last",
            [](auto& offsets) { std::fill(offsets.begin() + 1, offsets.end() - 1, 0xFFFFFFF0); }},
        {"all at the end", [end](auto& offsets) { std::fill(offsets.begin() + 1, offsets.end(), end); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Save();
        ChangeArray(IndexFile(), 0, c.change);
        SearchedDictionary viewed({"edict", dictionary, [&] { return folder; }, true},
            [](const std::string& file, RecordStore& records) { return LoadDictionary(file, records).succeeded; });
        EXPECT_TRUE(viewed.ReadSavedWhenStreamed()) << "the header is sound: the offsets are viewed";
        SearchEverything(viewed);
        // Here the loaded store is the measure: its own offsets differ from the forged ones, so
        // the headwords are not handed out for it.
        EXPECT_EQ(SavedHeadwords(IndexCache(folder, dictionary).Saved(), store), nullptr)
            << "the loaded records are not the ones it describes";
        std::filesystem::remove_all(folder);
    }
}

// Another process may cut the index or write over it while a searcher maps it (a
// copy of another index over it, an editor): the searcher goes on, within its
// records, and never reads beyond what it maps.
TEST_F(SavedIndexTest, AnIndexCutOrWrittenOverWhileHeldStillSearchesWithinItsRecords)
{
    TempDir otherDir;
    // The other dictionary has 11 records against the 5 of the tested one, so its index, copied
    // over ours, names records and offsets that do not exist in our store.
    const std::string otherDictionary = otherDir.Write("other", Euc("犬 [いぬ] /(n) dog/\n") + Euc(Dictionary) + Euc(Dictionary));
    RecordStore otherStore;
    ASSERT_TRUE(LoadDictionary(otherDictionary, otherStore).succeeded);
    const std::string otherFolder = (otherDir.Path() / "cache").string() + "/";
    {
        IndexCache other(otherFolder, otherDictionary);
        other.Index(otherStore);
        ASSERT_FALSE(other.WaitForSave());
    }
    const std::string otherIndex = SavedIndexFileName(otherFolder, otherDictionary, IdentifyDictionary(otherDictionary));
    const struct {
        const char* name;
        std::function<void(const std::string& indexFile)> spoil;
    } cases[] = {
        {"cut to nothing", [](const std::string& file) { std::filesystem::resize_file(file, 0); }},
        {"cut in half",
            [](const std::string& file) { std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2); }},
        {"another index copied over it",
            [&](const std::string& file) {
                std::filesystem::copy_file(otherIndex, file, std::filesystem::copy_options::overwrite_existing);
            }},
        {"written over in place",
            [](const std::string& file) {
                std::fstream out(file, std::ios::in | std::ios::out | std::ios::binary);
                // Writing starts at 64, just after the eight-byte record count at 56, so the
                // identity and the count survive while the array table and the arrays are
                // overwritten. The length written is the file's size less 64, which keeps the size
                // as it was.
                out.seekp(64);
                out << std::string(std::filesystem::file_size(file) - 64, '\xF7');
            }},
    };
    for (const auto& c : cases) {
        Save();
        const auto held = ReadBack();
        ASSERT_NE(held, nullptr) << c.name;
        // The index is still held when its file is spoilt, so the look-ups that follow work on a
        // mapping whose contents have changed or whose pages are gone.
        c.spoil(IndexFile());
        for (const char* word : {"ねこ", "こねこ", "あの", "い", "cat", "dog", "eat"})
            for (const std::string& found : Found(*held, word)) {
                // A gloss result carries a byte offset and no record number, so only the others
                // can be compared with the count. For those, stoul reads the digits up to the
                // colon.
                if (found.starts_with("gloss@")) continue;
                EXPECT_LT(std::stoul(found), store.Count()) << c.name << ": " << word << " found " << found;
            }
        EXPECT_EQ(ReadBack(), nullptr) << c.name << ": not trusted at its next use";
        std::filesystem::remove_all(folder);
    }
    // A store viewing the index's offsets, and its searches, when the index is spoilt
    // under them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Save();
        SearchedDictionary viewed({"edict", dictionary, [&] { return folder; }, true},
            [](const std::string& file, RecordStore& records) { return LoadDictionary(file, records).succeeded; });
        ASSERT_TRUE(viewed.ReadSavedWhenStreamed());
        // One full round of searches before the file is spoilt puts the records and the index to
        // use, so the second round shows what happens to a store already at work.
        SearchEverything(viewed);
        c.spoil(IndexFile());
        SearchEverything(viewed);
        std::filesystem::remove_all(folder);
    }
}

// The companion's store views the dictionary file itself: cut or written over under
// it, the file gives zeros or other bytes, never a crash nor a read outside it.
TEST_F(SavedIndexTest, ADictionaryCutOrWrittenOverWhileViewedStillSearches)
{
    for (const bool cut : {true, false}) {
        Write(Euc(Dictionary));
        Save();
        IndexCache cache(folder, dictionary);
        const auto saved = cache.Saved();
        ASSERT_NE(saved, nullptr);
        RecordStore viewed;
        ASSERT_TRUE(ViewSavedRecords(saved, dictionary, viewed));
        // The headwords are asked for with the viewed store and not the loaded one, so both the
        // index and the records depend on files that may change under them.
        const auto index = SavedHeadwords(saved, viewed);
        ASSERT_NE(index, nullptr);
        if (cut) {
            std::filesystem::resize_file(dictionary, 0);
        } else {
            // Half the literal's 192 UTF-8 bytes is 96, which lies within the 160 bytes of the EUC
            // file: its size does not change, and record 0, the first 23 bytes, is covered
            // completely. The record keeps its length in either case, because that comes from the
            // offsets and not from the file's present size.
            std::ofstream(dictionary, std::ios::in | std::ios::out | std::ios::binary) << std::string(Dictionary.size() / 2, '/');
        }
        // What the store holds now: zeros where the file was cut, else its new bytes.
        EXPECT_EQ(viewed[0], std::string(viewed[0].size(), cut ? '\0' : '/'));
        // The results are left unchecked, as the text is now arbitrary; these calls only have to
        // return.
        for (const char* keyword : {"cat", "/", "a"}) SearchLines(keyword, viewed, true, 100);
        for (const char* word : {"ねこ", "あの", "cat"}) Found(*index, word);
        std::filesystem::remove_all(folder);
    }
}

TEST_F(SavedIndexTest, AReadOnlyFolderStillSearchesWithoutSaving)
{
    std::filesystem::create_directories(folder);
    // Without write permission the folder can still be listed and read, but no file can be created
    // in it.
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    IndexCache cache(folder, dictionary);
    EXPECT_EQ(Found(*cache.Index(store), "こねこ"), std::vector<std::string>{"2:" + Euc("こねこ")});
    const auto failure = cache.WaitForSave();
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("read-only"), std::string::npos) << *failure;
    // The failed attempt must not leave a temporary file behind either.
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    ::chmod(folder.c_str(), 0755);
}

TEST_F(SavedIndexTest, ADictionaryThatCannotBeReadHasNoSavedIndex)
{
    // With no file there is nothing to identify, so no index can be read or saved under a name.
    // The store loaded earlier still suffices to build one in memory, and the cache folder is not
    // even created.
    IndexCache cache(folder, (dir.Path() / "missing").string());
    EXPECT_EQ(cache.Saved(), nullptr);
    EXPECT_EQ(Found(*cache.Index(store), "ねこ"), std::vector<std::string>{"1:" + Euc("ねこ")}) << "built for the store";
    EXPECT_FALSE(cache.WaitForSave()) << "nothing to save for";
    EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST_F(SavedIndexTest, ANewEditionsIndexRemovesTheOlderOnesOfItsDictionaryOnly)
{
    std::filesystem::create_directories(folder);
    const std::string ours = std::filesystem::path(IndexFile()).filename().string();
    // Cuts the name after its last dash and so keeps the part shared by all editions of this
    // dictionary at this path.
    const std::string prefix = ours.substr(0, ours.rfind('-') + 1); // "edict-<hash of its path>-"
    const auto make = [&](const std::string& name) { std::ofstream(folder + name) << "an index\n"; };
    // The names that must go: another edition under the present naming, and two in a form with two
    // numbers in place of the path's hash, the second of which may be negative, giving two dashes
    // in a row.
    const std::vector<std::string> older{prefix + "0123456789abcdef.index", "edict-1-2-0123456789abcdef.index",
        "edict-18-" + std::string("-5") + "-fedcba9876543210.index"};
    // Near misses that must stay: another path's hash, dictionaries called edict-2, edict2 and
    // other, a temporary file, capital hexadecimal digits, 15 digits instead of 16, and a name
    // with no numbers. Removing by the mere beginning edict- would take several of these.
    const std::vector<std::string> others{"edict-0123456789abcdef-0123456789abcdef.index", "edict-2-1-2-0123456789abcdef.index",
        "edict2-1-2-0123456789abcdef.index", prefix + "0123456789abcdef.index.tmp", prefix + "0123456789ABCDEF.index",
        prefix + "0123456789abcde.index", "edict-notes.index", "other-1-2-0123456789abcdef.index"};
    for (const auto& name : older) make(name);
    for (const auto& name : others) make(name);
    const std::string elsewhere = dir.Write("elsewhere", "not ours\n");
    // The link and the directory below have names that fit an older edition exactly, so they are
    // kept for what they are: only regular files may be removed.
    std::filesystem::create_symlink(elsewhere, folder + prefix + "1111111111111111.index");
    std::filesystem::create_directory(folder + prefix + "2222222222222222.index");
    Save();
    for (const auto& name : older) EXPECT_FALSE(std::filesystem::exists(folder + name)) << name;
    for (const auto& name : others) EXPECT_TRUE(std::filesystem::exists(folder + name)) << name;
    EXPECT_TRUE(std::filesystem::is_symlink(folder + prefix + "1111111111111111.index"));
    EXPECT_TRUE(std::filesystem::is_directory(folder + prefix + "2222222222222222.index"));
    EXPECT_TRUE(std::filesystem::exists(IndexFile()));

    // A new edition: its index replaces this one.
    const std::string first = IndexFile();
    std::ofstream(dictionary, std::ios::app) << Euc("犬 [いぬ] /(n) dog/\n");
    store.Clear();
    ASSERT_TRUE(LoadDictionary(dictionary, store).succeeded);
    Save();
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_TRUE(std::filesystem::exists(IndexFile()));
}

// The package's dictionary and a copy of it in the user's folder, of other times: each
// keeps its own index in the one cache, read back without a rebuild, and a new edition
// of one removes none of the other's.
TEST_F(SavedIndexTest, TwoCopiesOfADictionaryEachKeepTheirOwnIndex)
{
    TempDir userDir;
    const std::string copy = (userDir.Path() / "edict").string();
    std::filesystem::copy_file(dictionary, copy);
    const timespec times[2] = {{0, UTIME_OMIT}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, copy.c_str(), times, 0), 0);
    const auto saveFor = [&](const std::string& file) {
        IndexCache cache(folder, file);
        // One store serves for both files as long as their bytes are the same.
        cache.Index(store);
        ASSERT_FALSE(cache.WaitForSave());
    };
    const auto readBack = [&](const std::string& file) { return SavedHeadwords(IndexCache(folder, file).Saved(), store); };
    saveFor(dictionary);
    saveFor(copy);
    EXPECT_NE(readBack(dictionary), nullptr);
    EXPECT_NE(readBack(copy), nullptr);
    EXPECT_NE(SavedIndexFileName(folder, dictionary, IdentifyDictionary(dictionary)),
        SavedIndexFileName(folder, copy, IdentifyDictionary(copy)));

    std::ofstream(copy, std::ios::app) << Euc("犬 [いぬ] /(n) dog/\n");
    RecordStore copyStore;
    ASSERT_TRUE(LoadDictionary(copy, copyStore).succeeded);
    {
        IndexCache cache(folder, copy);
        cache.Index(copyStore);
        ASSERT_FALSE(cache.WaitForSave());
    }
    EXPECT_NE(readBack(dictionary), nullptr) << "the other copy's index stays";
    // Two files remain, the original's index and the copy's new one. A third would mean that the
    // copy's older index had been left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 2)
        << "the copy's older index is gone";
}

// The checks a look-up makes never find fault with a sound index: every headword,
// reading and gloss of the real dictionary is found, read back, without a rebuild.
TEST(SavedIndex, EveryKeyOfTheRealDictionaryIsFoundInItsSavedIndex)
{
    RecordStore store;
    // The test depends on a file outside the source tree, so it is skipped where that is absent or
    // cannot be loaded.
    if (!std::filesystem::exists(QUILLMERE_REAL_DICTIONARY) || !LoadDictionary(QUILLMERE_REAL_DICTIONARY, store).succeeded)
        GTEST_SKIP() << "the real dictionary " << QUILLMERE_REAL_DICTIONARY << " is not installed (Debian package edict)";
    TempDir dir;
    const std::string folder = dir.Path().string() + "/";
    {
        IndexCache cache(folder, QUILLMERE_REAL_DICTIONARY);
        cache.Index(store);
        ASSERT_FALSE(cache.WaitForSave());
    }
    IndexCache cache(folder, QUILLMERE_REAL_DICTIONARY);
    const auto saved = SavedHeadwords(cache.Saved(), store);
    ASSERT_NE(saved, nullptr);
    std::size_t keys = 0, glosses = 0;
    // Takes records 0, 37, 74 and so on, a sample spread over the whole dictionary. The floors at
    // the end ask for more than one key and one gloss per sampled record, roughly, so the test
    // cannot pass by having looked up almost nothing.
    for (std::size_t record = 0; record < store.Count(); record += 37) {
        RecordFields fields;
        fields.Parse(store[record]);
        for (const auto& keyList : {fields.headwords, fields.readings})
            for (const std::string_view key : keyList) {
                bool found = false;
                // Many records can share a key, so it is enough that this record is among those
                // reported.
                saved->ForEach(
                    FoldedKey(key), true, [&](std::size_t r, std::string_view, std::string_view) { found |= r == record; });
                EXPECT_TRUE(found) << record << ": " << EucToUtf8(key);
                ++keys;
            }
        const std::string_view text = store[record];
        for (std::size_t start = text.find('/'); start + 1 < text.size(); start = text.find('/', start + 1)) {
            // The text between two slashes. In the cat record of the small dictionary they stand
            // at bytes 10 and 18, so the field is the 18 - 10 - 1 = 7 bytes "(n) cat".
            const std::string_view field = text.substr(start + 1, text.find('/', start + 1) - start - 1);
            const std::string_view core = FieldCore(field);
            // Markers, entry numbers, fields with nothing left in them and glosses longer than the
            // index's limit are not required to be found.
            if (field == "(P)" || field.starts_with("EntL") || core.empty() || core.size() > HeadwordIndex::LongestGloss)
                continue;
            bool found = false;
            // The index reports where a gloss lies, and RecordAt turns that offset into the number
            // of the record holding it.
            saved->ForEachGloss(core, [&](std::size_t offset) { found |= store.RecordAt(offset) == record; });
            EXPECT_TRUE(found) << record << ": " << field;
            ++glosses;
        }
    }
    EXPECT_GT(keys, store.Count() / 37);
    EXPECT_GT(glosses, store.Count() / 37);
    EXPECT_FALSE(saved->FoundUnsound());
}

TEST(Checksum, EveryByteCounts)
{
    std::string bytes(1000, 'a');
    // The lambda refers to the string itself, so each call sums the bytes as they are at that
    // moment.
    const auto sum = [&] { return Checksum(std::as_bytes(std::span<const char>(bytes))); };
    const std::uint64_t original = sum();
    for (const std::size_t at : {0, 7, 31, 32, 500, 990, 999}) {
        // Flipping the lowest bit is the smallest possible change, and flipping it again restores
        // the byte, so each position is tested alone. The positions include the first byte, the
        // last one and both sides of offset 32.
        bytes[at] ^= 1;
        EXPECT_NE(sum(), original) << at;
        bytes[at] ^= 1;
    }
    // Shows that the bytes are back as they were and that equal bytes give equal sums, without
    // which the differences above would prove nothing.
    EXPECT_EQ(sum(), original);
    bytes.pop_back();
    EXPECT_NE(sum(), original) << "the length counts";
}

} // namespace
