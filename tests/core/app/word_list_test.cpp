// The word list: words added once each, read back whole, exported for a flashcard
// program, and a file that a failing disk or a crash never leaves half written.
#include "core/app/word_list.h"

#include "tests/support/failing_device.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <thread>

namespace {

// Runs the word list's calls against real files in a temporary directory and checks the stored
// text as well as the entries read back, so a change of layout shows even when reading and writing
// still agree. Most tests add the two sample entries, or a copy with one or two fields changed,
// and look at whether the add was taken. A failing device then breaks the save at chosen points,
// and the file must come through as it was.
WordEntry Cat() { return {"猫", "ねこ", {"cat"}, "edict", 1, "neko", "2025-01-02"}; }

// Two glosses, so that joining them is tested: the list file puts a slash between them, the
// flashcard text a semicolon and a space.
WordEntry Kitten() { return {"子猫", "こねこ", {"kitten", "young cat"}, "edict", 2, "ねこ", "2025-01-03"}; }

class Collected final : public WordSink {
public:
    void Take(const WordEntry& word) override { words.push_back(word); }
    void End(std::int32_t count) override { ended = count; }

    std::vector<WordEntry> words;
    // Starts at -1 so that an End that never came differs from an End with a count of 0.
    std::int32_t ended = -1;
};

TEST(WordList, AddsEachWordOnceAndReadsThemBack)
{
    TempDir dir;
    const std::string file = (dir.Path() / "words.tsv").string();
    EXPECT_TRUE(ReadWordList(file).empty()) << "no file yet";
    EXPECT_TRUE(AddToWordList(file, Cat()));
    EXPECT_TRUE(AddToWordList(file, Kitten()));

    // Record, keyword and date do not make a word a new one, so this copy is refused and the first
    // entry keeps its own values. The two copies below differ in dictionary and in reading, and
    // each is added: those two fields and the headword tell words apart.
    WordEntry again = Cat();
    again.record = 9;
    again.keyword = "cat";
    again.date = "2025-02-01";
    EXPECT_FALSE(AddToWordList(file, again)) << "the same headword and reading, found another way";
    WordEntry otherDictionary = Cat();
    otherDictionary.dictionary = "enamdict";
    EXPECT_TRUE(AddToWordList(file, otherDictionary));
    WordEntry otherReading = Cat();
    otherReading.reading = "ねこま";
    EXPECT_TRUE(AddToWordList(file, otherReading));

    EXPECT_EQ(ReadWordList(file), (std::vector<WordEntry>{Cat(), Kitten(), otherDictionary, otherReading}));
    const std::string text = dir.Read("words.tsv");
    EXPECT_TRUE(text.starts_with("# ")) << text;
    // Skips the header line whatever its wording; only its leading "# " is fixed by the test.
    EXPECT_TRUE(text.substr(text.find('\n') + 1)
                    .starts_with("猫\tねこ\tcat\tedict\t1\tneko\t2025-01-02\n子猫\tこねこ\tkitten/young cat\tedict\t2\t"))
        << "a header line, then tab-separated fields: " << text;

    Collected listed;
    EXPECT_EQ(ListWords(file, listed), 4);
    EXPECT_EQ(listed.words.size(), 4u);
    EXPECT_EQ(listed.ended, 4);
}

TEST(WordList, KeepsWhatTheUserWroteAndFieldsWhole)
{
    TempDir dir;
    // Edited by hand: a note, an empty line, a line with fewer fields, no last line end.
    const std::string file = dir.Write("words.tsv", "# my words\n\n犬\tいぬ\n猫\tねこ\tcat\tedict\t1\tneko\t2025-01-02");
    // A tab or line break inside a field would split the line, so each such byte is stored as one
    // space: "\r\n" becomes two, giving "key  word".
    WordEntry unruly{"a\tb", "", {"line\nbreak"}, "edict", 3, "key\r\nword", "2025-01-04"};
    EXPECT_FALSE(AddToWordList(file, Cat())) << "the word written by hand counts";
    EXPECT_TRUE(AddToWordList(file, unruly));
    // The old last line had no line end, so one is added before the new entry; otherwise both
    // words would share a line. Nothing else written by hand changes.
    EXPECT_EQ(dir.Read("words.tsv"),
        "# my words\n\n犬\tいぬ\n猫\tねこ\tcat\tedict\t1\tneko\t2025-01-02\n"
        "a b\t\tline break\tedict\t3\tkey  word\t2025-01-04\n");
    const auto words = ReadWordList(file);
    // The note and the empty line are no words. The short line is one, with its absent fields read
    // as empty and its record as 0.
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], (WordEntry{"犬", "いぬ", {}, "", 0, "", ""}));
    // The headword "a\tb" has to be compared as "a b", the form in the file, or each further add
    // would store it again.
    EXPECT_FALSE(AddToWordList(file, unruly)) << "the same word as the file keeps it";
}

