// The dictionary search: trimming, limits, the result format, case rules and whole
// characters, on a small dictionary; agreement of the one-pass search with the match
// rules record by record; and the real dictionary when it is installed.
#include "core/dictionary/dictionary_scan.h"

#include "core/dictionary/keyword_finder.h"
#include "core/encoding/ansi_codepage.h"
#include "core/encoding/jeuc.h"
#include "tests/support/bytes.h"
#include "tests/support/encodings.h"
#include "tests/support/hit_sinks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>

namespace {

RecordStore Store(const std::vector<std::string>& records)
{
    RecordStore store;
    for (const auto& r : records) store.Add(r);
    return store;
}

// Records in EUC-JP, as the dictionary file holds them.
const std::vector<std::string> kRecords = {
    Euc("　？？？ /EDICT header/"), // 0
    Euc("猫 [ねこ] /(n) cat/"), // 1
    Euc("子猫 [こねこ] /(n) kitten/"), // 2
    Euc("犬 [いぬ] /(n) dog/"), // 3
    Euc("CATV /(n) cable television/"), // 4
    Euc("招き猫 [まねきねこ] /(n) beckoning cat/"), // 5
    "", // 6
    Hex("B0 A4 CD B0"), // 7: 旭 then 桶: holds the bytes of ね across two characters
    Hex("8F B0 A1 20 41"), // 8: a JIS X 0212 character whose last two bytes are those of 亜
    Hex("B0 41 42"), // 9: a lead byte without its trail before AB
    Euc("亜 [あ] /sub-/"), // 10
    "a@b", // 11: @ and ` differ by 0x20 but are no letters
    Hex("A4 ED"), // 12: a character whose bytes differ from those of ね by 0x20
    Hex("90 A4 CD A1"), // 13: 0x90 leads a character, so ね's bytes lie across two
};

std::string ResultLine(std::size_t i, const std::string& record)
{
    char number[32];
    std::snprintf(number, sizeof number, "[%06zu] ", i);
    return number + EucToSjis(record);
}

std::vector<std::string> Expected(const std::vector<std::size_t>& hits)
{
    std::vector<std::string> lines;
    for (const std::size_t i : hits) lines.push_back(ResultLine(i, kRecords[i]));
    lines.push_back(std::string(100, '='));
    lines.push_back(std::to_string(hits.size()) + "Records HIT!");
    return lines;
}

struct ScanCase {
    const char* name;
    std::string keyword; // Shift_JIS
    bool ignoreCase;
    int limit;
    std::vector<std::size_t> hits;
};

const ScanCase kCases[] = {
    {"kana finds every record holding it", Sjis("ねこ"), true, 200, {1, 2, 5}},
    {"kanji", Sjis("猫"), true, 200, {1, 2, 5}},
    {"spaces and controls around are trimmed", Sjis(" \t猫\r\n "), true, 200, {1, 2, 5}},
    {"spaces inside are searched for", Sjis("beckoning cat"), true, 200, {5}},
    {"the ideographic space is not trimmed", Sjis("　"), true, 200, {0}},
    {"ignoring case: cat finds CATV", Sjis("cat"), true, 200, {1, 4, 5}},
    {"exact case: cat misses CATV", Sjis("cat"), false, 200, {1, 5}},
    {"exact case: CAT finds only CATV", Sjis("CAT"), false, 200, {4}},
    {"ignoring case: CAT finds cat", Sjis("CAT"), true, 200, {1, 4, 5}},
    {"no record matches", Sjis("xyzzy"), true, 200, {}},
    {"the limit cuts the list", Sjis("ねこ"), true, 2, {1, 2}},
    {"limit 1: the first hit only", Sjis("猫"), true, 1, {1}},
    {"limit 0: record 0 only, no hit there", Sjis("猫"), true, 0, {}},
    {"limit 0: record 0 only, a hit there", Sjis("EDICT"), true, 0, {0}},
    {"negative limit: record 0 only", Sjis("EDICT"), false, -7, {0}},
    {"kana across two characters is no hit", Sjis("ね"), true, 200, {1, 2, 5}},
    {"the tail of a JIS X 0212 character is no hit", Sjis("亜"), true, 200, {10}},
    {"bytes after a lone lead byte are found", Sjis("AB"), false, 200, {9}},
    {"a run spanning two records is no hit", Sjis("/子"), true, 200, {}},
    {"a keyword with a line break finds nothing", Sjis("cat/\n子"), true, 200, {}},
    {"ignoring case folds no @", Sjis("`"), true, 200, {}},
    {"@ finds itself", Sjis("@"), true, 200, {11}},
    {"ignoring case folds no kana", Hex("82 CB"), true, 200, {1, 2, 5}},
};

TEST(DictionaryScan, ListsMatchingRecordsUpToTheLimit)
{
    const RecordStore dictionary = Store(kRecords);
    for (const auto& c : kCases) {
        EXPECT_EQ(SearchLines(c.keyword, dictionary, c.ignoreCase, c.limit), Expected(c.hits)) << c.name;
    }
}

TEST(DictionaryScan, HitsCarryEveryPlaceOfTheKeyword)
{
    const RecordStore dictionary = Store({Euc("cat catCAT/猫 [ねこ] cat"), Hex("B0 A4 CD B0")});
    const struct {
        const char* name;
        std::string keyword;
        bool ignoreCase;
        std::vector<MatchSpan> spans;
    } cases[] = {
        {"every place, in its own case or not", "cat", true, {{0, 3}, {4, 3}, {7, 3}, {21, 3}}},
        {"case counting", "CAT", false, {{7, 3}}},
        {"kana, whole characters only", Euc("ね"), true, {{15, 2}}},
    };
    for (const auto& c : cases) {
        CollectedHits found;
        ScanDictionary(c.keyword, dictionary, c.ignoreCase, 200, found);
        ASSERT_EQ(found.hits.size(), 1u) << c.name;
        EXPECT_EQ(std::vector<MatchSpan>(found.hits[0].spans.begin(), found.hits[0].spans.end()), c.spans) << c.name;
    }
}

TEST(DictionaryScan, CountsPastTheLimitInTheSamePass)
{
    const RecordStore dictionary = Store(kRecords);
    const struct {
        const char* name;
        std::int32_t limit;
        std::size_t listed;
    } cases[] = {{"cut", 1, 1}, {"not cut", 200, 3}, {"limit 0, record 0 no hit", 0, 0}};
    for (const auto& c : cases) {
        CollectedHits found;
        std::size_t total = 0;
        EXPECT_EQ(ScanDictionary(Euc("ねこ"), dictionary, true, c.limit, found, &total), static_cast<std::int32_t>(c.listed))
            << c.name;
        EXPECT_EQ(found.hits.size(), c.listed) << c.name;
        EXPECT_EQ(total, 3u) << c.name;
    }
}

TEST(DictionaryScan, EmptyKeywordLeavesNoLines)
{
    const RecordStore dictionary = Store(kRecords);
    for (const std::string& keyword : {std::string(), std::string("   "), std::string("\t\r\n \x01")}) {
        EXPECT_TRUE(SearchLines(keyword, dictionary, true, 200).empty()) << ToHex(keyword);
    }
}

TEST(DictionaryScan, EmptyDictionaryReportsZeroHits)
{
    EXPECT_EQ(SearchLines("cat", RecordStore(), true, 200), (std::vector<std::string>{std::string(100, '='), "0Records HIT!"}));
}

TEST(DictionaryScan, RecordNumbersHaveAtLeastSixDigits)
{
    RecordStore dictionary;
    for (int i = 0; i < 1234568; ++i) dictionary.Add(i == 5 || i == 1234567 ? "hit" : "");
    const std::vector<std::string> lines = SearchLines("hit", dictionary, false, 200);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "[000005] hit");
    EXPECT_EQ(lines[1], "[1234567] hit");
    EXPECT_EQ(lines[3], "2Records HIT!");
}

