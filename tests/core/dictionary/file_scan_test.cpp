// The search over a file as it is read gives, line for line, what the search over the
// record store loaded from the same file gives: for every line rule, every option,
// pieces of every size, and the real dictionary.
#include "core/dictionary/file_scan.h"

#include "core/dictionary/dictionary_scan.h"
#include "core/encoding/jeuc.h"
#include "core/loading/load_dictionary.h"
#include "tests/support/bytes.h"
#include "tests/support/encodings.h"
#include "tests/support/hit_sinks.h"
#include "tests/support/system_call_counter.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace {

// What a search handed over, a line a hit: its number, tier, places and text, then
// the count it ended with.
std::vector<std::string> Described(const CollectedHits& found)
{
    std::vector<std::string> lines;
    for (const OwnedHit& hit : found.hits) {
        std::ostringstream line;
        line << hit.record << " tier " << static_cast<int>(hit.tier) << " at";
        for (const MatchSpan& span : hit.spans) line << ' ' << span.start << '+' << span.length;
        lines.push_back(line.str() + ": " + std::string(hit.text));
    }
    // The closing line is added even when nothing was hit, so a search with no hits still
    // describes as one line, and two searches with the same hits but different counts at the end
    // compare unequal.
    lines.push_back("end " + std::to_string(found.ended));
    return lines;
}

// Keywords are typed in Shift_JIS, as the list shows records; the searches take them
// trimmed and in EUC-JP.
std::string Searched(const std::string& keyword) { return SjisToEuc(TrimControlBytes(keyword)); }

std::vector<std::string> ByStore(
    const std::string& file, const std::string& keyword, bool ignoreCase, std::int32_t limit, const RecordFilter& filter = {})
{
    RecordStore store;
    // EXPECT and not ASSERT, because ASSERT returns from the function without a value and so
    // compiles only in one returning void. The store is built anew on each call, so no case sees
    // the records of another.
    EXPECT_TRUE(LoadDictionary(file, store).succeeded);
    CollectedHits found;
    ScanDictionary(Searched(keyword), store, ignoreCase, limit, found, nullptr, filter);
    return Described(found);
}

// The result is empty when the scan leaves the file to the store. That stays apart from a scan
// that found nothing, which still gives the "end" line, so callers check has_value() before they
// compare.
std::optional<std::vector<std::string>> ByFile(const std::string& file, const std::string& keyword, bool ignoreCase,
    std::int32_t limit, std::size_t pieceBytes = 1 << 20, const RecordFilter& filter = {})
{
    CollectedHits found;
    if (!ScanDictionaryFile(Searched(keyword), file, ignoreCase, limit, found, filter, pieceBytes)) return std::nullopt;
    return Described(found);
}

struct Fixture {
    const char* name;
    std::string bytes;
};

// The filter test joins entries 0 and 2 by index and counts their hits, so moving or editing those
// two changes what it expects. None of the entries holds a carriage return, since the file search
// would then give no result to compare.
const Fixture kFixtures[] = {
    {"plain", Euc("猫 [ねこ] /(n) cat/\n子猫 [こねこ] /(n) kitten/\nCATV /(n) cable television/\n")},
    {"last line without a line end", Euc("猫 [ねこ] /(n) cat/\nCATV /(n) cable television/")},
    {"empty lines", Euc("\n猫 [ねこ] /(n) cat/\n\n\nCATV/\n\n")},
    {"Ctrl-Z at a line start ends the file",
        Euc("猫 [ねこ] /(n) cat/\n\x1A"
            "CATV cat/\ncat\n")},
    {"Ctrl-Z first", std::string("\x1A") + "cat\n"},
    {"Ctrl-Z inside a line is a byte", std::string("a\x1A") + "cat\ncat\n"},
    {"a lead byte before a line end", Hex("B0 0A A4 CD 0A B0")},
    {"a keyword's bytes across a line end", Euc("ね\nこ\nねこ\n")},
    {"empty", ""},
};

// "\x1A" "cat" apart, or the escape would take the c as a hex digit.
const char* const kKeywords[] = {"cat", "CAT", "ねこ", "ね", "こ", "a", "/", "t/\nCA",
    ("\x1A"
     "cat"),
    "zzz"};

