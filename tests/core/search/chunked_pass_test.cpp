// The pass over the store run in chunks: the list, its order among equal scores and
// the count are what one pass gives, wherever the chunks' bounds fall.
#include "core/search/chunked_pass.h"

#include "core/search/headword_index.h"
#include "core/search/kana.h"
#include "core/search/smart_search.h"
#include "tests/support/encodings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Each hit's record, score and the form it was found by, and the count before the cut.
using Listed = std::tuple<std::vector<std::size_t>, std::vector<std::int32_t>, std::vector<std::string>, std::size_t>;

Listed Ranked(SmartSearcher& searcher, std::size_t chunks, const std::string& keyword, std::int32_t limit, SearchMode mode)
{
    searcher.UsePassChunks(chunks);
    std::size_t total = 0;
    Listed listed;
    for (const OwnedHit& hit : searcher.Ranked(keyword, true, limit, &total, mode)) {
        std::get<0>(listed).push_back(hit.record);
        std::get<1>(listed).push_back(hit.score);
        std::get<2>(listed).emplace_back(hit.matched);
    }
    std::get<3>(listed) = total;
    return listed;
}

TEST(ChunkBounds, CoverEveryRecordOnceInOrder)
{
    RecordStore store;
    for (int i = 0; i < 10; ++i) store.Add("word [reading] /gloss/");
    for (const std::size_t chunks : {1, 2, 3, 10, 25}) {
        const std::vector<std::size_t> bounds = ChunkBounds(store, chunks);
        ASSERT_GE(bounds.size(), 2U) << chunks;
        EXPECT_EQ(bounds.front(), 0U);
        EXPECT_EQ(bounds.back(), store.Count());
        // More chunks than records: no chunk is empty.
        if (chunks <= store.Count())
            EXPECT_EQ(bounds.size() - 1, chunks);
        else
            EXPECT_LE(bounds.size() - 1, store.Count());
        for (std::size_t i = 1; i < bounds.size(); ++i) EXPECT_LT(bounds[i - 1], bounds[i]) << chunks;
    }
}

// Records of equal score stand on both sides of every bound: which of them make a
// short list is decided by their order, as in one pass.
TEST(ChunkedPass, GivesTheListOfOnePass)
{
    RecordStore store;
    store.Add(Euc("　？？？ /EDICT header/"));
    for (int i = 0; i < 4; ++i) {
        store.Add(Euc("黒猫 [くろねこ] /(n) black cat/"));
        store.Add(Euc("猫 [ねこ] /(n) cat/(P)/"));
        store.Add(Euc("目録 [もくろく] /(n) catalogue/"));
        store.Add(Euc("猫背 [ねこぜ] /(n) stoop/cat's back/"));
        store.Add(Euc("飛ぶ [とぶ] /(v5b,vi) to fly/to jump/(P)/"));
    }
    ASSERT_EQ(ChunkBounds(store, 3).size(), 4U);
    SmartSearcher searcher(store);
    for (const char* keyword : {"cat", "black cat", "ねこ", "to", "o"})
        for (const std::int32_t limit : {1, 3, 200})
            for (const SearchMode mode : {SearchMode::Anywhere, SearchMode::Word}) {
                const Listed one = Ranked(searcher, 1, Euc(keyword), limit, mode);
                EXPECT_TRUE(mode != SearchMode::Anywhere || !std::get<0>(one).empty()) << keyword;
                for (const std::size_t chunks : {2, 3, 7, 30})
                    EXPECT_EQ(Ranked(searcher, chunks, Euc(keyword), limit, mode), one)
                        << keyword << " limit " << limit << " in " << chunks << " chunks";
            }
}

// A names dictionary in small: a record of each of thousands of readings that begin
// with と (EUC-JP A4 C8), some with two of them, some marked common, and と itself.
RecordStore ManyReadingsOfTo()
{
    RecordStore store;
    store.Add(Euc("　？？？ /EDICT header/"));
    const std::string to = "\xA4\xC8";
    const auto kana = [](std::string& text, std::size_t i) {
        text += '\xA4';
        text += static_cast<char>(0xA1 + i % 83);
    };
    for (std::size_t i = 0; i < 24000; ++i) {
        const std::string number = std::to_string(i);
        std::string record = "N";
        record += number;
        record += " [";
        record += to;
        kana(record, i);
        kana(record, i / 83);
        kana(record, i / 6889);
        if (i % 5 == 0) {
            record += ";";
            record += to;
            kana(record, i * 7);
        }
        record += "] /(s) To";
        record += number;
        record += "/";
        if (i % 11 == 0) record += "(P)/";
        store.Add(record);
        if (i % 4000 == 0) store.Add(std::string("T") += number + " [" + to + "] /(s) To/");
    }
    return store;
}