// Random texts from bytes that make characters, broken characters, and letters in
// both cases, long enough to cross the sixteen-byte steps of the search.
class RandomTexts {
public:
    explicit RandomTexts(unsigned seed) : FRandom(seed) {}
    std::string Text(std::size_t maxLength)
    {
        static const std::string alphabet = Hex("A4 CD ED B3 B0 A1 8E 8F 90 9F 41 61 43 63 40 60 20 0A");
        std::string text(std::uniform_int_distribution<std::size_t>(0, maxLength)(FRandom), '\0');
        for (char& c : text) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(FRandom)];
        return text;
    }

private:
    std::mt19937 FRandom;
};

// The characters of EUC-JP text, stepped through from its start.
std::vector<std::size_t> CharacterStarts(const std::string& text)
{
    const auto trail = [&](std::size_t i) {
        return i < text.size() && static_cast<unsigned char>(text[i]) >= 0xA1 && static_cast<unsigned char>(text[i]) <= 0xFE;
    };
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < text.size();) {
        starts.push_back(i);
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == 0x8F && trail(i + 1) && trail(i + 2))
            i += 3;
        else if ((b == 0x8E || (b >= 0x90 && b <= 0x9F) || (b >= 0xA1 && b <= 0xFE)) && trail(i + 1))
            i += 2;
        else
            i += 1;
    }
    starts.push_back(text.size());
    return starts;
}