TEST(FileScan, GivesWhatTheStoreGivesForEveryLineRuleOptionAndPieceSize)
{
    TempDir dir;
    for (const auto& fixture : kFixtures) {
        const std::string file = dir.Write("edict", fixture.bytes);
        // One keyword holds a line end: "t/\nCA" stands in the bytes of the second fixture, where
        // "cat/" ends one line and "CATV" begins the next. A search that ran over the raw bytes
        // without minding lines would hit there.
        for (const char* utf8 : kKeywords)
            for (const bool ignoreCase : {true, false})
                for (const std::int32_t limit : {200, 2, 1, 0, -1}) {
                    const std::string keyword = Sjis(utf8);
                    // The store's answer does not depend on the piece size, so it is worked out
                    // once and held against all four sizes: 9 fixtures, 10 keywords, 2 case rules
                    // and 5 limits make 900 answers and 3600 comparisons.
                    const auto byStore = ByStore(file, keyword, ignoreCase, limit);
                    // Pieces of one byte, of a few (a line or a character split between
                    // pieces), and larger than the file.
                    for (const std::size_t piece : {1, 3, 7, 1 << 20}) {
                        const auto byFile = ByFile(file, keyword, ignoreCase, limit, piece);
                        ASSERT_TRUE(byFile.has_value()) << fixture.name;
                        EXPECT_EQ(*byFile, byStore)
                            << fixture.name << ", keyword " << ToHex(keyword) << (ignoreCase ? ", ignoring case" : "")
                            << ", limit " << limit << ", pieces of " << piece;
                    }
                }
    }
}

// Shapes whose lines outgrow the pieces they are read in: a line is held until its
// end arrives, however many pieces it spans.
std::string Repeated(const std::string& text, int times)
{
    std::string repeated;
    for (int i = 0; i < times; ++i) repeated += text;
    return repeated;
}

// The lengths are chosen against the piece sizes below: the first line is 8000 + 3 + 4000 = 12003
// bytes, so pieces of 1000 need at least 13 reads for it. The kana take two bytes each, so pieces
// of 7 also cut through characters.
const Fixture kLongLines[] = {
    {"one line of many pieces", Repeated("dog ", 2000) + "cat" + Repeated(" dog", 1000)},
    {"long lines among short ones", "cat\n" + Repeated("dog ", 1500) + "cat\ncat\n" + Repeated("a", 3000) + "\nCAT"},
    {"a long line of kana", Repeated(Euc("ね"), 3000) + Euc("こねこ") + "\n" + Repeated(Euc("こ"), 2000)},
    {"Ctrl-Z after a long line", Repeated("dog ", 2000) + "cat\n\x1A" + "cat\n"},
};

TEST(FileScan, GivesWhatTheStoreGivesForLinesLongerThanItsPieces)
{
    TempDir dir;
    for (const auto& fixture : kLongLines) {
        const std::string file = dir.Write("edict", fixture.bytes);
        for (const char* utf8 : {"cat", "ねこ", "こ", "dog"})
            for (const std::int32_t limit : {200, 1, 0}) {
                const std::string keyword = Sjis(utf8);
                const auto byStore = ByStore(file, keyword, true, limit);
                // The first three sizes are smaller than the long line in each fixture, and the
                // last is larger than any of the files, so both the joining of pieces and the
                // single read are covered.
                for (const std::size_t piece : {7, 64, 1000, 1 << 20}) {
                    const auto byFile = ByFile(file, keyword, true, limit, piece);
                    ASSERT_TRUE(byFile.has_value()) << fixture.name;
                    EXPECT_EQ(*byFile, byStore)
                        << fixture.name << ", keyword " << utf8 << ", limit " << limit << ", pieces of " << piece;
                }
            }
    }
}