// A word's later fields (senses, the common mark, the sentence, the note, the count of
// look-ups) go through the file and back; a line an older version wrote is read as it
// is; bytes that are no UTF-8 come as U+FFFD.
TEST(WordList, ReadsEveryFieldBackAndOldOrBrokenLinesAsTheyAre)
{
    TempDir dir;
    const std::string file = dir.Write("words.tsv",
        "# an older list\n猫\tねこ\tcat/pussy\tedict\t1\tneko\t2025-01-02\nba\xFF"
        "d\t\xE3\x81\tx\tedict\t2\t\t\n");
    WordEntry full{"食べる", "たべる", {"to eat", "to live on"}, "edict", 3, "食べた", "2025-01-03", {{1, "v1,vt"}, {1, ""}},
        true, "パンを食べた。", "my note", 4};
    ASSERT_TRUE(AddToWordList(file, full));
    const auto words = ReadWordList(file);
    ASSERT_EQ(words.size(), 3u);
    EXPECT_EQ(words[0], (WordEntry{"猫", "ねこ", {"cat", "pussy"}, "edict", 1, "neko", "2025-01-02"}));
    EXPECT_EQ(words[1].headword, "ba\uFFFDd");
    EXPECT_EQ(words[1].reading, "\uFFFD\uFFFD") << "a character cut short";
    EXPECT_EQ(words[2], full);
    EXPECT_TRUE(dir.Read("words.tsv")
                    .starts_with("# an older list\n猫\tねこ\tcat/pussy\tedict\t1\tneko\t2025-01-02\nba\xFF"
                                 "d\t"))
        << "the file keeps its bytes";
}

// Removing, noting and counting change the word's own line only.
TEST(WordList, RemovesNotesAndCountsLookUpsOfTheWordAlone)
{
    TempDir dir;
    const std::string file = dir.Write("words.tsv", "# mine\n");
    ASSERT_TRUE(AddToWordList(file, Cat()));
    ASSERT_TRUE(AddToWordList(file, Kitten()));
    EXPECT_TRUE(SetWordNote(file, Kitten(), "small"));
    WordEntry dog{"犬", "いぬ", {"dog"}, "edict", 3, "", ""};
    EXPECT_EQ(CountLookUps(file, {Kitten(), dog}), 1u);
    EXPECT_EQ(CountLookUps(file, {Kitten()}), 1u);
    EXPECT_FALSE(SetWordNote(file, dog, "not kept"));
    auto words = ReadWordList(file);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[1].note, "small");
    EXPECT_EQ(words[1].lookups, 2);
    EXPECT_EQ(words[0], Cat());
    const std::string before = dir.Read("words.tsv");
    EXPECT_EQ(CountLookUps(file, {dog}), 0u);
    EXPECT_TRUE(RemoveFromWordList(file, Cat()));
    EXPECT_FALSE(RemoveFromWordList(file, Cat()));
    EXPECT_EQ(dir.Read("words.tsv"), "# mine\n" + before.substr(before.find("子猫")));
}

// Two windows adding at once, each through a file of its own: every word of both is
// kept. Without the lock each replaced the other's additions.
TEST(WordList, TwoWritersAtOnceLoseNoWord)
{
    TempDir dir;
    const std::string file = (dir.Path() / "words.tsv").string();
    const auto add = [&](const std::string& prefix) {
        for (int i = 0; i < 300; ++i) AddToWordList(file, {prefix + std::to_string(i), "", {"gloss"}, "edict", 0, "", ""});
    };
    std::thread first(add, "a");
    std::thread second(add, "b");
    first.join();
    second.join();
    EXPECT_EQ(ReadWordList(file).size(), 600u);
}

// Whatever byte a full disk stops the save at, and whether the data reach the disk or
// not, the list is either as it was or has the new word: never a part of a line.
TEST(WordList, AFailingDiskLeavesTheListAsItWas)
{
    TempDir dir;
    const std::string file = (dir.Path() / "words.tsv").string();
    ASSERT_TRUE(AddToWordList(file, Cat()));
    const std::string before = dir.Read("words.tsv");
    bool saved = false;
    // Starts with a disk that takes no byte and allows 7 more each round until a save succeeds;
    // the bound of 1000 only ends the loop if none does.
    for (long budget = 0; !saved && budget < 1000; budget += 7) {
        const FailingDevice disk({.writeBudget = budget, .writeError = ENOSPC});
        try {
            saved = AddToWordList(file, Kitten());
            // The budget must cover the old entry too, because the save writes the whole list anew
            // and not just the added line.
            EXPECT_GE(budget, static_cast<long>(dir.Read("words.tsv").size())) << "in place only once all of it was written";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
            ASSERT_EQ(dir.Read("words.tsv"), before) << "budget " << budget;
        }
    }
    ASSERT_TRUE(saved);
    EXPECT_EQ(ReadWordList(file), (std::vector<WordEntry>{Cat(), Kitten()}));
    {
        // Here all bytes can be written and only the sync fails, which must count as a failed save
        // as well.
        const FailingDevice unsynced({.fsyncError = EIO});
        EXPECT_THROW(AddToWordList(file, {"犬", "いぬ", {"dog"}, "edict", 3, "", ""}), std::runtime_error);
    }
    EXPECT_EQ(ReadWordList(file).size(), 2u) << "not in place until it is on the disk";
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1u) << "no half-written copy is left beside it";
}

TEST(WordList, AListThatCannotBeReadIsNotReplaced)
{
    TempDir dir;
    // A directory under the list's name exists but cannot be read, unlike a missing file, which
    // reads as an empty list. Taking the two for the same would let an add write over something it
    // never read.
    std::filesystem::create_directory(dir.Path() / "words.tsv");
    const std::string file = (dir.Path() / "words.tsv").string();
    EXPECT_THROW(ReadWordList(file), std::runtime_error);
    EXPECT_THROW(AddToWordList(file, Cat()), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_directory(file));
}

} // namespace