bool ReferenceContains(const std::string& text, const std::string& sub, bool ignoreCase)
{
    const auto fold = [&](char c) { return ignoreCase && c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    const auto starts = CharacterStarts(text);
    for (const std::size_t p : starts) {
        if (p + sub.size() > text.size()) break;
        bool same = true;
        for (std::size_t j = 0; j < sub.size() && same; ++j) same = fold(text[p + j]) == fold(sub[j]);
        if (same && std::find(starts.begin(), starts.end(), p + sub.size()) != starts.end()) return true;
    }
    return false;
}

// The scan searches the whole buffer in one pass; it must list exactly the records
// that the match rule accepts one by one.
TEST(DictionaryScan, OnePassAgreesWithTheMatchRuleRecordByRecord)
{
    RandomTexts random(7);
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> records;
        for (int i = 0; i < 40; ++i) records.push_back(random.Text(30));
        const RecordStore dictionary = Store(records);
        const std::string keyword = random.Text(4);
        const std::size_t first = keyword.find_first_not_of(" \n");
        if (first == std::string::npos) continue;
        const std::string trimmed = keyword.substr(first, keyword.find_last_not_of(" \n") + 1 - first);
        for (const bool ignoreCase : {false, true}) {
            const std::vector<std::string> lines = SearchLines(keyword, dictionary, ignoreCase, 1000);
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < records.size(); ++i)
                if (ReferenceContains(records[i], SjisToEuc(trimmed), ignoreCase)) expected.push_back(ResultLine(i, records[i]));
            expected.push_back(std::string(100, '='));
            expected.push_back(std::to_string(expected.size() - 1) + "Records HIT!");
            EXPECT_EQ(lines, expected) << "keyword " << ToHex(keyword) << (ignoreCase ? " ignoring case" : "");
        }
    }
}

// A store with its blocks filtered finds exactly what a pass over all of it finds:
// every match, in order, also one that straddles two blocks or two records, and
// keywords longer than the part of them the filter looks at.
TEST(KeywordFinder, TheBlockFilterSkipsOnlyBlocksThatCannotHoldTheKeyword)
{
    RandomTexts random(5);
    std::vector<std::string> records;
    for (int i = 0; i < 3000; ++i) records.push_back(random.Text(60));
    const RecordStore whole = Store(records);
    RecordStore filtered = Store(records);
    filtered.FilterBlocks();
    ASSERT_NE(filtered.Filter(), nullptr);
    ASSERT_GT(filtered.Filter()->Blocks(), 100u);
    const std::string_view bytes = whole.Bytes();
    std::mt19937 place(9);
    for (int round = 0; round < 400; ++round) {
        // Half the keywords are cut from the store, at block edges now and then.
        std::string keyword = random.Text(6);
        if (round % 2 == 0) {
            const std::size_t length = std::uniform_int_distribution<std::size_t>(1, 45)(place);
            std::size_t at = std::uniform_int_distribution<std::size_t>(0, bytes.size() - length)(place);
            if (round % 8 == 0) at = std::max<std::size_t>(at / BlockFilter::BlockSize * BlockFilter::BlockSize, 3) - 3;
            keyword = std::string(bytes.substr(at, length));
        }
        if (keyword.empty()) continue;
        for (const bool ignoreCase : {false, true}) {
            const KeywordFinder finder(keyword, ignoreCase);
            const auto matches = [&](const RecordStore& store) {
                std::vector<std::pair<std::size_t, std::size_t>> found;
                finder.ForEachMatch(store, [&](std::size_t record, std::size_t pos) {
                    found.emplace_back(record, pos);
                    return found.size() % 3 != 0; // leaving a record now and then, as the ranked search does
                });
                return found;
            };
            const auto nextRecords = [&](const RecordStore& store) {
                std::vector<std::size_t> found;
                for (std::size_t i = finder.NextRecord(store, 0); i < store.Count(); i = finder.NextRecord(store, i + 1))
                    found.push_back(i);
                return found;
            };
            EXPECT_EQ(matches(filtered), matches(whole)) << ToHex(keyword) << (ignoreCase ? " ignoring case" : "");
            EXPECT_EQ(nextRecords(filtered), nextRecords(whole)) << ToHex(keyword);
        }
    }
    filtered.Add("a change drops the filter");
    EXPECT_EQ(filtered.Filter(), nullptr);
}