TEST(FileScan, LeavesACarriageReturnToTheStoreAsSoonAsItIsRead)
{
    TempDir dir;
    const Fixture shapes[] = {
        {"CR line ends only", Repeated("cat [ねこ] /(n) cat/\r", 500)},
        {"a CR in a line that never ends", "cat\n" + Repeated("dog ", 1000) + "\r" + Repeated("dog ", 1000)},
        {"a CR at the end of a long line", Repeated("dog ", 2000) + "\r\ncat\n"},
    };
    constexpr std::size_t piece = 64;
    for (const Fixture& shape : shapes) {
        const std::string file = dir.Write("edict", shape.bytes);
        CollectedHits found;
        // Made after the file is written and anew for each shape, so that the reads compared below
        // are those of this one scan.
        const SystemCallCounter counter;
        EXPECT_FALSE(ScanDictionaryFile("cat", file, true, 200, found, {}, piece).has_value()) << shape.name;
        // A byte at offset p lies in piece p / 64 + 1. In the third shape the CR follows 8000
        // bytes of "dog ", so 8000 / 64 + 1 allows 126 reads; in the second it is at 4004, which
        // allows 63.
        EXPECT_LE(counter.Reads(), shape.bytes.find('\r') / piece + 1) << shape.name << ": read on past the CR";
        EXPECT_EQ(found.ended, -1) << shape.name;
    }
}

TEST(FileScan, AFilterKeepsWhatItKeepsOverTheStore)
{
    TempDir dir;
    const std::string file = dir.Write("edict", kFixtures[0].bytes + kFixtures[2].bytes);
    // The filter looks at the record's EUC-JP bytes. "(n) c" is plain ASCII and the bytes of kana
    // and kanji all have the high bit set, so it cannot match inside a character.
    const RecordFilter nouns{[](std::string_view record) { return record.find("(n) c") != std::string_view::npos; }, Tier::Gloss};
    for (const std::int32_t limit : {200, 1, 0}) {
        const auto byFile = ByFile(file, "cat", true, limit, 5, nouns);
        ASSERT_TRUE(byFile.has_value());
        EXPECT_EQ(*byFile, ByStore(file, "cat", true, limit, nouns)) << "limit " << limit;
    }
    // This pins the number itself, since two searches that both dropped everything would also
    // agree. "cat" and "cable television" pass from the first fixture and "cat" from the other;
    // "kitten" fails the filter, and so does "CATV/", which has no "(n)".
    EXPECT_EQ(ByStore(file, "cat", true, 200, nouns).size(), 4u) << "three nouns and the end";
}

TEST(FileScan, LeavesBytesWithACarriageReturnToTheStore)
{
    TempDir dir;
    // The last text has its CR only in the second line, after a complete line without one, so the
    // refusal must hold for the whole file and not just for its beginning.
    for (const std::string& bytes : {std::string("cat\r\ndog\r\n"), std::string("a\rb\n"), std::string("dog\ncat\r\n")}) {
        CollectedHits found;
        EXPECT_FALSE(ScanDictionaryFile("cat", dir.Write("edict", bytes), true, 200, found).has_value()) << ToHex(bytes);
        EXPECT_TRUE(found.hits.empty());
        EXPECT_EQ(found.ended, -1) << "nothing handed over";
    }
}

TEST(FileScan, RefusesWhatALoadRefuses)
{
    TempDir dir;
    CollectedHits found;
    EXPECT_THROW(ScanDictionaryFile("cat", (dir.Path() / "missing").string(), true, 200, found), std::runtime_error);
    // /dev/zero never reaches an end and never gives a line end, so a scan that simply read on
    // would hold a growing line and not return. Both files must throw, which differs from the
    // empty result that leaves a file to the store.
    EXPECT_THROW(ScanDictionaryFile("cat", "/dev/zero", true, 200, found), std::runtime_error);
}

TEST(FileScan, GivesWhatTheStoreGivesOnTheRealDictionary)
{
    const std::string path = QUILLMERE_REAL_DICTIONARY;
    if (!std::filesystem::exists(path))
        GTEST_SKIP() << "the real dictionary " << path << " is not installed (Debian package edict)";
    // The limit of 200 compares where the two searches stop, while the largest int32 leaves the
    // limit out of play in practice, so that every hit in the file is compared.
    for (const char* utf8 : {"cat", "ねこ", "い", "to", "quillmerez", "猫"})
        for (const std::int32_t limit : {200, std::numeric_limits<std::int32_t>::max()}) {
            const auto byFile = ByFile(path, Sjis(utf8), true, limit, 4093); // pieces that split lines everywhere
            ASSERT_TRUE(byFile.has_value());
            EXPECT_EQ(*byFile, ByStore(path, Sjis(utf8), true, limit)) << utf8 << ", limit " << limit;
        }
}

} // namespace