// What ForEach finds for a prefix, as KeysBeginning gives it.
std::vector<std::tuple<std::uint32_t, std::string_view, std::size_t>> OneWalk(const HeadwordIndex& index, std::string_view folded)
{
    std::vector<std::tuple<std::uint32_t, std::string_view, std::size_t>> keys;
    index.ForEach(folded, false, [&](std::size_t record, std::string_view key, std::string_view keyFolded) {
        keys.emplace_back(static_cast<std::uint32_t>(record), key, keyFolded.size());
    });
    return keys;
}

std::vector<std::tuple<std::uint32_t, std::string_view, std::size_t>> InParts(
    const HeadwordIndex& index, std::string_view folded, std::size_t parts)
{
    std::vector<std::tuple<std::uint32_t, std::string_view, std::size_t>> keys;
    for (const HeadwordIndex::FoundKey& key : index.KeysBeginning(folded, parts))
        keys.emplace_back(key.record, key.text, key.foldedLength);
    return keys;
}

// The run of keys a kana begins, read in parts at once, is the one walk's: the same keys
// in the same order, whatever the parts, for a long run, a short one and none.
TEST(KeysInParts, AreTheKeysOfOneWalkInItsOrder)
{
    const RecordStore store = ManyReadingsOfTo();
    const HeadwordIndex index(store);
    for (const std::string& prefix : {std::string("\xA4\xC8"), std::string("\xA4\xC8\xA4\xA2"), Euc("ねこ"), std::string("n1")}) {
        const std::string folded = FoldedKey(prefix);
        const auto one = OneWalk(index, folded);
        EXPECT_EQ(prefix != Euc("ねこ"), !one.empty());
        for (const std::size_t parts : {1, 2, 5, 16}) EXPECT_EQ(InParts(index, folded, parts), one) << parts << " parts";
    }
    EXPECT_GT(OneWalk(index, "\xA4\xC8").size(), 4 * HeadwordIndex::SmallestPart) << "a run long enough to be cut";
}

// Two entries of a saved index swapped, late in the run: the part that reads them finds
// the index unsound, and the keys are those of one built anew.
TEST(KeysInParts, AnIndexOutOfOrderInALatePartGivesTheKeysOfASoundOne)
{
    const RecordStore store = ManyReadingsOfTo();
    const HeadwordIndex built(store);
    const auto sound = OneWalk(built, "\xA4\xC8");
    const std::vector<std::span<const std::byte>> arrays = built.SavedArrays();
    std::vector<std::vector<std::uint32_t>> copies;
    for (const std::span<const std::byte> array : arrays) {
        copies.emplace_back(array.size() / 4);
        std::memcpy(copies.back().data(), array.data(), array.size());
    }
    const std::size_t late = copies[0].size() * 3 / 4;
    std::swap(copies[0][late], copies[0][late + 1]);
    std::vector<std::span<const std::byte>> forged;
    for (const std::vector<std::uint32_t>& copy : copies) forged.push_back(std::as_bytes(std::span(copy)));
    const HeadwordIndex saved(store, forged);
    EXPECT_EQ(InParts(saved, "\xA4\xC8", 8), sound);
    EXPECT_TRUE(saved.FoundUnsound());
}

// The ranked search of a keyword that begins the readings of thousands of records
// offers them in chunks: the list, its ties and the count are one walk's.
TEST(ChunkedPass, OffersTheManyKeysAKanaBeginsAsOneWalk)
{
    const RecordStore store = ManyReadingsOfTo();
    SmartSearcher searcher(store);
    for (const char* keyword : {"と", "to", "とあ"})
        for (const std::int32_t limit : {1, 200}) {
            const Listed one = Ranked(searcher, 1, Euc(keyword), limit, SearchMode::Anywhere);
            EXPECT_FALSE(std::get<0>(one).empty()) << keyword;
            for (const std::size_t chunks : {2, 7})
                EXPECT_EQ(Ranked(searcher, chunks, Euc(keyword), limit, SearchMode::Anywhere), one)
                    << keyword << " limit " << limit << " in " << chunks << " chunks";
        }
}

} // namespace