TEST(KeywordFinder, NeverReadsPastTheEndOfItsText)
{
    // The text is the front of a longer buffer whose next bytes would complete a hit:
    // a search that looks past the text's end finds it.
    for (std::size_t size = 1; size < 80; ++size) {
        const std::string buffer = std::string(size - 1, 'x') + "ab" + std::string(40, 'b');
        const std::string_view text(buffer.data(), size);
        EXPECT_EQ(KeywordFinder("ab", false).Find(text), KeywordFinder::npos) << size;
        EXPECT_EQ(KeywordFinder("ab", false).Find(std::string_view(buffer.data(), size + 1)), size - 1) << size;
    }
}

TEST(KeywordFinder, LongRunsOfTwoByteCharactersAreSteppedThroughOnce)
{
    // A1 A4 pairs: every A4 A1 in between straddles two characters. Stepping back to
    // the record's start at every one of them would take minutes.
    std::string run;
    for (int i = 0; i < 200000; ++i) run += Hex("A1 A4");
    EXPECT_EQ(KeywordFinder(Hex("A4 A1"), false).Find(run), KeywordFinder::npos);
    EXPECT_EQ(KeywordFinder(Hex("A4 A1"), false).Find(run + Hex("A4 A1")), run.size());
    EXPECT_EQ(KeywordFinder(Hex("A1 A4"), false).Find(run, 1), 2u);
}

const char* const kRealDictionary = QUILLMERE_REAL_DICTIONARY;

const RecordStore& RealDictionary()
{
    static const RecordStore dictionary = [] {
        RecordStore records;
        std::ifstream file(kRealDictionary, std::ios::binary);
        for (std::string line; std::getline(file, line);) records.Add(line);
        return records;
    }();
    return dictionary;
}

#define SKIP_WITHOUT_REAL_DICTIONARY()                                                                                           \
    if (!std::filesystem::exists(kRealDictionary))                                                                               \
    GTEST_SKIP() << "the real dictionary " << kRealDictionary << " is not installed (Debian package edict)"

TEST(RealDictionary, NekoListsTheCat)
{
    SKIP_WITHOUT_REAL_DICTIONARY();
    const std::vector<std::string> lines = SearchLines(Sjis("ねこ"), RealDictionary(), true, 200);
    bool listed = false;
    for (const auto& line : lines) listed |= Utf8FromSjis(line).find("] 猫 [ねこ] /") != std::string::npos;
    EXPECT_TRUE(listed);
    EXPECT_EQ(lines.back(), std::to_string(lines.size() - 2) + "Records HIT!");
}

// A byte search for い also hits the second byte of one character and the first of
// the next: hundreds of records without い. Every record listed must hold it.
TEST(RealDictionary, EveryRecordListedForIHoldsI)
{
    SKIP_WITHOUT_REAL_DICTIONARY();
    std::vector<std::string> lines = SearchLines(Sjis("い"), RealDictionary(), true, std::numeric_limits<std::int32_t>::max());
    ASSERT_GT(lines.size(), 60000u);
    lines.resize(lines.size() - 2);
    for (const auto& line : lines) ASSERT_NE(AnsiToUtf8(line).find("い"), std::string::npos) << AnsiToUtf8(line);
}

} // namespace
